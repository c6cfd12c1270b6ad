/*
 * Sends a reset to the customer blocs that exist in a scope, then waits until their saved entries
 * are gone from storage.
 */
#include "customers/customers_logout.h"

#include "customers/customer_bloc.h"
#include "customers/customer_items_bloc.h"
#include "customers/organization/organization_bloc.h"
#include "data/local/forget_persisted_states.h"
#include "platform/provider_scope.h"

namespace zara::customers {

QStringList CustomersLogout::persistedKeys()
{
    return {QStringLiteral("CustomerBloc"), QStringLiteral("OrganizationBloc")};
}

QCoro::Task<> CustomersLogout::resetAtLogout(ProviderScope &scope, StateStorage *storage)
{
    // Blocs are built on first read, so one that was not used is skipped instead of being built
    // only to be reset.
    if (scope.isCreated<CustomerBloc>())
        scope.read<CustomerBloc>()->add(ResetCustomersEvent{});
    // This bloc is built without storage, so persistedKeys() has no entry for it.
    if (scope.isCreated<CustomerItemsBloc>())
        scope.read<CustomerItemsBloc>()->add(ResetCustomerItemsEvent{});
    if (scope.isCreated<OrganizationBloc>())
        scope.read<OrganizationBloc>()->add(ResetOrganization{});
    auto forget = forgetPersistedStates(storage, persistedKeys());
    co_await forget;
}

} // namespace zara::customers
