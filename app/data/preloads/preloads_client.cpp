/*
 * Turns each endpoint method into an HTTP request and its JSON answer into a typed result. The
 * endpoint coroutines go through getJson or postJson, which both end in call(), the one place
 * where a request is built and sent. Most answers are then read as an envelope, while the MQTT
 * configuration and the SIP account are read from the bare body. The HTTP client is held by
 * reference, so it must outlive this object.
 */
#include "data/preloads/preloads_client.h"

#include "platform/http/http_client.h"

namespace zara {

PreloadsClient::PreloadsClient(HttpClient &http, QString baseUrl)
    : m_http(http)
    , m_baseUrl(std::move(baseUrl))
{
}

// The parameters are taken by value so that the coroutine frame owns them and they can be moved
// into the request.
QCoro::Task<nlohmann::json> PreloadsClient::call(QByteArray method, QString path, QueryParams query,
                                                 HttpBody body)
{
    HttpRequest request;
    request.method = std::move(method);
    request.baseUrl = m_baseUrl;
    request.path = std::move(path);
    request.query = std::move(query);
    request.body = std::move(body);
    HttpResponse response = co_await m_http.send(std::move(request));
    // Only the body is handed on; status and headers are dropped here, so callers can't inspect
    // them.
    co_return std::move(response.data);
}

QCoro::Task<nlohmann::json> PreloadsClient::getJson(QString path, QueryParams query)
{
    // The empty last argument leaves the request without a body.
    return call("GET", std::move(path), std::move(query), {});
}

QCoro::Task<nlohmann::json> PreloadsClient::postJson(QString path, nlohmann::json body)
{
    return call("POST", std::move(path), {}, std::move(body));
}

QCoro::Task<MqttModel> PreloadsClient::getConfigMqtt()
{
    const auto data = co_await getJson(QStringLiteral("/v3/dashboard-config/mqtt"));
    co_return zara::fromJson<MqttModel>(data);
}

QCoro::Task<BaseResponse<DailyTasks>> PreloadsClient::getDailyTasks(QString dateFrom)
{
    QueryParams query;
    // Sent as given: the format is not checked here, so the caller must supply the day already
    // formatted.
    query.set(QStringLiteral("date_from"), dateFrom.toStdString());
    const auto data = co_await getJson(QStringLiteral("/dashboard/daily-chart"), std::move(query));
    co_return BaseResponse<DailyTasks>::fromJson(data);
}

QCoro::Task<BaseResponse<DashboardSummary>> PreloadsClient::getDashboardSummary()
{
    const auto data = co_await getJson(QStringLiteral("/dashboard/summary"));
    co_return BaseResponse<DashboardSummary>::fromJson(data);
}

QCoro::Task<BaseResponse<Setting>> PreloadsClient::updateForwardCallStatus(nlohmann::json body)
{
    const auto data =
        co_await postJson(QStringLiteral("/user/sip-account/forward-status"), std::move(body));
    co_return BaseResponse<Setting>::fromJson(data);
}

QCoro::Task<BaseResponse<DnD>> PreloadsClient::updateDnDStatus(nlohmann::json body)
{
    const auto data =
        co_await postJson(QStringLiteral("/user/sip-account/dnd-status"), std::move(body));
    co_return BaseResponse<DnD>::fromJson(data);
}

QCoro::Task<BaseListResponse<Preset>> PreloadsClient::getPresets()
{
    const auto data = co_await getJson(QStringLiteral("/feedback/get-presets"));
    co_return BaseListResponse<Preset>::fromJson(data);
}

QCoro::Task<BaseResponse<Setting>> PreloadsClient::getCallSetting()
{
    const auto data = co_await getJson(QStringLiteral("/user/sip-account/setting"));
    co_return BaseResponse<Setting>::fromJson(data);
}

QCoro::Task<> PreloadsClient::registerToken(nlohmann::json body)
{
    // Awaited although the result is discarded, so that the task completes only after the answer
    // and a failure reaches the caller.
    co_await postJson(QStringLiteral("/account/register-token"), std::move(body));
}

QCoro::Task<std::optional<SipAccount>> PreloadsClient::getSipAccount()
{
    const auto data = co_await getJson(QStringLiteral("/user/sip-account/index"));
    // Null is tested before the conversion, so "no account" stays distinct from an account with
    // default values; anything else, even an empty object, goes to fromJson.
    if (data.is_null())
        co_return std::nullopt;
    co_return zara::fromJson<SipAccount>(data);
}

} // namespace zara
