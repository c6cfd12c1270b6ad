/*
 * Defines the accessors of the shell's navigator keys through one macro, so that they are all made
 * and labelled the same way.
 */
#include "core/screens/navigation/navigation_keys.h"

#include "ui/navigation/navigator_key.h"

namespace zara {

// The function-local static is built on the first call and lives until the program ends. Each call
// returns the same object, so an address taken from it, as App does for its navigators, stays
// valid.
#define ZARA_NAVIGATOR_KEY(owner, function, text)                                                  \
    NavigatorKey &owner::function()                                                                \
    {                                                                                              \
        static NavigatorKey key{QStringLiteral(text)};                                             \
        return key;                                                                                \
    }

// Each use defines one static member function, so a new key needs its declaration in the header as
// well.
ZARA_NAVIGATOR_KEY(NavigationKeys, navState, "_NAV_")
ZARA_NAVIGATOR_KEY(NavigationKeys, mainNavState, "_MAIN_NAV_")
ZARA_NAVIGATOR_KEY(NavigationKeys, navHomeState, "_HOME_NAV_")
ZARA_NAVIGATOR_KEY(NavigationKeys, navCallingState, "_CALLING_NAV_")
ZARA_NAVIGATOR_KEY(NavigationKeys, navNotificationsState, "_NOTIFICATIONS_NAV_")
ZARA_NAVIGATOR_KEY(NavigationKeys, navMenuState, "_MENU_NAV_")
ZARA_NAVIGATOR_KEY(NavigationKeys, navChattingState, "_CHATTING_NAV_")
ZARA_NAVIGATOR_KEY(NavigationKeysDesktop, navChattingSocialState, "_CHATTING_SOCIAL_NAV_")
ZARA_NAVIGATOR_KEY(NavigationKeysDesktop, navChattingInternalState, "_CHATTING_INTERNAL_NAV_")

#undef ZARA_NAVIGATOR_KEY

} // namespace zara
