#pragma once

#include <memory>

namespace zara {
class NavigatorKey;
} // namespace zara

namespace zara::notifications {

class AllNotificationsBloc;
class NotificationCategoryBloc;
class NotificationCalls;
class NotificationShell;

// What the notification tab is made with: the statistics and list machines, the calls of the
// read marks and the read-all, the shell's port, the tab navigator's key and the language of its
// texts.
struct NotificationsSetup
{
    std::shared_ptr<NotificationCategoryBloc> categories;
    std::shared_ptr<AllNotificationsBloc> list;
    std::shared_ptr<NotificationCalls> calls;
    std::shared_ptr<NotificationShell> shell;
    NavigatorKey *navigatorKey = nullptr;
    bool vietnamese = true;
};

} // namespace zara::notifications
