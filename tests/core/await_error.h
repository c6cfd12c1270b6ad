#pragma once

#include "support/async.h"

#include <exception>
#include <qcoro/qcorotask.h>

namespace zara::test {

// Runs the event loop until task ends and returns what it threw (null when it completed).
// (Waiting with QCoro::waitFor would never return for a task that throws.)
inline std::exception_ptr awaitError(QCoro::Task<> task, int timeoutMs = 10000)
{
    std::exception_ptr error;
    bool done = false;
    auto run = [](QCoro::Task<> inner, std::exception_ptr &error, bool &done) -> QCoro::Task<> {
        try {
            co_await std::move(inner);
        } catch (...) {
            error = std::current_exception();
        }
        done = true;
    };
    auto running = run(std::move(task), error, done);
    if (!waitUntil([&] { return done; }, timeoutMs))
        return std::make_exception_ptr(std::runtime_error("task did not end in time"));
    return error;
}

// The message of what task threw; empty when it completed.
inline std::string awaitErrorMessage(QCoro::Task<> task)
{
    const std::exception_ptr error = awaitError(std::move(task));
    if (!error)
        return {};
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        return e.what();
    } catch (...) {
        return "non-standard exception";
    }
}

} // namespace zara::test
