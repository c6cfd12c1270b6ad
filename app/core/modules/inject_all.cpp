/*
 * Starts all registrations, then waits for them, with one shared slot collecting the earliest
 * failure.
 */
#include "core/modules/inject_all.h"

#include "platform/module/base_module.h"

#include <exception>

namespace zara {

namespace {

QCoro::Task<> runInjection(std::shared_ptr<BaseModule> module,
                           std::shared_ptr<std::exception_ptr> firstFailure)
{
    try {
        co_await module->inject();
    } catch (...) {
        // Only an empty slot is filled: if the third module fails before the first, the third's
        // exception is kept.
        if (!*firstFailure)
            *firstFailure = std::current_exception();
    }
}

} // namespace

QCoro::Task<> injectAll(std::vector<std::shared_ptr<BaseModule>> modules)
{
    auto firstFailure = std::make_shared<std::exception_ptr>();
    std::vector<QCoro::Task<>> running;
    running.reserve(modules.size());
    for (const auto &module : modules)
        running.push_back(runInjection(module, firstFailure));
    // Wrapped tasks store their exceptions instead of throwing, so this loop reaches every task.
    for (auto &task : running)
        co_await std::move(task);
    if (*firstFailure)
        std::rethrow_exception(*firstFailure);
}

} // namespace zara
