#pragma once

#include "data/common/api_base_url.h"
#include "orders/search_order/search_order_model.h"
#include "platform/http/query_params.h"

#include <memory>
#include <qcoro/qcorotask.h>

namespace zara {
class HttpClient;
}

namespace zara::orders {

// REST client of the purchase-history search: GET "/daruvoda/search/order" on the base URL
// composed at each request, every query entry a parameter (an entry without a value goes as the
// bare key). The answer object is the model itself.
class SearchOrderClient final
{
public:
    SearchOrderClient(std::shared_ptr<HttpClient> http, ApiBaseUrl baseUrl);

    QCoro::Task<SearchOrderModel> getSearchOrder(QueryParams query);

private:
    std::shared_ptr<HttpClient> m_http;
    ApiBaseUrl m_baseUrl;
};

} // namespace zara::orders
