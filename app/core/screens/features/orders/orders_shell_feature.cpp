#include "core/screens/features/orders/orders_shell_feature.h"

#include "core/controllers/logout_resets.h"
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
        // The order package resets its state machine and deletes its stored entry.
        LogoutResets::global().define(QStringLiteral("SearchOrderBloc"), [](ProviderScope &scope) {
            spawn(
                [&scope] {
                    return orders::OrdersLogout::resetAtLogout(scope, StateStorage::global());
                },
                QStringLiteral("order reset at logout"));
        });
    };
    return feature;
}

} // namespace zara
