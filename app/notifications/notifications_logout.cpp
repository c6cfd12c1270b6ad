/*
 * Resets one machine per call: a live instance gets its reset event, then the stored entry is
 * deleted whether or not the instance was ever made. The machine's name both picks the branch and
 * serves as the storage key.
 */
#include "notifications/notifications_logout.h"

#include "data/local/forget_persisted_states.h"
#include "notifications/centre/all_notifications_bloc.h"
#include "notifications/centre/notification_category_bloc.h"
#include "platform/provider_scope.h"

namespace zara::notifications {

QStringList NotificationsLogout::listMachines()
{
    return {QStringLiteral("AllNotificationsBloc"),
            QStringLiteral("CommunicationNotificationsBloc"),
            QStringLiteral("TaskNotificationsBloc"), QStringLiteral("CampaignNotificationsBloc")};
}

QStringList NotificationsLogout::persistedKeys()
{
    // The statistics are stored under a key of their own but have no turn in the reset order, so
    // only this list names them.
    return listMachines() << QStringLiteral("NotificationCategoryBloc");
}

QCoro::Task<> NotificationsLogout::resetAtLogout(const QString &machine, ProviderScope &scope,
                                                 StateStorage *storage)
{
    QStringList forget{machine};
    if (machine == QLatin1String("AllNotificationsBloc")) {
        // Checked first because read would build the lazy machine just to reset it.
        if (scope.isCreated<AllNotificationsBloc>())
            scope.read<AllNotificationsBloc>()->add(ResetAllNotificationsEvent{});
        if (scope.isCreated<NotificationCategoryBloc>())
            scope.read<NotificationCategoryBloc>()->add(ResetNotificationCategory{});
        // Two stored entries go for this name, one for each of the others.
        forget << QStringLiteral("NotificationCategoryBloc");
    } else if (machine == QLatin1String("CommunicationNotificationsBloc")) {
        if (scope.isCreated<CommunicationNotificationsBloc>())
            scope.read<CommunicationNotificationsBloc>()->add(
                ResetCommunicationNotificationsEvent{});
    } else if (machine == QLatin1String("TaskNotificationsBloc")) {
        if (scope.isCreated<TaskNotificationsBloc>())
            scope.read<TaskNotificationsBloc>()->add(ResetTaskNotificationsEvent{});
    } else if (machine == QLatin1String("CampaignNotificationsBloc")) {
        if (scope.isCreated<CampaignNotificationsBloc>())
            scope.read<CampaignNotificationsBloc>()->add(ResetCampaignNotificationsEvent{});
    }
    // The list of keys stays in this frame until the deletion has finished.
    auto forgetting = forgetPersistedStates(storage, forget);
    co_await forgetting;
}

} // namespace zara::notifications
