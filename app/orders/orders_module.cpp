/*
 * Declares how the order package's state machines and repositories are built, as lists of lazy
 * provider entries. A state machine's factory reads its repository from the scope by interface
 * type, so the repository entries must be reachable there when the factory runs. The module
 * singleton fills both lists with the dependencies taken from the services, while the free
 * functions accept any dependencies.
 */
#include "orders/orders_module.h"

#include "orders/cart/my_carts_bloc.h"
#include "orders/clinic/order_list_bloc.h"
#include "orders/clinic/order_list_repository.h"
#include "orders/order/order_bloc.h"
#include "orders/order/order_items_bloc.h"
#include "orders/order/order_repository_imp.h"
#include "orders/product/product_bloc.h"
#include "orders/product/product_repository.h"
#include "orders/search_order/search_order_bloc.h"
#include "orders/search_order/search_order_repository.h"

namespace zara::orders {

namespace {

// T is the type the entry is looked up by and has to be given explicitly. For a repository it is
// the interface, so scope.read<OrderRepository>() finds the entry whose factory makes an
// OrderRepositoryImp.
template <typename T, typename Make> Provider featureEntry(Make make)
{
    // The std::function wrapper also converts a pointer to the implementation into a pointer to T.
    return Provider::of<T>(std::function<std::shared_ptr<T>(ProviderScope &)>(std::move(make)));
}

class OrdersModuleImp final : public OrdersModule
{
public:
    QString name() const override { return QStringLiteral("orders"); }

    std::vector<Provider> blocProviders() const override
    {
        return orderBlocProviders(FeatureDependencies::fromServices());
    }

    std::vector<Provider> repositoryProviders() const override
    {
        return orderRepositoryProviders(FeatureDependencies::fromServices());
    }
};

} // namespace

std::shared_ptr<OrdersModule> OrdersModule::instance()
{
    // Built on the first call and shared by later ones; the language makes this initialization
    // thread-safe.
    static const auto module = std::make_shared<OrdersModuleImp>();
    return module;
}

// Factories that need deps capture it by value, because they run after this function has returned
// and the caller's object may be gone by then. For the same reason storage() is called inside the
// factory, when the state machine is really made.
std::vector<Provider> orderBlocProviders(const FeatureDependencies &deps)
{
    return {
        featureEntry<SearchOrderBloc>([](ProviderScope &scope) {
            return std::make_shared<SearchOrderBloc>(scope.read<SearchOrderRepository>());
        }),
        featureEntry<OrderBloc>([deps](ProviderScope &scope) {
            return std::make_shared<OrderBloc>(scope.read<OrderRepository>(), deps.storage());
        }),
        featureEntry<OrderItemsBloc>([](ProviderScope &scope) {
            return std::make_shared<OrderItemsBloc>(scope.read<OrderRepository>());
        }),
        featureEntry<ProductBloc>([deps](ProviderScope &scope) {
            return std::make_shared<ProductBloc>(scope.read<ProductRepository>(), deps.storage());
        }),
        featureEntry<MyCartsBloc>([deps](ProviderScope &) {
            // The carts need no repository: they get the server address and the storage directly,
            // and the scope goes unused.
            return std::make_shared<MyCartsBloc>(deps.serverAddress, deps.storage());
        }),
        featureEntry<OrderListBloc>([deps](ProviderScope &scope) {
            return std::make_shared<OrderListBloc>(scope.read<OrderListRepository>(),
                                                   deps.storage());
        }),
    };
}

// Each factory asks for the HTTP client when it runs and builds its own base URL object from the
// server address. These entries read nothing from the scope, so their order in the list does not
// matter to one another.
std::vector<Provider> orderRepositoryProviders(const FeatureDependencies &deps)
{
    return {
        featureEntry<SearchOrderRepository>([deps](ProviderScope &) {
            return std::make_shared<SearchOrderRepositoryImp>(deps.http(),
                                                              ApiBaseUrl(deps.serverAddress));
        }),
        featureEntry<OrderRepository>([deps](ProviderScope &) {
            return std::make_shared<OrderRepositoryImp>(deps.http(),
                                                        ApiBaseUrl(deps.serverAddress));
        }),
        featureEntry<ProductRepository>([deps](ProviderScope &) {
            return std::make_shared<ProductRepositoryImp>(deps.http(),
                                                          ApiBaseUrl(deps.serverAddress));
        }),
        // The clinic order list lies under the server's root, without the API version.
        featureEntry<OrderListRepository>([deps](ProviderScope &) {
            return std::make_shared<OrderListRepositoryImp>(
                deps.http(), FeatureBaseUrl(deps.serverAddress, FeatureBaseUrl::Form::ServerOnly));
        }),
    };
}

} // namespace zara::orders
