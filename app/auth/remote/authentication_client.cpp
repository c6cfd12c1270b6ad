/*
 * Builds the sign-in requests, sends them through the shared HTTP client and returns the decoded
 * bodies. Login and logout ask for the backend address anew each time, while the company code goes
 * to the fixed provisioning address.
 */
#include "auth/remote/authentication_client.h"

#include "data/common/rest_get.h"
#include "platform/http/http_client.h"

namespace zara {

AuthenticationClient::AuthenticationClient(std::shared_ptr<HttpClient> client, ApiBaseUrl baseUrl,
                                           QString provisioningServiceUrl)
    : m_client(std::move(client))
    , m_baseUrl(std::move(baseUrl))
    , m_provisioningServiceUrl(std::move(provisioningServiceUrl))
{
}

QCoro::Task<nlohmann::json> AuthenticationClient::login(QString username, QString password,
                                                        QString deviceId)
{
    HttpRequest request;
    request.baseUrl = m_baseUrl.current();
    request.path = loginPath();
    request.query = {{QStringLiteral("device_id"), deviceId.toStdString()},
                     {QStringLiteral("device_os"), "WINDOWS"}};
    // Basic credentials split at the first colon, so a password may contain one: "ana" with "p:1"
    // becomes "ana:p:1" before the encoding.
    const QByteArray pair = (username + QLatin1Char(':') + password).toUtf8();
    request.headers.set("Authorization", "Basic " + pair.toBase64());
    const HttpResponse response = co_await m_client->send(std::move(request));
    co_return response.data;
}

QCoro::Task<nlohmann::json> AuthenticationClient::getUserInfo()
{
    return restGet(m_client, m_baseUrl, QStringLiteral("/user/info"));
}

QCoro::Task<> AuthenticationClient::logout()
{
    HttpRequest request;
    request.method = "POST";
    request.baseUrl = m_baseUrl.current();
    request.path = QStringLiteral("/account/logout");
    // The answer is dropped, but a failed request still throws, which the repository relies on to
    // keep the session.
    co_await m_client->send(std::move(request));
}

QCoro::Task<nlohmann::json> AuthenticationClient::provisionByCode(QString code)
{
    HttpRequest request;
    // Set apart from the session's server, so a code can be exchanged before any address is
    // cached.
    request.baseUrl = m_provisioningServiceUrl;
    request.path = provisionPath();
    request.query = {{QStringLiteral("code"), code.toStdString()}};
    const HttpResponse response = co_await m_client->send(std::move(request));
    co_return response.data;
}

} // namespace zara
