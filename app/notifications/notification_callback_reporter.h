#pragma once

#include "data/common/api_base_url.h"
#include "notifications/notification_call_action.h"

#include <QString>
#include <memory>
#include <qcoro/qcorotask.h>

namespace zara {
class AuthRepository;
class HttpClient;
} // namespace zara

namespace zara::notifications {

// Tells the backend of the session's server what happened to a call notification, after
// noting it in the session cache ("notified" forgets the call state, "answered" remembers the
// notification). Answers the backend's "success"; false when no server address is cached.
class NotificationCallbackReporter final
{
public:
    NotificationCallbackReporter(std::shared_ptr<AuthRepository> repository,
                                 std::shared_ptr<HttpClient> client,
                                 ApiBaseUrl::ServerAddressSource serverAddress);

    // Failures are thrown as they come.
    QCoro::Task<bool> report(NotificationCallAction action, QString idNotification) const;

private:
    std::shared_ptr<AuthRepository> m_repository;
    std::shared_ptr<HttpClient> m_client;
    ApiBaseUrl::ServerAddressSource m_serverAddress;
};

} // namespace zara::notifications
