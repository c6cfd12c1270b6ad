#pragma once

#include "campaigns/call_list/customer_list_repository.h"
#include "data/common/json_calls.h"

namespace zara::campaigns {

// REST client of the phone-stock pages (GET "/v2/ob-campaign/get-phonestocks") and of the ZNS
// customer pages (GET "/v3/customer/get-customer-zns-connect-list"); both answers are read whole
// as a CustomerNewModal.
class CustomerListClient final : private JsonCalls
{
public:
    CustomerListClient(std::shared_ptr<HttpClient> http, ApiBaseUrl baseUrl);

    QCoro::Task<CustomerNewModal> getCustomerNewList(QueryParams queries);
    QCoro::Task<CustomerNewModal> getZnsCustomer(QueryParams queries);

private:
    QCoro::Task<CustomerNewModal> getPage(QString path, QueryParams queries);
};

class CustomerListRepositoryImp final : public CustomerListRepository
{
public:
    CustomerListRepositoryImp(std::shared_ptr<HttpClient> http, ApiBaseUrl baseUrl);

    // The query holds id_campaign, page, keyword, id_store and compaign_user_id in this order,
    // then id_call_result_status when one is given.
    QCoro::Task<CustomerNewModal> getCustomerNewList(qint64 idCampaign, qint64 page,
                                                     CustomerListQuery query) override;
    QCoro::Task<CustomerNewModal> getZnsCustomer(bool clearCache, qint64 page) override;

private:
    CustomerListClient m_client;
};

} // namespace zara::campaigns
