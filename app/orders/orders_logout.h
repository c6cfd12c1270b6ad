#pragma once

#include <QStringList>
#include <qcoro/qcorotask.h>

namespace zara {
class ProviderScope;
class StateStorage;
} // namespace zara

namespace zara::orders {

// The order package's part of logout: its state machines already made below scope go back to
// their start state, and their stored entries are deleted (the box file rewritten without them).
// Each completes when the file holds none. The carts stay: they are kept per user and server.
class OrdersLogout final
{
public:
    // The order list, its form's option lists, the purchase-history search and the clinic order
    // list.
    static QStringList persistedKeys();
    static QCoro::Task<> resetAtLogout(ProviderScope &scope, StateStorage *storage);

    // The product catalogue.
    static QStringList productKeys();
    static QCoro::Task<> resetProductsAtLogout(ProviderScope &scope, StateStorage *storage);
};

} // namespace zara::orders
