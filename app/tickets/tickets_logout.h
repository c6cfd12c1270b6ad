#pragma once

#include <QStringList>
#include <qcoro/qcorotask.h>

namespace zara {
class ProviderScope;
class StateStorage;
} // namespace zara

namespace zara::tickets {

// The ticket package's part of logout: every ticket state machine already made below scope goes
// back to its start state, and the ticket entries of storage are deleted (the box file rewritten
// without them). Completes when the file holds none.
class TicketsLogout final
{
public:
    // The keys under which the ticket state machines may keep their state.
    static QStringList persistedKeys();
    static QCoro::Task<> resetAtLogout(ProviderScope &scope, StateStorage *storage);
};

} // namespace zara::tickets
