/*
 * Implements the notification repositories on top of NotificationClient. Each method builds the
 * query or body, awaits the client, logs the outcome where it has something to log, and returns
 * the model. Both repositories pass their address source through fixedBaseUrl, so a repository
 * stays with the server address it was made with. The coroutines reach m_client through this and
 * do not keep the repository alive themselves.
 */
#include "notifications/centre/notification_repository.h"

#include "notifications/notifications_log.h"
#include "platform/guarded_zone.h"

#include <stdexcept>

namespace zara::notifications {

namespace {

// Writes a fetched page between two separator lines; a page without data leaves just the
// separators. qCDebug evaluates its arguments only when the category is enabled, so toText costs
// nothing otherwise.
void logPage(const MetaListResponse<Notification> &page)
{
    // Titles and contents are the user's: only in the debug category.
    qCDebug(notificationsLog).noquote() << "==================================";
    if (page.data) {
        for (const Notification &item : *page.data)
            qCDebug(notificationsLog).noquote() << toText(item);
    }
    qCDebug(notificationsLog).noquote() << "==================================";
}

} // namespace

// Calls the source once and wraps the result in a source that repeats it. If the cached address
// changes from A to B afterwards, the returned base URL still gives A; a missing address is kept
// as missing in the same way.
ApiBaseUrl fixedBaseUrl(const ApiBaseUrl::ServerAddressSource &serverAddress)
{
    // An empty std::function would throw when called, so it counts as no address.
    std::optional<QString> address = serverAddress ? serverAddress() : std::nullopt;
    return ApiBaseUrl([address]() { return address; });
}

NotificationRepositoryImp::NotificationRepositoryImp(
    std::shared_ptr<HttpClient> http, const ApiBaseUrl::ServerAddressSource &serverAddress)
    : m_client(std::move(http), fixedBaseUrl(serverAddress))
{
}

QCoro::Task<MetaListResponse<Notification>> NotificationRepositoryImp::getNotifications(int page)
{
    QueryParams query;
    query.set(QStringLiteral("page"), page);
    auto request = m_client.getNotifications(std::move(query));
    MetaListResponse<Notification> answer = co_await request;
    logPage(answer);
    co_return answer;
}

QCoro::Task<MetaListResponse<Notification>>
NotificationRepositoryImp::getFilterNotifications(int page, QString type)
{
    QueryParams query;
    query.set(QStringLiteral("page"), page);
    // The type is sent even when empty, as the interface promises; toStdString gives UTF-8.
    query.set(QStringLiteral("type"), type.toStdString());
    auto request = m_client.getNotifications(std::move(query));
    MetaListResponse<Notification> answer = co_await request;
    logPage(answer);
    co_return answer;
}

QCoro::Task<NotificationCategoryModel> NotificationRepositoryImp::getNotificationCategory()
{
    auto request = m_client.getNotificationCategory(QueryParams{});
    NotificationCategoryModel model = co_await request;
    logCentre(QStringLiteral("fetch notification category: ") + toText(model));
    co_return model;
}

QCoro::Task<Notification> NotificationRepositoryImp::notificationAction(QString action, int id)
{
    // The ordered JSON type keeps insertion order, so the body is written with "id" before
    // "action".
    nlohmann::ordered_json body;
    body["id"] = id;
    body["action"] = action.toStdString();
    auto request = m_client.notificationAction(std::move(body));
    BaseResponse<Notification> answer = co_await request;
    // The envelope can arrive without data. Callers are promised a notification, so that case
    // becomes an exception and the optional is not dereferenced.
    if (!answer.data)
        throw std::runtime_error("The notification action was answered without a notification");
    Notification changed = *answer.data;
    co_return changed;
}

ReadAllNotificationRepositoryImp::ReadAllNotificationRepositoryImp(
    std::shared_ptr<HttpClient> http, const ApiBaseUrl::ServerAddressSource &serverAddress)
    : m_client(std::move(http), fixedBaseUrl(serverAddress))
{
}

// Logs both outcomes but handles neither: the caller gets the answer or the same exception.
QCoro::Task<ReadAllNotification> ReadAllNotificationRepositoryImp::readAllNotification()
{
    QString failure;
    try {
        auto request = m_client.readAllNotification();
        ReadAllNotification answer = co_await request;
        logCentre(QStringLiteral("Read All Notifications Response: ") + toText(answer));
        co_return answer;
    } catch (...) {
        // The description must be taken inside the handler, where current_exception still refers
        // to the failure.
        failure = GuardedZone::describe(std::current_exception());
        logCentre(QStringLiteral("Read All Notifications Error: ") + failure);
        // A bare throw passes on the original exception with its type, so callers can still tell
        // failures apart.
        throw;
    }
}

} // namespace zara::notifications
