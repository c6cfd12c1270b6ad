/*
 * Fetches a phone stock's detail over REST. Both repository methods build a query of one key and
 * pass it to the same client call, so looking up by phone and by id differ only in that key and
 * its value.
 */
#include "campaigns/phone_stock/customer_detail_client.h"

namespace zara::campaigns {

CustomerDetailClient::CustomerDetailClient(std::shared_ptr<HttpClient> http, ApiBaseUrl baseUrl)
    : JsonCalls(std::move(http), std::move(baseUrl))
{
}

QCoro::Task<CustomerDetailModel> CustomerDetailClient::getCustomerDetail(QueryParams queries)
{
    auto request = get(QStringLiteral("/v2/ob-campaign/get-phonestock"), std::move(queries));
    const nlohmann::json answer = co_await request;
    // The whole answer becomes the model, so its success flag and message reach the caller
    // unexamined.
    auto detail = zara::fromJson<CustomerDetailModel>(answer);
    co_return detail;
}

CustomerDetailRepositoryImp::CustomerDetailRepositoryImp(std::shared_ptr<HttpClient> http,
                                                         ApiBaseUrl baseUrl)
    : m_client(std::move(http), std::move(baseUrl))
{
}

QCoro::Task<CustomerDetailModel> CustomerDetailRepositoryImp::getCustomerDetail(QString phone)
{
    return m_client.getCustomerDetail(QueryParams{{QStringLiteral("phone"), phone.toStdString()}});
}

QCoro::Task<CustomerDetailModel>
CustomerDetailRepositoryImp::getCustomerDetail1(qint64 idCampaignPhonestock)
{
    // The id goes as a number, while the phone goes as text, which keeps a leading zero or plus
    // sign.
    return m_client.getCustomerDetail(
        QueryParams{{QStringLiteral("id_campaign_phonestock"), idCampaignPhonestock}});
}

} // namespace zara::campaigns
