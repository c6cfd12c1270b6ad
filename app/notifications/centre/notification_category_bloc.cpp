#include "notifications/centre/notification_category_bloc.h"

#include "notifications/centre/notification_repository.h"
#include "notifications/notifications_log.h"
#include "platform/connectivity/connectivity_checker.h"
#include "platform/guarded_zone.h"

namespace zara::notifications {

namespace {

constexpr const char *kCategoryKey = "customer_detail";

} // namespace

NotificationCategoryBloc::NotificationCategoryBloc(
    std::shared_ptr<NotificationRepository> repository,
    std::shared_ptr<ConnectivityChecker> connectivity, std::shared_ptr<StateStorage> storage,
    QObject *parent)
    : HydratedBloc(std::move(storage), NotificationCategoryInitial{}, parent)
    , m_repository(std::move(repository))
    , m_connectivity(std::move(connectivity))
{
    on<FetchNotificationCategory>([this](FetchNotificationCategory) { return fetch(); });
    on<RefreshNotificationCategory>([this](RefreshNotificationCategory) { return refresh(); });
    on<DecreaseUnread>([this](DecreaseUnread e) -> QCoro::Task<> {
        const auto *loaded = std::get_if<NotificationCategoryLoaded>(&state());
        if (!loaded)
            co_return;
        NotificationCategoryLoaded next = *loaded;
        for (NotificationStatistic &entry : next.customerDetail.data.statistic) {
            if (entry.object == e.object && entry.unread > 0)
                entry.unread -= 1;
        }
        emit(std::move(next));
    });
    on<DecreaseTotalUnread>([this](DecreaseTotalUnread) -> QCoro::Task<> {
        const auto *loaded = std::get_if<NotificationCategoryLoaded>(&state());
        if (!loaded)
            co_return;
        NotificationCategoryLoaded next = *loaded;
        int &unread = next.customerDetail.data.total_unread;
        unread = std::max(0, unread - 1);
        emit(std::move(next));
    });
    on<ResetNotificationCategory>([this](ResetNotificationCategory) -> QCoro::Task<> {
        ++m_resets;
        emit(NotificationCategoryInitial{});
        co_return;
    });
    hydrate();
}

QCoro::Task<> NotificationCategoryBloc::fetch()
{
    std::weak_ptr<bool> alive = m_alive;
    const quint64 resets = m_resets;
    auto asking = isOnline(m_connectivity);
    const bool online = co_await asking;
    if (alive.expired() || resets != m_resets)
        co_return;
    if (!online) {
        emit(NotificationCategoryLoaded{});
        co_return;
    }
    NotificationCategoryLoading loading;
    loading.customerDetail = categoryModelOf(state());
    emit(std::move(loading));
    std::optional<NotificationCategoryModel> answer;
    QString failure;
    try {
        auto request = m_repository->getNotificationCategory();
        answer = co_await request;
    } catch (...) {
        failure = GuardedZone::describe(std::current_exception());
    }
    if (alive.expired() || resets != m_resets)
        co_return;
    if (!answer) {
        NotificationCategoryError error;
        error.error = failure;
        emit(std::move(error));
        co_return;
    }
    NotificationCategoryLoaded loaded;
    loaded.customerDetail = std::move(*answer);
    emit(std::move(loaded));
}

QCoro::Task<> NotificationCategoryBloc::refresh()
{
    std::weak_ptr<bool> alive = m_alive;
    const quint64 resets = m_resets;
    std::optional<NotificationCategoryModel> answer;
    try {
        auto request = m_repository->getNotificationCategory();
        answer = co_await request;
    } catch (...) {
        logCentre(QStringLiteral("Error in RefreshNotificationCategory: ") +
                  GuardedZone::describe(std::current_exception()));
    }
    if (!answer || alive.expired() || resets != m_resets)
        co_return;
    const auto *loaded = std::get_if<NotificationCategoryLoaded>(&state());
    if (!loaded)
        co_return;
    NotificationCategoryLoaded next = *loaded;
    next.customerDetail.data.total_unread = answer->data.total_unread;
    next.customerDetail.data.statistic = answer->data.statistic;
    emit(std::move(next));
}

std::optional<nlohmann::json>
NotificationCategoryBloc::toJson(const NotificationCategoryState &state) const
{
    return nlohmann::json{{kCategoryKey, zara::toJson(categoryModelOf(state))}};
}

std::optional<NotificationCategoryState>
NotificationCategoryBloc::fromJson(const nlohmann::json &json) const
{
    if (!json.is_object())
        return std::nullopt;
    NotificationCategoryLoaded restored;
    const auto found = json.find(kCategoryKey);
    if (found == json.end() || found->is_null())
        return restored;
    try {
        restored.customerDetail = zara::fromJson<NotificationCategoryModel>(*found);
    } catch (const std::exception &error) {
        qCDebug(notificationsLog).noquote() << "Error parsing JSON in fromJson:" << error.what();
        return std::nullopt;
    }
    return restored;
}

} // namespace zara::notifications
