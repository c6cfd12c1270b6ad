/*
 * Turns a path with a query or body into one HttpRequest, sends it through the shared client and
 * gives back the answer. The base URL is composed anew for each request. Three of the calls let
 * only a JSON object through, while the raw variant skips that check and hands over the bytes.
 */
#include "data/common/json_calls.h"

#include "platform/http/http_client.h"

#include <stdexcept>

namespace zara {

namespace {

void requireJsonObject(const nlohmann::json &answer, const QString &path)
{
    // Arrays, plain values and null are refused here; an empty object passes.
    if (!answer.is_object())
        throw std::runtime_error("The answer of " + path.toStdString() + " is not a JSON object");
}

} // namespace

JsonCalls::JsonCalls(std::shared_ptr<HttpClient> http, ApiBaseUrl baseUrl)
    : m_http(std::move(http))
    , m_baseUrl(std::move(baseUrl))
{
}

// Parameters are taken by value so that they live in the coroutine frame while the request is
// awaited.
QCoro::Task<nlohmann::json> JsonCalls::get(QString path, QueryParams query)
{
    HttpRequest request;
    request.method = "GET";
    request.baseUrl = m_baseUrl.current();
    // Copied, not moved, because the check after the answer still needs the path for its message.
    request.path = path;
    request.query = std::move(query);
    HttpResponse response = co_await m_http->send(std::move(request));
    requireJsonObject(response.data, path);
    // A member is not moved implicitly on co_return, so without std::move the whole JSON tree
    // would be copied.
    co_return std::move(response.data);
}

QCoro::Task<QByteArray> JsonCalls::getBody(QString path, QueryParams query)
{
    HttpRequest request;
    request.method = "GET";
    request.baseUrl = m_baseUrl.current();
    request.path = path;
    request.query = std::move(query);
    request.responseType = ResponseType::bytes;
    HttpResponse response = co_await m_http->send(std::move(request));
    QByteArray body = std::move(response.body);
    co_return body;
}

QCoro::Task<nlohmann::json> JsonCalls::post(QString path, nlohmann::ordered_json body)
{
    HttpRequest request;
    request.method = "POST";
    request.baseUrl = m_baseUrl.current();
    request.path = path;
    request.body = std::move(body);
    HttpResponse response = co_await m_http->send(std::move(request));
    requireJsonObject(response.data, path);
    co_return std::move(response.data);
}

QCoro::Task<nlohmann::json> JsonCalls::postForm(QString path, MultipartForm form,
                                                SendProgress onProgress)
{
    HttpRequest request;
    request.method = "POST";
    request.baseUrl = m_baseUrl.current();
    request.path = path;
    request.body = std::move(form);
    request.onSendProgress = std::move(onProgress);
    HttpResponse response = co_await m_http->send(std::move(request));
    requireJsonObject(response.data, path);
    co_return std::move(response.data);
}

} // namespace zara
