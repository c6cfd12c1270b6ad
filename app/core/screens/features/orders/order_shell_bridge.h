#pragma once

#include "orders/order_shell.h"

namespace zara {

// The shell's side of the order screens: a user's profile opens through the shell's
// CoreController (its "user_detail" page).
class OrderShellBridge final : public orders::OrderShell
{
public:
    void viewUserDetail(QWidget *context, const User &user) override;
};

} // namespace zara
