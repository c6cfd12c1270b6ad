#pragma once

#include "data/common/json_calls.h"
#include "data/envelopes/base_list_response.h"
#include "data/envelopes/base_response.h"
#include "data/envelopes/meta_list_response.h"
#include "data/models/customer.h"
#include "data/models/id_name.h"
#include "data/models/type_model.h"

namespace zara::customers {

// REST client of the customer endpoints, one operation per endpoint with its fixed method and
// path, on "https://" + the session's server + "/apiv2" composed at each request. Answers are
// read into their envelopes; transport and read failures reach the caller as they came.
class CustomerClient final : private JsonCalls
{
public:
    CustomerClient(std::shared_ptr<HttpClient> http, ApiBaseUrl baseUrl);

    // GET /customer
    QCoro::Task<MetaListResponse<Customer>> getCustomerList(QueryParams query);
    // GET /customer/info: the body itself is the customer.
    QCoro::Task<Customer> getCustomerDetail(QueryParams query);
    // POST /v2/customer/create with a JSON body, sent in its key order.
    QCoro::Task<BaseResponse<Customer>> createNewCustomer(nlohmann::ordered_json body);
    // GET /customer/get-types
    QCoro::Task<BaseListResponse<TypeModel>> getCustomerTypes();
    // GET /customer/get-sources
    QCoro::Task<BaseListResponse<IdName>> getCustomerSources();
    // GET /customer/get-creators
    QCoro::Task<BaseListResponse<IdName>> getCustomerCreators();
    // GET /customer/get-careers
    QCoro::Task<BaseListResponse<IdName>> getCustomerCareers();
    // GET /customer/cards
    QCoro::Task<BaseListResponse<IdName>> getCustomerCards();

private:
    QCoro::Task<BaseListResponse<IdName>> getOptions(QString path);
};

} // namespace zara::customers
