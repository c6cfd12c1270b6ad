/*
 * Turns a local period into a GET with two query texts and reads the JSON answer into a
 * DetailChatModel, with errors passing to whoever awaits the task.
 */
#include "dashboard/statistics/detail_chat_client.h"

#include "dashboard/statistics/statistics_period.h"
#include "data/common/rest_get.h"

namespace zara::dashboard {

DetailChatClient::DetailChatClient(std::shared_ptr<HttpClient> http, ApiBaseUrl baseUrl)
    : m_http(std::move(http))
    , m_baseUrl(std::move(baseUrl))
{
}

QCoro::Task<DetailChatModel> DetailChatClient::getDetailChat(QDateTime from, QDateTime to)
{
    // For a period from statisticsDay the two texts end in "00:00:00.000" and "23:59:59.000".
    QueryParams query;
    query.setVerbatim(QStringLiteral("from"), statisticsDateTimeText(from));
    query.setVerbatim(QStringLiteral("to"), statisticsDateTimeText(to));
    auto get = restGet(m_http, m_baseUrl, QStringLiteral("/dashboard/personal-chat-statistic"),
                       std::move(query));
    const nlohmann::json answer = co_await std::move(get);
    co_return zara::fromJson<DetailChatModel>(answer);
}

} // namespace zara::dashboard
