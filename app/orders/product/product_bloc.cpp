/*
 * Supplies the paged product list with its pages. Each fetch turns the category held in the
 * current state into an optional integer id and asks the repository for that page, passing the
 * keyword on.
 */
#include "orders/product/product_bloc.h"

#include "orders/product/product_repository.h"

namespace zara::orders {

namespace {

// The category id a request carries: none without a category, for an absent id and for -1.
std::optional<int> categoryIdOf(const std::optional<IdName> &category)
{
    if (!category || category->id.is_null())
        return std::nullopt;
    const nlohmann::json &id = category->id;
    if (!id.is_number_integer())
        throw std::invalid_argument("The product category's id " + id.dump() +
                                    " is not an integer");
    const auto value = id.get<qint64>();
    // The id is read as 64 bits and checked before it is narrowed to int: 3000000000 is refused
    // here instead of wrapping to another category's number.
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        throw std::invalid_argument("The product category's id " + id.dump() + " is out of range");
    if (value == -1)
        return std::nullopt;
    return int(value);
}

} // namespace

ProductBloc::ProductBloc(std::shared_ptr<ProductRepository> repository,
                         std::shared_ptr<StateStorage> storage, QObject *parent)
    : PagedListBloc(std::move(storage), QStringLiteral("ProductBloc"), "products", parent)
    , m_repository(std::move(repository))
{
    handleCategories();
}

QCoro::Task<ProductBloc::Page> ProductBloc::fetchPage(int page, std::optional<QString> keyword)
{
    // Read at each fetch, so a page follows the category chosen at that moment.
    const std::optional<int> categoryId = categoryIdOf(current().category);
    return m_repository->getProductList(categoryId, page, std::move(keyword));
}

} // namespace zara::orders
