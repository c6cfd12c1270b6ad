#pragma once

#include "notifications/centre/notification_list_bloc.h"

#include <memory>

namespace zara::notifications {

class NotificationRepository;

// The one paged list that the notification centre shows, of one category at a time. A first
// page replaces the list (through loading) and supersedes whatever request is in flight, whose
// answer is then dropped; a further page appends to a shown list and is served one at a time
// (one asked for meanwhile is dropped), never past the last page. Opening a chat marks its
// notifications read here without a request.
class AllNotificationsBloc final
    : public NotificationListBloc<AllNotificationsEvent, AllNotificationsState,
                                  AllNotificationsLoaded>
{
public:
    AllNotificationsBloc(std::shared_ptr<NotificationRepository> repository,
                         std::shared_ptr<StateStorage> storage, QObject *parent = nullptr);

    QString typeName() const override { return QStringLiteral("AllNotificationsBloc"); }

private:
    QCoro::Task<> filter(FilterNotificationsEvent event);
    void markRead(const QString &type, int id);

    std::shared_ptr<NotificationRepository> m_repository;
    bool m_fetching = false;
    quint64 m_generation = 0;
};

// The per-category lists that nothing fills: restored, marked read like the centre's list (the
// communication one) and reset at logout.
class CommunicationNotificationsBloc final
    : public NotificationListBloc<CommunicationNotificationsEvent, CommunicationNotificationsState,
                                  CommunicationNotificationsLoaded>
{
public:
    explicit CommunicationNotificationsBloc(std::shared_ptr<StateStorage> storage,
                                            QObject *parent = nullptr);
    QString typeName() const override { return QStringLiteral("CommunicationNotificationsBloc"); }
};

class CampaignNotificationsBloc final
    : public NotificationListBloc<CampaignNotificationsEvent, CampaignNotificationsState,
                                  CampaignNotificationsLoaded>
{
public:
    explicit CampaignNotificationsBloc(std::shared_ptr<StateStorage> storage,
                                       QObject *parent = nullptr);
    QString typeName() const override { return QStringLiteral("CampaignNotificationsBloc"); }
};

class TaskNotificationsBloc final
    : public NotificationListBloc<TaskNotificationsEvent, TaskNotificationsState,
                                  TaskNotificationsLoaded>
{
public:
    explicit TaskNotificationsBloc(std::shared_ptr<StateStorage> storage,
                                   QObject *parent = nullptr);
    QString typeName() const override { return QStringLiteral("TaskNotificationsBloc"); }
};

} // namespace zara::notifications
