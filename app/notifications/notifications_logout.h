#pragma once

#include <QStringList>
#include <qcoro/qcorotask.h>

namespace zara {
class ProviderScope;
class StateStorage;
} // namespace zara

namespace zara::notifications {

// The notification centre's part of logout: the machine named (one of the four list machines,
// the statistics going with the centre's list) returns to its start state and its stored entry
// is deleted, so no notification of the last user is left.
class NotificationsLogout final
{
public:
    // The machines reset at logout, in their order; the statistics come with the first.
    static QStringList listMachines();
    static QStringList persistedKeys();
    static QCoro::Task<> resetAtLogout(const QString &machine, ProviderScope &scope,
                                       StateStorage *storage);
};

} // namespace zara::notifications
