#pragma once

#include "data/common/json_calls.h"
#include "data/envelopes/meta_list_response.h"
#include "orders/product/product.h"

namespace zara::orders {

// REST client of the product catalogue: GET /order/get-products on "https://" + the session's
// server + "/apiv2" composed at each request, the query passed on unchanged.
class ProductClient final : private JsonCalls
{
public:
    ProductClient(std::shared_ptr<HttpClient> http, ApiBaseUrl baseUrl);

    // GET /order/get-products with {"page", "id_category", "keyword"}.
    QCoro::Task<MetaListResponse<Product>> getProductList(QueryParams query);
};

} // namespace zara::orders
