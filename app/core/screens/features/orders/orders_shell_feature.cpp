#include "core/screens/features/orders/orders_shell_feature.h"

#include "core/controllers/logout_resets.h"
#include "core/screens/features/orders/order_screens_wiring.h"
#include "orders/orders_logout.h"
#include "orders/orders_module.h"
#include "platform/guarded_zone.h"
#include "platform/provider_scope.h"
#include "platform/state_storage.h"

namespace zara {

ShellFeature ordersShellFeature()
{
    ShellFeature feature;
    feature.module = orders::OrdersModule::instance();
    feature.initEnv = [] {
        // The order list with its options and the purchase search reset together in the order
        // list's place; the catalogue in its own. Their stored entries are deleted.
        LogoutResets::global().define(QStringLiteral("OrderBloc"), [](ProviderScope &scope) {
            spawn(
                [&scope] {
                    return orders::OrdersLogout::resetAtLogout(scope, StateStorage::global());
                },
                QStringLiteral("order reset at logout"));
        });
        LogoutResets::global().define(QStringLiteral("ProductBloc"), [](ProviderScope &scope) {
            spawn(
                [&scope] {
                    return orders::OrdersLogout::resetProductsAtLogout(scope,
                                                                       StateStorage::global());
                },
                QStringLiteral("product reset at logout"));
        });
    };
    feature.install = [](App *app) { OrderScreensWiring::install(app); };
    return feature;
}

} // namespace zara
