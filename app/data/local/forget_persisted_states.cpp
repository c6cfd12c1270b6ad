/*
 * Waits for queued work, removes the given entries, then has a box-backed storage compact its
 * file. Waiting comes first because a state write still queued could otherwise bring a removed
 * entry back.
 */
#include "data/local/forget_persisted_states.h"

#include "data/local/persisted_state_storage.h"

#include <QTimer>
#include <coroutine>

namespace zara {

namespace {

// Resumes after what was queued on the event loop before it.
struct AfterQueuedEvents
{
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle) const
    {
        QTimer::singleShot(0, [handle] { handle.resume(); });
    }
    void await_resume() const noexcept {}
};

} // namespace

// The keys are passed by value because they are read after the coroutine has suspended; a non-null
// storage must stay alive until it completes.
QCoro::Task<> forgetPersistedStates(StateStorage *storage, QStringList keys)
{
    const AfterQueuedEvents nextTurn;
    co_await nextTurn;
    if (!storage)
        co_return;
    for (const QString &key : keys)
        storage->remove(key);
    if (auto *persisted = dynamic_cast<PersistedStateStorage *>(storage)) {
        auto purge = persisted->purge();
        co_await purge;
    }
}

} // namespace zara
