#pragma once

namespace zara {

class NavigatorKey;

// The process-wide navigator keys of the shell: the application's top navigator, the main
// navigator (sign-in pages, then the home shell) and the inner navigators that the tab roots
// make for themselves. Each key is made on first use and labelled.
struct NavigationKeys final
{
    static NavigatorKey &navState();
    static NavigatorKey &mainNavState();
    static NavigatorKey &navHomeState();
    static NavigatorKey &navCallingState();
    static NavigatorKey &navNotificationsState();
    static NavigatorKey &navMenuState();
    // Carried by no navigator of this shell; a lookup finds none.
    static NavigatorKey &navChattingState();
};

// The inner navigator keys of the two chat tabs.
struct NavigationKeysDesktop final
{
    static NavigatorKey &navChattingSocialState();
    static NavigatorKey &navChattingInternalState();
};

} // namespace zara
