#pragma once

#include <QStringList>
#include <qcoro/qcorotask.h>

namespace zara {
class ProviderScope;
class StateStorage;
} // namespace zara

namespace zara::customers {

// The customer package's part of logout: every customer state machine already made below scope
// goes back to its start state, and the customer entries of storage are deleted (the box file
// rewritten without them). Completes when the file holds none.
class CustomersLogout final
{
public:
    // The keys under which the customer state machines keep their state.
    static QStringList persistedKeys();
    static QCoro::Task<> resetAtLogout(ProviderScope &scope, StateStorage *storage);
};

} // namespace zara::customers
