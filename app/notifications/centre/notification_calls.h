#pragma once

#include "notifications/centre/notification_repository.h"

#include <functional>
#include <memory>
#include <qcoro/qcorotask.h>
#include <stdexcept>

namespace zara::notifications {

// What the notification centre's screens send the server themselves, and nothing more: one
// notification's read mark and the read-all. Failures reach the caller unchanged.
class NotificationCalls
{
public:
    virtual ~NotificationCalls() = default;

    // The notification as the server holds it after the mark.
    virtual QCoro::Task<Notification> markRead(int id) = 0;
    virtual QCoro::Task<ReadAllNotification> readAll() = 0;
};

// The screens' calls over the feature's repositories, as the shell hands them in. The read-all
// goes through a repository made afresh for each use (on the server address cached then); with
// no way to make one, the read-all fails.
class RepositoryNotificationCalls final : public NotificationCalls
{
public:
    using ReadAllSource = std::function<std::shared_ptr<ReadAllNotificationRepository>()>;

    RepositoryNotificationCalls(std::shared_ptr<NotificationRepository> repository,
                                ReadAllSource readAll)
        : m_repository(std::move(repository))
        , m_readAll(std::move(readAll))
    {
    }

    QCoro::Task<Notification> markRead(int id) override
    {
        return m_repository->notificationAction(QStringLiteral("read"), id);
    }
    QCoro::Task<ReadAllNotification> readAll() override
    {
        auto repository = m_readAll ? m_readAll() : nullptr;
        if (!repository)
            throw std::runtime_error("no read-all request");
        auto request = repository->readAllNotification();
        auto answer = co_await request;
        co_return answer;
    }

    // None without the repository of the read marks.
    static std::shared_ptr<NotificationCalls>
    over(std::shared_ptr<NotificationRepository> repository, ReadAllSource readAll)
    {
        if (!repository)
            return nullptr;
        return std::make_shared<RepositoryNotificationCalls>(std::move(repository),
                                                             std::move(readAll));
    }

private:
    std::shared_ptr<NotificationRepository> m_repository;
    ReadAllSource m_readAll;
};

} // namespace zara::notifications
