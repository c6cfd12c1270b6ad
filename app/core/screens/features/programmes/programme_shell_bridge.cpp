/*
 * Answers the gift screens' questions from the providers in scope and the connectivity service.
 * The customer look-up is driven by events, so customerByPhone posts one and then follows the
 * bloc's state changes until the search has settled, turning a failure into an exception.
 */
#include "core/screens/features/programmes/programme_shell_bridge.h"

#include "auth/bloc/authentication_bloc.h"
#include "auth/feature_dependencies.h"
#include "campaigns/phone_stock/customer_detail_bloc.h"
#include "platform/connectivity/connectivity_checker.h"
#include "platform/provider_scope.h"

#include <qcoro/qcorosignal.h>
#include <stdexcept>

namespace zara {

ProgrammeShellBridge::ProgrammeShellBridge(ProviderScope &scope)
    : m_scope(scope)
{
}

QCoro::Task<std::optional<programmes::LookedUpCustomer>>
ProgrammeShellBridge::customerByPhone(QString phone)
{
    using namespace campaigns;
    // A missing look-up throws instead of returning an empty result, which would read as an
    // unknown customer.
    auto lookUp = ProviderScope::tryRead<CustomerDetailNotHydraBloc>(&m_scope);
    if (!lookUp)
        throw std::runtime_error("no customer look-up by phone in this session");
    // The look-up starts on the next turn: wait for it to pass loading and settle (a look-up
    // already loading emits no second loading state).
    bool sawLoading = std::holds_alternative<CustomerDetailNotHydraLoading>(lookUp->state());
    lookUp->add(FetchCustomerDetailNotHydra{phone});
    // From an idle state, the loading change sets sawLoading and waits on, and the loaded or error
    // change after it ends the loop. A change that arrives before any loading is skipped as a
    // leftover.
    for (;;) {
        co_await qCoro(lookUp.get(), &BlocBase::stateChanged);
        const CustomerDetailNotHydraState &state = lookUp->state();
        if (std::holds_alternative<CustomerDetailNotHydraLoading>(state)) {
            sawLoading = true;
            continue;
        }
        if (sawLoading)
            break;
    }
    // Copied, so that everything below reads one settled state.
    const CustomerDetailNotHydraState state = lookUp->state();
    if (const auto *failed = std::get_if<CustomerDetailNotHydraError>(&state))
        throw std::runtime_error(failed->errorMessage.toStdString());
    const CustomerDetailModel &detail = customerDetailOf(state);
    std::optional<programmes::LookedUpCustomer> found;
    if (detail.data && detail.data->customer_info) {
        const CustomerInfo &customer = *detail.data->customer_info;
        // One filled field is enough: a name without address or email counts as found. A record
        // with all three empty returns nullopt, like no record.
        if (!customer.name.isEmpty() || !customer.address.isEmpty() || !customer.email.isEmpty())
            found = programmes::LookedUpCustomer{customer.name, customer.address, customer.email};
    }
    co_return found;
}

std::optional<qint64> ProgrammeShellBridge::organizationId() const
{
    auto auth = ProviderScope::tryRead<AuthenticationBloc>(&m_scope);
    if (!auth)
        return std::nullopt;
    const AuthenticationState &state = auth->state();
    // Only these two states count as signed in here; in any other the organisation is unknown.
    if (!std::holds_alternative<AuthenticationLoaded>(state) &&
        !std::holds_alternative<UserLoaded>(state))
        return std::nullopt;
    return informationOf(state).idOrganization;
}

QCoro::Task<bool> ProgrammeShellBridge::isOnline()
{
    auto checker = FeatureDependencies::fromServices().connectivity();
    // No checker counts as offline.
    if (!checker)
        co_return false;
    auto asking = checker->hasConnection();
    const bool online = co_await asking;
    co_return online;
}

} // namespace zara
