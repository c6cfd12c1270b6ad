/*
 * Turns the order screens' requests into a CoreController call or into events for the state
 * machines found around the given widget. A customer search gives its answer in two halves:
 * searchCustomerByPhone starts it, and followCustomerLookup reports its progress from the same
 * CustomerBloc, so both need a context that leads to the same scope.
 */
#include "core/screens/features/orders/order_shell_bridge.h"

#include "core/controllers/core_controller.h"
#include "core/screens/features/feature_scope.h"
#include "core/screens/root/app.h"
#include "customers/customer_bloc.h"
#include "platform/provider_scope.h"
#include "platform/service_locator.h"
#include "spa/stores/list_spa_store_blocs.h"

namespace zara {

OrderShellBridge::OrderShellBridge(App *app)
    : m_app(app)
{
}

void OrderShellBridge::viewUserDetail(QWidget *context, const User &user)
{
    auto &locator = ServiceLocator::instance();
    if (!locator.isRegistered<CoreController>())
        return;
    locator.get<CoreController>()->onViewUserDetail(context, user.avatar, user.fullName, user.id,
                                                    user.username);
}

void OrderShellBridge::fetchSpaStores(QWidget *context)
{
    // Without a ListSpaStoreBloc in scope nothing is fetched and the caller is not told.
    if (auto stores = ProviderScope::tryRead<spa::ListSpaStoreBloc>(featureScopeOf(m_app, context)))
        stores->add(spa::FetchListSpa{});
}

void OrderShellBridge::searchCustomerByPhone(QWidget *context, const QString &phone)
{
    if (auto customers =
            ProviderScope::tryRead<customers::CustomerBloc>(featureScopeOf(m_app, context)))
        customers->add(customers::SearchCustomerByPhone{phone});
}

void OrderShellBridge::followCustomerLookup(
    QWidget *context, QObject *receiver,
    std::function<void(const orders::CustomerLookupStep &)> onStep)
{
    auto customers =
        ProviderScope::tryRead<customers::CustomerBloc>(featureScopeOf(m_app, context));
    // When either is missing no listener is set up, so onStep is never called.
    if (!customers || !receiver)
        return;
    customers->listen(
        receiver, [onStep = std::move(onStep)](const customers::CustomerState &state) {
            orders::CustomerLookupStep step;
            if (std::holds_alternative<customers::SearchCustomerLoading>(state)) {
                step.loading = true;
            } else if (const auto *loaded = std::get_if<customers::SearchCustomerLoaded>(&state)) {
                // Loading gives a step with loading set and found untouched; a loaded state gives
                // one with found filled and loading at its default.
                step.found = loaded->searchCustomers;
            } else {
                // CustomerBloc's other states, which do not belong to this search, produce no
                // step.
                return;
            }
            onStep(step);
        });
}

} // namespace zara
