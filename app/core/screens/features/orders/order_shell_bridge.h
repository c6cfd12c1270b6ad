#pragma once

#include "orders/order_shell.h"

#include <QPointer>

namespace zara {

class App;

// The shell's side of the order screens: a user's profile opens through the shell's
// CoreController (its "user_detail" page); the spa stores and the customer look-up are those of
// the feature state machines around the screen.
class OrderShellBridge final : public orders::OrderShell
{
public:
    explicit OrderShellBridge(App *app = nullptr);

    void viewUserDetail(QWidget *context, const User &user) override;
    void fetchSpaStores(QWidget *context) override;
    void searchCustomerByPhone(QWidget *context, const QString &phone) override;
    void
    followCustomerLookup(QWidget *context, QObject *receiver,
                         std::function<void(const orders::CustomerLookupStep &)> onStep) override;

private:
    QPointer<App> m_app;
};

} // namespace zara
