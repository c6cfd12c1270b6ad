#pragma once

#include "customers/customer_shell.h"

namespace zara {

class ProviderScope;

// The shell's side of the customer feature: calls go through the outgoing-call procedure of the
// registered call paths, social conversations open through the shell's CoreController, the
// address lists come from its AddressItemsBloc in scope.
class CustomerShellBridge final : public customers::CustomerShell
{
public:
    explicit CustomerShellBridge(ProviderScope &scope);

    void placeCall(QWidget *context, const QString &number, const QString &name) override;
    QCoro::Task<> openSocialChat(QWidget *context, int conversationId) override;
    void loadAddressItems() override;
    void retryFailedAddressItems() override;
    void clearAddressChoices() override;
    void loadDistricts(int provinceId) override;
    void loadWards(int districtId) override;
    customers::CustomerAddressLists addressLists() const override;
    QMetaObject::Connection listenAddressLists(
        QObject *context,
        std::function<void(const customers::CustomerAddressLists &)> onChange) override;

private:
    ProviderScope &m_scope;
};

} // namespace zara
