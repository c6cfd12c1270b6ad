#pragma once

#include <QStringList>
#include <qcoro/qcorotask.h>

namespace zara {
class ProviderScope;
class StateStorage;
} // namespace zara

namespace zara::tasks {

// The task package's part of logout: the to-do list, the task option lists and the calendar
// cache already made below scope go back to their start states, and the task entries of storage
// are deleted. Completes when the storage holds none.
class TasksLogout final
{
public:
    static QStringList persistedKeys();
    static QCoro::Task<> resetAtLogout(ProviderScope &scope, StateStorage *storage);
};

} // namespace zara::tasks
