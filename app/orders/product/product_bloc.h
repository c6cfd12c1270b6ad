#pragma once

#include "data/envelopes/paged_list_bloc.h"
#include "orders/product/product.h"

#include <memory>

namespace zara::orders {

class ProductRepository;

// The catalogue's states and events.
using ProductFields = PagedListFields<Product>;
using ProductState = PagedListState<Product>;
using ProductInitial = PagedInitial<Product>;
using ProductLoading = PagedLoading<Product>;
using ProductLoaded = PagedLoaded<Product>;
using ProductRefreshing = PagedRefreshing<Product>;
using ProductError = PagedError<Product>;
using SearchProductLoading = PagedSearchLoading<Product>;
using SearchProductLoaded = PagedSearchLoaded<Product>;
using SearchProductError = PagedSearchError<Product>;

using ProductEvent = PagedListEvent<NoPagedEntity>;
using GetProductsEvent = PagedGet;
using RefreshProductsEvent = PagedRefresh;
using SearchProductsEvent = PagedSearch;
using ChooseProductCategoryEvent = PagedChooseCategory;
using ResetProductsEvent = PagedReset;

// The product catalogue: products browsed page by page and searched by keyword, both narrowed
// by the chosen category (none, or the entry with id -1, asks for every category). Persisted
// under "ProductBloc" as {"products", "page", "hasReachedMax"}; the category is not kept.
class ProductBloc final : public PagedListBloc<Product>
{
public:
    ProductBloc(std::shared_ptr<ProductRepository> repository,
                std::shared_ptr<StateStorage> storage, QObject *parent = nullptr);

protected:
    // Fails when the chosen category's id is neither absent, -1 nor an integer.
    QCoro::Task<Page> fetchPage(int page, std::optional<QString> keyword) override;

private:
    std::shared_ptr<ProductRepository> m_repository;
};

} // namespace zara::orders
