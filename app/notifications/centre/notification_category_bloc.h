#pragma once

#include "notifications/centre/notification_category_state.h"
#include "platform/hydrated_bloc.h"

#include <memory>

namespace zara {
class ConnectivityChecker;
} // namespace zara

namespace zara::notifications {

class NotificationRepository;

// The unread statistics: the categories that become the centre's tabs and the total that the
// bell shows. A fetch passes through loading and ends loaded (offline: the empty model) or
// failed with the empty model; a refresh takes the new unread counts only into a loaded state;
// the decreases act only on a loaded state and never go below 0. Every state is stored as
// {"customer_detail": model} and restored as loaded.
class NotificationCategoryBloc final
    : public HydratedBloc<NotificationCategoryEvent, NotificationCategoryState>
{
public:
    NotificationCategoryBloc(std::shared_ptr<NotificationRepository> repository,
                             std::shared_ptr<ConnectivityChecker> connectivity,
                             std::shared_ptr<StateStorage> storage, QObject *parent = nullptr);

    QString typeName() const override { return QStringLiteral("NotificationCategoryBloc"); }

    // The bell's count: total_unread of whatever state is current.
    int totalUnread() const { return categoryModelOf(state()).data.total_unread; }

protected:
    std::optional<nlohmann::json> toJson(const NotificationCategoryState &state) const override;
    std::optional<NotificationCategoryState> fromJson(const nlohmann::json &json) const override;

private:
    QCoro::Task<> fetch();
    QCoro::Task<> refresh();

    std::shared_ptr<NotificationRepository> m_repository;
    std::shared_ptr<ConnectivityChecker> m_connectivity;
    quint64 m_resets = 0;
};

} // namespace zara::notifications
