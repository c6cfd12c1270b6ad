/*
 * Carries out the customer feature's requests to the shell. Address requests are events to the
 * AddressItemsBloc, whose state comes back as four lists, read once through addressLists() or
 * followed through listenAddressLists(). That bloc has to be in the scope, because read() throws
 * ProviderNotFound otherwise. Social chats need a registered CoreController.
 */
#include "core/screens/features/customers/customer_shell_bridge.h"

#include "calling/screens/outgoing_call.h"
#include "core/controllers/core_controller.h"
#include "core/pickers/address_items_bloc.h"
#include "core/screens/features/calling/call_placing.h"
#include "core/screens/features/calling/web_socket_call_paths.h"
#include "platform/provider_scope.h"
#include "platform/service_locator.h"
#include "ui/sizing/static_relative_builder.h"

#include <QDebug>

namespace zara {

namespace {

customers::CustomerAddressLists customerAddressListsOf(const AddressItemsState &state)
{
    const AddressItems &items = addressItemsOf(state);
    return {items.countries, items.provinces, items.districts, items.wards};
}

} // namespace

CustomerShellBridge::CustomerShellBridge(ProviderScope &scope)
    : m_scope(scope)
{
}

void CustomerShellBridge::placeCall(QWidget *context, const QString &number, const QString &name)
{
    placeCallFrom(&m_scope, context, number, name, "[Customers]");
}

// Without a controller the task finishes at once and nothing opens. Otherwise it ends with the
// opening, and the local pointer keeps the controller alive until then.
QCoro::Task<> CustomerShellBridge::openSocialChat(QWidget *context, int conversationId)
{
    auto &locator = ServiceLocator::instance();
    if (!locator.isRegistered<CoreController>())
        co_return;
    auto controller = locator.get<CoreController>();
    auto opening = controller->onSocialChat(context, conversationId);
    co_await opening;
}

void CustomerShellBridge::loadAddressItems()
{
    m_scope.read<AddressItemsBloc>()->add(GetAddressItemsEvent{});
}

void CustomerShellBridge::retryFailedAddressItems()
{
    auto bloc = m_scope.read<AddressItemsBloc>();
    // Only a failed load is asked for again; lists that are loading or loaded are left alone.
    if (std::holds_alternative<AddressItemsError>(bloc->state()))
        bloc->add(GetAddressItemsEvent{});
}

void CustomerShellBridge::clearAddressChoices()
{
    // Sends the refresh event, not the get event that loadAddressItems() sends.
    m_scope.read<AddressItemsBloc>()->add(RefreshAddressItemsEvent{});
}

void CustomerShellBridge::loadDistricts(int provinceId)
{
    m_scope.read<AddressItemsBloc>()->add(GetDistrictItemsEvent{provinceId});
}

void CustomerShellBridge::loadWards(int districtId)
{
    m_scope.read<AddressItemsBloc>()->add(GetWardItemsEvent{districtId});
}

customers::CustomerAddressLists CustomerShellBridge::addressLists() const
{
    return customerAddressListsOf(m_scope.read<AddressItemsBloc>()->state());
}

QMetaObject::Connection CustomerShellBridge::listenAddressLists(
    QObject *context, std::function<void(const customers::CustomerAddressLists &)> onChange)
{
    // Every state is converted in full, so a change in the wards alone still delivers all four
    // lists.
    return m_scope.read<AddressItemsBloc>()->listen(
        context, [onChange = std::move(onChange)](const AddressItemsState &state) {
            onChange(customerAddressListsOf(state));
        });
}

} // namespace zara
