#pragma once

#include "auth/feature_dependencies.h"
#include "platform/module/base_module.h"

#include <memory>
#include <qcoro/qcorotask.h>
#include <vector>

namespace zara::notifications {

class NotificationCallbackReporter;

// The notification centre package's module: its repository and its five state machines for the
// home shell, all made at their first lookup. It registers no services of its own.
class NotificationsModule : public BaseModule
{
public:
    static std::shared_ptr<NotificationsModule> instance();

    // The call-notification reporter over the process's sign-in services; in a process where
    // start-up has not run, the sign-in services are registered first.
    static QCoro::Task<std::shared_ptr<NotificationCallbackReporter>> callbackReporter();
};

// The package's state-machine entries, all lazy: the centre's list, the task, campaign and
// communication lists, the statistics; each with the repository found above it.
std::vector<Provider> notificationBlocProviders(const FeatureDependencies &deps);

// The package's repository entry: the NotificationRepository, lazy.
std::vector<Provider> notificationRepositoryProviders(const FeatureDependencies &deps);

} // namespace zara::notifications
