#pragma once

#include <QStringList>
#include <qcoro/qcorotask.h>

namespace zara {
class ProviderScope;
class StateStorage;
} // namespace zara

namespace zara::orders {

// The order package's part of logout: the shared purchase-history search made below scope goes
// back to its start state, and any stored entry of it is deleted.
class OrdersLogout final
{
public:
    static QStringList persistedKeys();
    static QCoro::Task<> resetAtLogout(ProviderScope &scope, StateStorage *storage);
};

} // namespace zara::orders
