#pragma once

#include "data/common/feature_base_url.h"
#include "data/envelopes/meta_list_response.h"
#include "orders/clinic/order_list_model.h"
#include "platform/http/query_params.h"

#include <memory>
#include <qcoro/qcorotask.h>

namespace zara {
class HttpClient;
}

namespace zara::orders {

// REST client of the clinic order list. It sends to the server's root ("https://" + server,
// no API version), composed at each request.
class OrderListClient final
{
public:
    OrderListClient(std::shared_ptr<HttpClient> http, FeatureBaseUrl baseUrl);

    // GET /zara/order with the query as given. The answer must be a JSON object; transport,
    // status and read failures reach the caller unchanged.
    QCoro::Task<MetaListResponse<OrderListModel>> getOrderList(QueryParams queries);

    const FeatureBaseUrl &baseUrl() const { return m_baseUrl; }

private:
    std::shared_ptr<HttpClient> m_http;
    FeatureBaseUrl m_baseUrl;
};

} // namespace zara::orders
