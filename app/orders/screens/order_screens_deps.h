#pragma once

#include "auth/models/hide_phone_number_options.h"
#include "auth/models/permissions_checker.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace zara::orders {

class MyCartsBloc;
class OrderBloc;
class OrderItemsBloc;
class OrderListBloc;
class OrderShell;
class ProductBloc;

// What the order screens are made with: the feature's state machines, the shell's port, the
// signed-in user (id, rights, phone masking) and the saved server address as they are at the
// moment of asking, and the language of their texts.
struct OrderScreensDeps
{
    std::shared_ptr<OrderBloc> orders;
    std::shared_ptr<OrderItemsBloc> items;
    std::shared_ptr<ProductBloc> products;
    std::shared_ptr<MyCartsBloc> carts;
    std::shared_ptr<OrderListBloc> clinicOrders;
    std::shared_ptr<OrderShell> shell;
    std::function<PermissionsChecker()> permissions;
    std::function<HidePhoneNumberOptions()> masking;
    std::function<int()> userId;
    std::function<std::optional<QString>()> serverAddress;
    bool vietnamese = true;

    bool mayCreateOrder() const { return permissions && permissions().createOrder; }
    int currentUserId() const { return userId ? userId() : -1; }
    // The key of the signed-in user's cart on the saved server, empty without a server.
    QString cartKeyNow() const;
};

} // namespace zara::orders
