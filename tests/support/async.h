#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <exception>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

namespace zara::test {

namespace detail {

// QCoro's waitFor never returns when the task throws; run the task inside a coroutine that
// keeps the outcome instead, and wait for that one.
template <typename T>
QCoro::Task<> capture(QCoro::Task<T> task, std::optional<T> &value, std::exception_ptr &error)
{
    try {
        value.emplace(co_await std::move(task));
    } catch (...) {
        error = std::current_exception();
    }
}

inline QCoro::Task<> captureVoid(QCoro::Task<> task, std::exception_ptr &error)
{
    try {
        co_await std::move(task);
    } catch (...) {
        error = std::current_exception();
    }
}

} // namespace detail

// Runs the event loop until the task completes and returns its result (or rethrows).
template <typename T> T await(QCoro::Task<T> task)
{
    std::exception_ptr error;
    if constexpr (std::is_void_v<T>) {
        QCoro::waitFor(detail::captureVoid(std::move(task), error));
        if (error)
            std::rethrow_exception(error);
    } else {
        std::optional<T> value;
        QCoro::waitFor(detail::capture(std::move(task), value, error));
        if (error)
            std::rethrow_exception(error);
        return std::move(*value);
    }
}

// How long a test waits by default for something that should happen: it returns as soon as it
// does, so the bound only matters on failure, and it is wide because CI machines can be busy.
inline constexpr int kDefaultWaitMs = 20000;

// Runs the event loop until pred() holds or the time runs out; answers pred().
inline bool waitUntil(const std::function<bool()> &pred, int timeoutMs = kDefaultWaitMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!pred()) {
        if (deadline.hasExpired())
            return pred();
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
    }
    return true;
}

// Lets queued events run for a short while (for checks that something does NOT happen). On a
// busy machine one pass can outlast the whole while, so a few passes always run: events that
// post further events (a layout asking its parent's layout) are followed through.
inline void spin(int ms = 20)
{
    constexpr int kLeastPasses = 10;
    QDeadlineTimer deadline(ms);
    for (int pass = 0; pass < kLeastPasses || !deadline.hasExpired(); ++pass)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

} // namespace zara::test
