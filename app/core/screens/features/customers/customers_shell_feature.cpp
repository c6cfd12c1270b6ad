/*
 * Describes the customers feature to the shell: its module, plus an environment step that defines
 * what happens to customer data at logout.
 */
#include "core/screens/features/customers/customers_shell_feature.h"

#include "core/controllers/logout_resets.h"
#include "customers/customers_logout.h"
#include "customers/customers_module.h"
#include "platform/guarded_zone.h"
#include "platform/provider_scope.h"
#include "platform/state_storage.h"

namespace zara {

ShellFeature customersShellFeature()
{
    ShellFeature feature;
    feature.module = customers::CustomersModule::instance();
    feature.initEnv = [] {
        // The customer package resets its state machines and deletes their stored entries in one
        // go.
        LogoutResets::global().define(QStringLiteral("CustomerBloc"), [](ProviderScope &scope) {
            // The callback returns while the reset may still be running, so the scope, held by
            // reference, must outlive the spawned task.
            spawn(
                [&scope] {
                    return customers::CustomersLogout::resetAtLogout(scope, StateStorage::global());
                },
                QStringLiteral("customer reset at logout"));
        });
    };
    return feature;
}

} // namespace zara
