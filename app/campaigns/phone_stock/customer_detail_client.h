#pragma once

#include "campaigns/phone_stock/customer_detail_repository.h"
#include "data/common/json_calls.h"

namespace zara::campaigns {

// REST client of the phone-stock look-up: GET "/v2/ob-campaign/get-phonestock" with the given
// query; the answer is read whole, without an envelope.
class CustomerDetailClient final : private JsonCalls
{
public:
    CustomerDetailClient(std::shared_ptr<HttpClient> http, ApiBaseUrl baseUrl);

    QCoro::Task<CustomerDetailModel> getCustomerDetail(QueryParams queries);
};

// The look-up through CustomerDetailClient.
class CustomerDetailRepositoryImp final : public CustomerDetailRepository
{
public:
    CustomerDetailRepositoryImp(std::shared_ptr<HttpClient> http, ApiBaseUrl baseUrl);

    QCoro::Task<CustomerDetailModel> getCustomerDetail(QString phone) override;
    QCoro::Task<CustomerDetailModel> getCustomerDetail1(qint64 idCampaignPhonestock) override;

private:
    CustomerDetailClient m_client;
};

} // namespace zara::campaigns
