#pragma once

#include <QStringList>
#include <qcoro/qcorotask.h>

namespace zara {

class StateStorage;

// At logout, once the resets queued on the state machines have run (one turn of the event loop
// later): deletes the entries of keys from storage and, for the box-backed storage, rewrites its
// file without them. Completes when the file holds none of them; a null storage does nothing.
QCoro::Task<> forgetPersistedStates(StateStorage *storage, QStringList keys);

} // namespace zara
