#pragma once

#include "notifications/centre/notification_client.h"

namespace zara::notifications {

// Where the notification centre's lists, counts and read marks come from. Failures are not
// mapped: the shared client's exceptions reach the caller.
class NotificationRepository
{
public:
    virtual ~NotificationRepository() = default;

    // Every category, one page (pages count from 0).
    virtual QCoro::Task<MetaListResponse<Notification>> getNotifications(int page) = 0;
    // One category's page; the empty type (all categories) is sent as an empty "type".
    virtual QCoro::Task<MetaListResponse<Notification>> getFilterNotifications(int page,
                                                                               QString type) = 0;
    virtual QCoro::Task<NotificationCategoryModel> getNotificationCategory() = 0;
    // The notification as the server holds it after the action; an answer without one fails.
    virtual QCoro::Task<Notification> notificationAction(QString action, int id) = 0;
};

class NotificationRepositoryImp final : public NotificationRepository
{
public:
    // The base URL is fixed from the server address cached when the repository is made.
    NotificationRepositoryImp(std::shared_ptr<HttpClient> http,
                              const ApiBaseUrl::ServerAddressSource &serverAddress);

    QCoro::Task<MetaListResponse<Notification>> getNotifications(int page) override;
    QCoro::Task<MetaListResponse<Notification>> getFilterNotifications(int page,
                                                                       QString type) override;
    QCoro::Task<NotificationCategoryModel> getNotificationCategory() override;
    QCoro::Task<Notification> notificationAction(QString action, int id) override;

private:
    NotificationClient m_client;
};

// The read-all request, made afresh by the screen for each read-all.
class ReadAllNotificationRepository
{
public:
    virtual ~ReadAllNotificationRepository() = default;
    virtual QCoro::Task<ReadAllNotification> readAllNotification() = 0;
};

class ReadAllNotificationRepositoryImp final : public ReadAllNotificationRepository
{
public:
    ReadAllNotificationRepositoryImp(std::shared_ptr<HttpClient> http,
                                     const ApiBaseUrl::ServerAddressSource &serverAddress);

    QCoro::Task<ReadAllNotification> readAllNotification() override;

private:
    NotificationClient m_client;
};

// The base URL of a repository made now: the address cached at this moment, kept.
ApiBaseUrl fixedBaseUrl(const ApiBaseUrl::ServerAddressSource &serverAddress);

} // namespace zara::notifications
