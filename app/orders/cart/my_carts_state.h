#pragma once

#include "orders/cart/cart.h"

#include <QList>
#include <QPair>
#include <QString>
#include <optional>
#include <variant>

namespace zara::orders {

// Every user's cart lines, by cart key ("<userId>&<server>"), keys in the order they were first
// added and each user's lines newest first.
using CartMap = QList<QPair<QString, QList<Cart>>>;

// The cart key of a user on a server: the id in decimal digits, "&" and the saved address.
QString cartKey(int userId, const QString &server);

struct MyCartsInitial
{
    CartMap carts;
    friend bool operator==(const MyCartsInitial &, const MyCartsInitial &) = default;
};
// After a save (with the line exactly as the save carried it, so that the picker knows its own
// answer), a refused save and a replacement (without), and when the carts were restored.
struct MyCartsLoaded
{
    CartMap carts;
    std::optional<Cart> cart;
    friend bool operator==(const MyCartsLoaded &, const MyCartsLoaded &) = default;
};
struct MyCartUpdated
{
    CartMap carts;
    friend bool operator==(const MyCartUpdated &, const MyCartUpdated &) = default;
};
struct MyCartRemoved
{
    CartMap carts;
    friend bool operator==(const MyCartRemoved &, const MyCartRemoved &) = default;
};
// A save refused: the merged quantity would pass the product's limit. Nothing changed.
struct MyCartReachMaxError
{
    CartMap carts;
    friend bool operator==(const MyCartReachMaxError &, const MyCartReachMaxError &) = default;
};

using MyCartsState =
    std::variant<MyCartsInitial, MyCartsLoaded, MyCartUpdated, MyCartRemoved, MyCartReachMaxError>;

inline const CartMap &cartsOf(const MyCartsState &state)
{
    return std::visit([](const auto &s) -> const CartMap & { return s.carts; }, state);
}

// The lines under key, none when the map has no entry for it.
const QList<Cart> *linesOf(const CartMap &carts, const QString &key);

// Adds a line to the user's cart, or merges it into the line of the same product.
struct SaveCartEvent
{
    int userId = -1;
    Cart cart;
};
// Replaces the user's lines (after an edit in the cart sheet); never creates the user's entry.
struct UpdateCartsEvent
{
    int userId = -1;
    QList<Cart> carts;
};
// Removes every line of these products from the user's cart (they went into an order).
struct RemoveMyCartsEvent
{
    int userId = -1;
    QList<int> productIds;
};
using MyCartsEvent = std::variant<SaveCartEvent, UpdateCartsEvent, RemoveMyCartsEvent>;

} // namespace zara::orders
