/*
 * Turns a campaign id, a page number and a query into request parameters, sends the GET and reads
 * the JSON answer whole into a CustomerNewModal. The repository builds the parameters and the
 * client picks the path; both kinds of page then go through getPage. Nothing is caught on the way,
 * so a failed request or an answer the strict reader refuses reaches whoever awaits the task.
 */
#include "campaigns/call_list/customer_list_client.h"

#include "campaigns/campaigns_log.h"

namespace zara::campaigns {

namespace {

// An empty optional gives JSON null and a present value keeps its kind: 7 stays a number. A
// present but empty keyword gives "" and not null.
template <typename T> nlohmann::json valueOrBare(const std::optional<T> &value)
{
    if (!value)
        return nullptr;
    if constexpr (std::is_same_v<T, QString>)
        return value->toStdString();
    else
        return *value;
}

} // namespace

CustomerListClient::CustomerListClient(std::shared_ptr<HttpClient> http, ApiBaseUrl baseUrl)
    : JsonCalls(std::move(http), std::move(baseUrl))
{
}

QCoro::Task<CustomerNewModal> CustomerListClient::getPage(QString path, QueryParams queries)
{
    auto request = get(path, std::move(queries));
    const nlohmann::json answer = co_await request;
    auto modal = zara::fromJson<CustomerNewModal>(answer);
    // -1 marks an answer whose data is missing or null; a page with an empty list of rows logs 0.
    qCDebug(lcCampaigns).noquote() << path << "rows:" << (modal.data ? modal.data->size() : -1);
    co_return modal;
}

QCoro::Task<CustomerNewModal> CustomerListClient::getCustomerNewList(QueryParams queries)
{
    return getPage(QStringLiteral("/v2/ob-campaign/get-phonestocks"), std::move(queries));
}

QCoro::Task<CustomerNewModal> CustomerListClient::getZnsCustomer(QueryParams queries)
{
    return getPage(QStringLiteral("/v3/customer/get-customer-zns-connect-list"),
                   std::move(queries));
}

CustomerListRepositoryImp::CustomerListRepositoryImp(std::shared_ptr<HttpClient> http,
                                                     ApiBaseUrl baseUrl)
    : m_client(std::move(http), std::move(baseUrl))
{
}

QCoro::Task<CustomerNewModal> CustomerListRepositoryImp::getCustomerNewList(qint64 idCampaign,
                                                                            qint64 page,
                                                                            CustomerListQuery query)
{
    QueryParams params{{QStringLiteral("id_campaign"), idCampaign},
                       {QStringLiteral("page"), page},
                       {QStringLiteral("keyword"), valueOrBare(query.keyword)},
                       {QStringLiteral("id_store"), valueOrBare(query.idStore)},
                       {QStringLiteral("compaign_user_id"), valueOrBare(query.compaignUserId)}};
    // The test is for presence, not for value: a status of 0 is sent as 0, and an unset one leaves
    // the key out, where the filters above send null.
    if (query.idCallResultStatus)
        params.set(QStringLiteral("id_call_result_status"), *query.idCallResultStatus);
    return m_client.getCustomerNewList(std::move(params));
}

QCoro::Task<CustomerNewModal> CustomerListRepositoryImp::getZnsCustomer(bool clearCache,
                                                                        qint64 page)
{
    return m_client.getZnsCustomer(
        QueryParams{{QStringLiteral("page"), page}, {QStringLiteral("clearCache"), clearCache}});
}

} // namespace zara::campaigns
