#pragma once

#include "platform/module/base_module.h"

#include <memory>
#include <qcoro/qcorotask.h>

namespace zara::notifications {

class NotificationCallbackReporter;

// The notification centre package's module: its state machines and repositories for the home shell,
// and its text table. It registers no services of its own.
class NotificationsModule : public BaseModule
{
public:
    static std::shared_ptr<NotificationsModule> instance();

    // The call-notification reporter over the process's sign-in services; in a process where
    // start-up has not run, the sign-in services are registered first.
    static QCoro::Task<std::shared_ptr<NotificationCallbackReporter>> callbackReporter();
};

} // namespace zara::notifications
