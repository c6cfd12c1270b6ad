#pragma once

#include "data/common/json_calls.h"
#include "data/envelopes/base_list_response.h"
#include "data/envelopes/base_response.h"
#include "data/envelopes/meta_list_response.h"
#include "data/models/id_name.h"
#include "orders/order/order.h"

namespace zara::orders {

// REST client of the order endpoints, one operation per endpoint with its fixed method and path,
// on "https://" + the session's server + "/apiv2" composed at each request. Answers are read
// into their envelopes; transport and read failures reach the caller as they came.
class OrderClient final : private JsonCalls
{
public:
    OrderClient(std::shared_ptr<HttpClient> http, ApiBaseUrl baseUrl);

    // GET /order with {"page", "keyword"}.
    QCoro::Task<MetaListResponse<Order>> getOrderList(QueryParams query);
    // POST /order/create with the JSON body in its key order.
    QCoro::Task<BaseResponse<Order>> createAnOrder(nlohmann::ordered_json body);
    // GET /order/get-categories: the service categories.
    QCoro::Task<BaseListResponse<IdName>> getCategories();
    // GET /order/get-stores
    QCoro::Task<BaseListResponse<StoreOrder>> getStores();
    // GET /order/get-payments: the payment methods.
    QCoro::Task<BaseListResponse<IdName>> getPayments();
};

} // namespace zara::orders
