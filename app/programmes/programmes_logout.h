#pragma once

#include <QStringList>
#include <qcoro/qcorotask.h>

namespace zara {
class ProviderScope;
class StateStorage;
} // namespace zara

namespace zara::programmes {

// The gift package's part of logout: the campaign lists, the store list and the chosen
// quantities made below scope go back to their start states, and the stored campaign lists are
// deleted.
class ProgrammesLogout final
{
public:
    static QStringList persistedKeys();
    static QCoro::Task<> resetAtLogout(ProviderScope &scope, StateStorage *storage);
};

} // namespace zara::programmes
