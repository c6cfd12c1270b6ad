#pragma once

#include <QStringList>
#include <qcoro/qcorotask.h>

namespace zara {
class ProviderScope;
class StateStorage;
} // namespace zara

namespace zara::programmes {

// The programmes package's part of logout: the campaign lists, the store list, the chosen
// quantities and the attendance and contract lists made below scope go back to their start
// states, and the stored lists are deleted.
class ProgrammesLogout final
{
public:
    static QStringList persistedKeys();
    static QCoro::Task<> resetAtLogout(ProviderScope &scope, StateStorage *storage);
};

} // namespace zara::programmes
