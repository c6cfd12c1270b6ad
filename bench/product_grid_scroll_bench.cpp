// The product catalogue's grid of 2,000 products loaded page by page (50 a page) from an
// in-process repository: the first cards painted after the first page, all pages loaded, the p99
// frame while pages arrive and while scrolling the whole grid, and the memory of the grid, each
// beside its goal.
#include "list_bench.h"
#include "orders/product/product_bloc.h"
#include "orders/product/product_repository.h"
#include "orders/screens/product_grid.h"
#include "orders/screens/product_list.h"
#include "platform/state_storage.h"

#include <QApplication>
#include <memory>

namespace {

using namespace zara;
using namespace zara::orders;

constexpr int kProducts = 2000;
constexpr int kPageSize = 50;

// Pages of made-up products, answered at once.
class BenchProductRepository final : public ProductRepository
{
public:
    QCoro::Task<MetaListResponse<Product>> getProductList(std::optional<int>, int page,
                                                          std::optional<QString>) override
    {
        MetaListResponse<Product> response;
        QList<Product> products;
        for (int i = (page - 1) * kPageSize; i < page * kPageSize && i < kProducts; ++i) {
            Product p;
            p.id = i + 1;
            p.name = QStringLiteral("Product %1 of the spring catalogue").arg(i + 1);
            p.price = 45000 + 1000 * (i % 40);
            p.discount = i % 3 == 0 ? 5000 : 0;
            p.tax.rate = 10;
            p.currency = QStringLiteral("VND");
            p.maxQuantity = i % 7 == 0 ? 0 : 20 + i % 30;
            p.promotion = i % 2;
            products << p;
        }
        response.data = products;
        Meta meta;
        meta.totalPage = (kProducts + kPageSize - 1) / kPageSize;
        response.meta = meta;
        co_return response;
    }
};

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);

    OrderScreensDeps deps;
    deps.products = std::make_shared<ProductBloc>(std::make_shared<BenchProductRepository>(),
                                                  std::make_shared<MemoryStateStorage>());
    deps.permissions = [] {
        PermissionsChecker rights;
        rights.createOrder = true;
        return rights;
    };
    const RelativeUnit unit = [](double v) { return v; };
    std::unique_ptr<ProductList> grid;
    return bench::runPagedList("product grid", kProducts, [&] {
        grid = std::make_unique<ProductList>(deps, ProductList::Options{}, unit, unit);
        grid->resize(430, 932);
        ProductList *shown = grid.get();
        auto products = deps.products;
        bench::PagedList list;
        list.rows = [shown] { return shown->cardCount(); };
        list.loading = [products] {
            return std::holds_alternative<ProductLoading>(products->state());
        };
        list.loadMore = [products] { products->add(GetProductsEvent{}); };
        list.area = shown->grid();
        return list;
    });
}
