#pragma once

#include "data/envelopes/base_list_response.h"
#include "data/envelopes/base_response.h"
#include "data/models/daily_tasks.h"
#include "data/models/dashboard_summary.h"
#include "data/models/dnd.h"
#include "data/models/mqtt_model.h"
#include "data/models/preset.h"
#include "data/models/setting.h"
#include "data/models/sip_account.h"
#include "platform/http/http_request.h"
#include "platform/http/query_params.h"

#include <QString>
#include <nlohmann/json.hpp>
#include <optional>
#include <qcoro/qcorotask.h>

namespace zara {

class HttpClient;

// The REST client of the calls the application core makes once a session exists: SIP account,
// push-token registration, ticket presets, call setting with its forwarding and do-not-disturb
// updates, dashboard summary, daily task chart and MQTT configuration. One coroutine per
// endpoint with a fixed method and path below `baseUrl` ("https://<server>/apiv2"); requests go
// through the shared HTTP client, whose interceptors add the session's credentials. Failures
// (transport, error status, undecodable answer) pass to the caller unchanged.
class PreloadsClient final
{
public:
    PreloadsClient(HttpClient &http, QString baseUrl);

    // GET /v3/dashboard-config/mqtt: the whole body is the configuration (no envelope).
    QCoro::Task<MqttModel> getConfigMqtt();
    // GET /dashboard/daily-chart?date_from=<yyyy-MM-dd>
    QCoro::Task<BaseResponse<DailyTasks>> getDailyTasks(QString dateFrom);
    // GET /dashboard/summary
    QCoro::Task<BaseResponse<DashboardSummary>> getDashboardSummary();
    // POST /user/sip-account/forward-status with the body as given.
    QCoro::Task<BaseResponse<Setting>> updateForwardCallStatus(nlohmann::json body);
    // POST /user/sip-account/dnd-status with the body as given.
    QCoro::Task<BaseResponse<DnD>> updateDnDStatus(nlohmann::json body);
    // GET /feedback/get-presets
    QCoro::Task<BaseListResponse<Preset>> getPresets();
    // GET /user/sip-account/setting
    QCoro::Task<BaseResponse<Setting>> getCallSetting();
    // POST /account/register-token; the answer is not read.
    QCoro::Task<> registerToken(nlohmann::json body);
    // GET /user/sip-account/index: the whole body is the account; none for an empty answer.
    QCoro::Task<std::optional<SipAccount>> getSipAccount();

private:
    QCoro::Task<nlohmann::json> call(QByteArray method, QString path, QueryParams query,
                                     HttpBody body);
    QCoro::Task<nlohmann::json> getJson(QString path, QueryParams query = {});
    QCoro::Task<nlohmann::json> postJson(QString path, nlohmann::json body);

    HttpClient &m_http;
    QString m_baseUrl;
};

} // namespace zara
