#pragma once

#include "data/envelopes/meta_list_response.h"
#include "orders/product/product.h"
#include "orders/product/product_client.h"

#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

namespace zara::orders {

// Where catalogue pages come from. Failures reach the caller unchanged.
class ProductRepository
{
public:
    virtual ~ProductRepository() = default;

    // One page as received; an absent category or keyword goes as a bare key.
    virtual QCoro::Task<MetaListResponse<Product>>
    getProductList(std::optional<int> categoryId, int page,
                   std::optional<QString> keyword = std::nullopt) = 0;
};

// The product repository over ProductClient; it keeps no state of its own.
class ProductRepositoryImp final : public ProductRepository
{
public:
    ProductRepositoryImp(std::shared_ptr<HttpClient> http, ApiBaseUrl baseUrl);

    QCoro::Task<MetaListResponse<Product>>
    getProductList(std::optional<int> categoryId, int page,
                   std::optional<QString> keyword = std::nullopt) override;

private:
    ProductClient m_client;
};

} // namespace zara::orders
