#pragma once

#include <QStringList>
#include <qcoro/qcorotask.h>

namespace zara {
class ProviderScope;
class StateStorage;
} // namespace zara

namespace zara::spa {

// The spa package's part of logout: the slot booking list, the staff, the services, the
// statuses and the booking state record made below scope go back to their start states, and
// their stored entries are deleted.
class SpaLogout final
{
public:
    static QStringList persistedKeys();
    static QCoro::Task<> resetAtLogout(ProviderScope &scope, StateStorage *storage);
};

} // namespace zara::spa
