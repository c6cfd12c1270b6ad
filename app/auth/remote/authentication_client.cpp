#include "auth/remote/authentication_client.h"

#include "data/common/api_base_url.h"
#include "platform/http/http_client.h"


namespace zara {

AuthenticationClient::AuthenticationClient(HttpClient &client, ServerAddressSource serverAddress,
                                           QString provisioningServiceUrl)
    : m_client(client)
    , m_serverAddress(std::move(serverAddress))
    , m_provisioningServiceUrl(std::move(provisioningServiceUrl))
{
}

QString AuthenticationClient::baseUrl() const
{
    return ApiBaseUrl(m_serverAddress).current();
}

QCoro::Task<nlohmann::json> AuthenticationClient::login(QString deviceId)
{
    HttpRequest request;
    request.baseUrl = baseUrl();
    request.path = QStringLiteral("/auth/zara");
    request.query = {{QStringLiteral("device_id"), deviceId.toStdString()},
                     {QStringLiteral("device_os"), "WINDOWS"}};
    const HttpResponse response = co_await m_client.send(std::move(request));
    co_return response.data;
}

QCoro::Task<nlohmann::json> AuthenticationClient::getUserInfo()
{
    HttpRequest request;
    request.baseUrl = baseUrl();
    request.path = QStringLiteral("/user/info");
    const HttpResponse response = co_await m_client.send(std::move(request));
    co_return response.data;
}

QCoro::Task<> AuthenticationClient::logout()
{
    HttpRequest request;
    request.method = "POST";
    request.baseUrl = baseUrl();
    request.path = QStringLiteral("/account/logout");
    co_await m_client.send(std::move(request));
}

QCoro::Task<nlohmann::json> AuthenticationClient::provisionByCode(QString code)
{
    HttpRequest request;
    request.baseUrl = m_provisioningServiceUrl;
    request.path = provisionPath();
    request.query = {{QStringLiteral("code"), code.toStdString()}};
    const HttpResponse response = co_await m_client.send(std::move(request));
    co_return response.data;
}

} // namespace zara
