#include "notifications/centre/all_notifications_bloc.h"

#include "notifications/centre/notification_repository.h"
#include "notifications/notifications_log.h"
#include "platform/guarded_zone.h"

namespace zara::notifications {

AllNotificationsBloc::AllNotificationsBloc(std::shared_ptr<NotificationRepository> repository,
                                           std::shared_ptr<StateStorage> storage, QObject *parent)
    : NotificationListBloc(std::move(storage), AllNotificationsInitial{}, parent)
    , m_repository(std::move(repository))
{
    on<FilterNotificationsEvent>([this](FilterNotificationsEvent e) { return filter(e); });
    on<ReadSocialChatAllNotificationsEvent>(
        [this](ReadSocialChatAllNotificationsEvent e) -> QCoro::Task<> {
            markRead(socialChatType(), e.id);
            co_return;
        });
    on<ReadInternalChatAllNotificationsEvent>(
        [this](ReadInternalChatAllNotificationsEvent e) -> QCoro::Task<> {
            markRead(internalChatType(), e.id);
            co_return;
        });
    on<ResetAllNotificationsEvent>([this](ResetAllNotificationsEvent) -> QCoro::Task<> {
        ++m_generation;
        m_fetching = false;
        emit(AllNotificationsInitial{});
        co_return;
    });
    hydrate();
}

void AllNotificationsBloc::markRead(const QString &type, int id)
{
    const NotificationListFields &current = listFieldsOf(state());
    AllNotificationsUpdated updated;
    updated.notifications = markChatRead(current.notifications, type, id);
    updated.page = current.page;
    updated.hasReachedMax = current.hasReachedMax;
    emit(std::move(updated));
}

QCoro::Task<> AllNotificationsBloc::filter(FilterNotificationsEvent event)
{
    std::weak_ptr<bool> alive = m_alive;
    const bool firstPage = event.page == 0;
    if (!firstPage) {
        const NotificationListFields &current = listFieldsOf(state());
        if (m_fetching || !isShownList(state()) || current.hasReachedMax)
            co_return;
    }
    const quint64 generation = ++m_generation;
    m_fetching = true;
    const NotificationListFields startedFrom = listFieldsOf(state());
    if (firstPage)
        emit(AllNotificationsLoading{});

    std::optional<MetaListResponse<Notification>> answer;
    QString failure;
    try {
        auto request = m_repository->getFilterNotifications(event.page, event.object);
        answer = co_await request;
    } catch (...) {
        failure = GuardedZone::describe(std::current_exception());
    }
    if (alive.expired() || generation != m_generation)
        co_return; // superseded by a later first page or a reset
    m_fetching = false;
    if (answer && !firstPage && !answer->data)
        failure = QStringLiteral("The page was answered without data");
    if (!failure.isEmpty()) {
        AllNotificationsError error;
        if (!firstPage) {
            static_cast<NotificationListFields &>(error) = startedFrom;
            // Read marks made while the page loaded stay.
            error.notifications = listFieldsOf(state()).notifications;
        }
        error.error = failure;
        emit(std::move(error));
        co_return;
    }
    const QList<Notification> received = answer->data.value_or(QList<Notification>());
    logCentre(QStringLiteral("API Request - Page: %1, API Response - Data Count: %2")
                  .arg(event.page)
                  .arg(received.size()));
    AllNotificationsLoaded loaded;
    if (!firstPage)
        loaded.notifications = listFieldsOf(state()).notifications;
    loaded.notifications.append(received);
    loaded.page = event.page;
    loaded.hasReachedMax = !answer->meta || !answer->meta->next;
    emit(std::move(loaded));
}

CommunicationNotificationsBloc::CommunicationNotificationsBloc(
    std::shared_ptr<StateStorage> storage, QObject *parent)
    : NotificationListBloc(std::move(storage), CommunicationNotificationsInitial{}, parent)
{
    const auto markRead = [this](const QString &type, int id) {
        const NotificationListFields &current = listFieldsOf(state());
        CommunicationNotificationsUpdated updated;
        updated.notifications = markChatRead(current.notifications, type, id);
        updated.page = current.page;
        updated.hasReachedMax = current.hasReachedMax;
        emit(std::move(updated));
    };
    on<ReadSocialChatCommunicationNotificationsEvent>(
        [markRead](ReadSocialChatCommunicationNotificationsEvent e) -> QCoro::Task<> {
            markRead(socialChatType(), e.id);
            co_return;
        });
    on<ReadInternalChatCommunicationNotificationsEvent>(
        [markRead](ReadInternalChatCommunicationNotificationsEvent e) -> QCoro::Task<> {
            markRead(internalChatType(), e.id);
            co_return;
        });
    on<ResetCommunicationNotificationsEvent>(
        [this](ResetCommunicationNotificationsEvent) -> QCoro::Task<> {
            emit(CommunicationNotificationsInitial{});
            co_return;
        });
    hydrate();
}

CampaignNotificationsBloc::CampaignNotificationsBloc(std::shared_ptr<StateStorage> storage,
                                                     QObject *parent)
    : NotificationListBloc(std::move(storage), CampaignNotificationsInitial{}, parent)
{
    on<ResetCampaignNotificationsEvent>([this](ResetCampaignNotificationsEvent) -> QCoro::Task<> {
        emit(CampaignNotificationsInitial{});
        co_return;
    });
    hydrate();
}

TaskNotificationsBloc::TaskNotificationsBloc(std::shared_ptr<StateStorage> storage, QObject *parent)
    : NotificationListBloc(std::move(storage), TaskNotificationsInitial{}, parent)
{
    on<ResetTaskNotificationsEvent>([this](ResetTaskNotificationsEvent) -> QCoro::Task<> {
        emit(TaskNotificationsInitial{});
        co_return;
    });
    hydrate();
}

} // namespace zara::notifications
