/*
 * Answers the spa screens' requests to the shell with state machines read from one provider scope.
 * Each method looks its state machine up when called, so nothing is cached between calls. A
 * missing one makes staff loading a no-op and masking the default, but makes the customer look-up
 * throw.
 */
#include "core/screens/features/spa/spa_shell_bridge.h"

#include "auth/bloc/authentication_bloc.h"
#include "campaigns/actions/user_store_bloc.h"
#include "campaigns/phone_stock/customer_detail_bloc.h"
#include "core/screens/features/calling/call_placing.h"
#include "platform/provider_scope.h"

#include <qcoro/qcorosignal.h>
#include <stdexcept>

namespace zara {

SpaShellBridge::SpaShellBridge(ProviderScope &scope)
    : m_scope(scope)
{
}

void SpaShellBridge::loadStoreStaff(qint64 storeId)
{
    if (auto agents = ProviderScope::tryRead<campaigns::UserStoreBloc>(&m_scope))
        agents->add(campaigns::FetchUserStore{storeId});
}

// Sends the phone to the shared look-up and suspends until it settles. A missing look-up or an
// error state ends the task with a runtime_error; a customer without a name gives nullopt, not an
// empty string.
QCoro::Task<std::optional<QString>> SpaShellBridge::customerNameByPhone(QString phone)
{
    using namespace campaigns;
    auto lookUp = ProviderScope::tryRead<CustomerDetailNotHydraBloc>(&m_scope);
    if (!lookUp)
        throw std::runtime_error("no customer look-up by phone in this session");
    // The look-up starts on the next turn: wait for it to pass loading and settle (a look-up
    // already loading emits no second loading state).
    bool sawLoading = std::holds_alternative<CustomerDetailNotHydraLoading>(lookUp->state());
    lookUp->add(FetchCustomerDetailNotHydra{phone});
    // From an idle look-up, the first change to loading sets sawLoading and the next change to
    // another state ends the loop. A change to another state before loading was seen is skipped.
    for (;;) {
        co_await qCoro(lookUp.get(), &BlocBase::stateChanged);
        if (std::holds_alternative<CustomerDetailNotHydraLoading>(lookUp->state())) {
            sawLoading = true;
            continue;
        }
        if (sawLoading)
            break;
    }
    const CustomerDetailNotHydraState state = lookUp->state();
    if (const auto *failed = std::get_if<CustomerDetailNotHydraError>(&state))
        throw std::runtime_error(failed->errorMessage.toStdString());
    const CustomerDetailModel &detail = customerDetailOf(state);
    std::optional<QString> name;
    if (detail.data && detail.data->customer_info && !detail.data->customer_info->name.isEmpty())
        name = detail.data->customer_info->name;
    co_return name;
}

void SpaShellBridge::placeCall(QWidget *context, const QString &number, const QString &name)
{
    placeCallFrom(&m_scope, context, number, name, "[Spa]");
}

HidePhoneNumberOptions SpaShellBridge::phoneMasking() const
{
    auto auth = ProviderScope::tryRead<AuthenticationBloc>(&m_scope);
    return auth ? informationOf(auth->state()).hidePhoneNumber : HidePhoneNumberOptions{};
}

} // namespace zara
