/*
 * Hands the customer screens what they need from the signed-in scope. install() registers a
 * function that collects the dependencies when the feature calls it, so state machines are read
 * then and not at registration. Rights and phone masking go one step further: they are functions
 * that read the AuthenticationBloc at every use.
 */
#include "core/screens/features/customers/customer_screens_wiring.h"

#include "auth/bloc/authentication_bloc.h"
#include "core/screens/features/customers/customer_shell_bridge.h"
#include "customers/customer_bloc.h"
#include "customers/customer_items_bloc.h"
#include "customers/customer_reading.h"
#include "customers/customer_repository.h"
#include "customers/screens/customer_screens.h"
#include "platform/provider_scope.h"
#include "tickets/ticket_items_bloc.h"
#include "tickets/ticket_pick_lists.h"

#include <QObject>
#include <QPointer>

namespace zara {

namespace {

template <typename T> std::shared_ptr<T> customerScopeRead(ProviderScope &scope)
{
    try {
        return scope.read<T>();
    } catch (const ProviderNotFound &) {
        return nullptr;
    }
}

} // namespace

// The scope is captured as a bare pointer, so it must live as long as the registration. With a
// null owner nothing here ends the registration.
void CustomerScreensWiring::install(ProviderScope *scope, QObject *owner)
{
    if (!scope)
        return;
    auto shell = std::make_shared<CustomerShellBridge>(*scope);
    customers::CustomerScreens::install([scope, shell] {
        customers::CustomerScreensDeps deps;
        deps.customers = customerScopeRead<customers::CustomerBloc>(*scope);
        deps.items = customerScopeRead<customers::CustomerItemsBloc>(*scope);
        deps.contactChannels =
            tickets::contactChannelsOf(customerScopeRead<tickets::TicketItemsBloc>(*scope));
        deps.reading = customers::RepositoryCustomerReading::over(
            customerScopeRead<customers::CustomerRepository>(*scope));
        deps.shell = shell;
        deps.permissions = [scope] {
            auto auth = customerScopeRead<AuthenticationBloc>(*scope);
            // Without an AuthenticationBloc the default checker applies, and likewise the default
            // masking options below.
            return auth ? permissionsCheckerOf(auth->state()) : PermissionsChecker{};
        };
        deps.masking = [scope] {
            auto auth = customerScopeRead<AuthenticationBloc>(*scope);
            return auth ? informationOf(auth->state()).hidePhoneNumber : HidePhoneNumberOptions{};
        };
        return deps;
    });
    // A later registration (a new signed-in tab made before the old one is gone) outlives the
    // owner of an earlier one.
    static int registrations = 0;
    // Example: tab A registers as 1, tab B as 2. When A's owner dies, 1 differs from 2 and the
    // screens stay; when B's dies, 2 equals 2 and they are uninstalled.
    const int registration = ++registrations;
    if (owner) {
        QObject::connect(owner, &QObject::destroyed, [registration] {
            if (registration == registrations)
                customers::CustomerScreens::uninstall();
        });
    }
}

} // namespace zara
