/*
 * Sends chat requests whose answers must be JSON objects. The three calls differ in method and
 * body but take the same path: build the request with the base URL current at that moment, await
 * the client, check the kind of the answer, then hand it over. A failure of the client passes
 * through to whoever awaits the task.
 */
#include "chatting/chat_json_calls.h"

#include "platform/http/http_client.h"

#include <stdexcept>

namespace zara::chatting {

namespace {

// Rejects arrays, plain values and null alike, so callers can look up keys directly; the path
// tells which call failed.
void chatRequireObject(const nlohmann::json &answer, const QString &path)
{
    if (!answer.is_object())
        throw std::runtime_error("The answer of " + path.toStdString() + " is not a JSON object");
}

} // namespace

ChatJsonCalls::ChatJsonCalls(std::shared_ptr<HttpClient> http, ApiBaseUrl baseUrl)
    : m_http(std::move(http))
    , m_baseUrl(std::move(baseUrl))
{
}

QCoro::Task<nlohmann::json> ChatJsonCalls::get(QString path, QueryParams query)
{
    HttpRequest request;
    request.method = "GET";
    request.baseUrl = m_baseUrl.current();
    // Copied, not moved, because the check after the await needs the path for its message.
    request.path = path;
    request.query = std::move(query);
    HttpResponse response = co_await m_http->send(std::move(request));
    chatRequireObject(response.data, path);
    // Without the move the whole JSON would be copied, as a member of a local is not moved
    // implicitly.
    co_return std::move(response.data);
}

QCoro::Task<nlohmann::json> ChatJsonCalls::post(QString path, nlohmann::json body)
{
    HttpRequest request;
    request.method = "POST";
    request.baseUrl = m_baseUrl.current();
    request.path = path;
    request.body = std::move(body);
    HttpResponse response = co_await m_http->send(std::move(request));
    chatRequireObject(response.data, path);
    co_return std::move(response.data);
}

QCoro::Task<nlohmann::json> ChatJsonCalls::postForm(QString path, MultipartForm form,
                                                    SendProgress onProgress)
{
    HttpRequest request;
    request.method = "POST";
    request.baseUrl = m_baseUrl.current();
    request.path = path;
    request.body = std::move(form);
    // Travels with the request; nothing here calls it.
    request.onSendProgress = std::move(onProgress);
    HttpResponse response = co_await m_http->send(std::move(request));
    chatRequireObject(response.data, path);
    co_return std::move(response.data);
}

} // namespace zara::chatting
