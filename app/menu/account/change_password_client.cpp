/*
 * Sends the account requests as POSTs and turns their JSON answers into records. Each public call
 * wraps its body, JSON or multipart, and hands it to one shared helper, which returns only JSON
 * objects; the record reader then runs on that object.
 */
#include "menu/account/change_password_client.h"

#include "platform/http/http_client.h"

#include <stdexcept>

namespace zara::menu {

ChangePasswordClient::ChangePasswordClient(std::shared_ptr<HttpClient> http, ApiBaseUrl baseUrl)
    : m_http(std::move(http))
    , m_baseUrl(std::move(baseUrl))
{
}

QCoro::Task<nlohmann::json> ChangePasswordClient::post(QString path, HttpBody body)
{
    HttpRequest request;
    request.method = "POST";
    // Asked anew for each request, so nothing here keeps an earlier address.
    request.baseUrl = m_baseUrl.current();
    // Copied rather than moved, because the error text below still needs the path after the
    // request is gone.
    request.path = path;
    request.body = std::move(body);
    HttpResponse response = co_await m_http->send(std::move(request));
    // Arrays, plain values and null stop here, before a record reader sees them.
    if (!response.data.is_object())
        throw std::runtime_error("The answer of " + path.toStdString() + " is not a JSON object");
    nlohmann::json answer = std::move(response.data);
    co_return answer;
}

QCoro::Task<ValidationInformation>
ChangePasswordClient::validationInformation(nlohmann::ordered_json body)
{
    auto request = post(QStringLiteral("/user/check-password"), HttpBody(std::move(body)));
    const nlohmann::json answer = co_await std::move(request);
    co_return zara::fromJson<ValidationInformation>(answer);
}

QCoro::Task<ChangePassword> ChangePasswordClient::changePassword(nlohmann::ordered_json body)
{
    auto request = post(QStringLiteral("/user/change-password"), HttpBody(std::move(body)));
    const nlohmann::json answer = co_await std::move(request);
    co_return zara::fromJson<ChangePassword>(answer);
}

QCoro::Task<ChangeInformation> ChangePasswordClient::changeInformation(MultipartForm form)
{
    auto request = post(QStringLiteral("/user/update"), HttpBody(std::move(form)));
    const nlohmann::json answer = co_await std::move(request);
    co_return zara::fromJson<ChangeInformation>(answer);
}

} // namespace zara::menu
