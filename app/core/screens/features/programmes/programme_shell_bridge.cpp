#include "core/screens/features/programmes/programme_shell_bridge.h"

#include "auth/bloc/authentication_bloc.h"
#include "auth/feature_dependencies.h"
#include "customers/customer_repository.h"
#include "platform/connectivity/connectivity_checker.h"
#include "platform/provider_scope.h"

#include <stdexcept>

namespace zara {

ProgrammeShellBridge::ProgrammeShellBridge(ProviderScope &scope)
    : m_scope(scope)
{
}

QCoro::Task<std::optional<programmes::LookedUpCustomer>>
ProgrammeShellBridge::customerByPhone(QString phone)
{
    auto repository = ProviderScope::tryRead<customers::CustomerRepository>(&m_scope);
    if (!repository)
        throw std::runtime_error("no customer look-up by phone in this session");
    auto asking = repository->getCustomerDetailByPhone(phone);
    const customers::Customer customer = co_await asking;
    std::optional<programmes::LookedUpCustomer> found;
    if (!customer.name.isEmpty() || !customer.address.isEmpty() || !customer.email.isEmpty())
        found = programmes::LookedUpCustomer{customer.name, customer.address, customer.email};
    co_return found;
}

std::optional<qint64> ProgrammeShellBridge::organizationId() const
{
    auto auth = ProviderScope::tryRead<AuthenticationBloc>(&m_scope);
    if (!auth)
        return std::nullopt;
    const AuthenticationState &state = auth->state();
    if (!std::holds_alternative<AuthenticationLoaded>(state) &&
        !std::holds_alternative<UserLoaded>(state))
        return std::nullopt;
    return informationOf(state).idOrganization;
}

QCoro::Task<bool> ProgrammeShellBridge::isOnline()
{
    auto checker = FeatureDependencies::fromServices().connectivity();
    if (!checker)
        co_return false;
    auto asking = checker->hasConnection();
    const bool online = co_await asking;
    co_return online;
}

} // namespace zara
