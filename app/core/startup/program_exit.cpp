/*
 * Ends the program in a fixed order: SIP shutdown with a bounded wait, the flush of the stored
 * state, the closing of the boxes, then the end of the event loop. A slow shutdown or a failed
 * flush is logged and the later steps still run. The waiting is done with timers, so run() needs a
 * running event loop.
 */
#include "core/startup/program_exit.h"

#include "core/controllers/sip_paths.h"
#include "data/local/persisted_state_storage.h"
#include "platform/guarded_zone.h"
#include "platform/service_locator.h"
#include "platform/state_storage.h"
#include "platform/store/box_store.h"

#include <QCoreApplication>
#include <QDebug>
#include <QElapsedTimer>
#include <chrono>
#include <memory>
#include <qcoro/qcorotimer.h>

namespace zara {

QCoro::Task<> ProgramExit::run()
{
    auto &locator = ServiceLocator::instance();
    if (locator.isRegistered<SipPaths>()) {
        auto paths = locator.get<SipPaths>();
        // Shared by both sides because the wait below may give up first; a shutdown that ends
        // later still has a valid flag to set.
        auto done = std::make_shared<bool>(false);
        spawn(
            [paths, done]() -> QCoro::Task<> {
                auto stopped = paths->shutdown();
                co_await stopped;
                *done = true;
            },
            QStringLiteral("SIP shutdown at exit"));
        QElapsedTimer waited;
        waited.start();
        // Each 20 ms pause gives the event loop back, so the shutdown can proceed. If the shutdown
        // throws, the flag stays false and the wait lasts its full 1000 ms.
        while (!*done && waited.elapsed() < UnregisterWaitMs)
            co_await QCoro::sleepFor(std::chrono::milliseconds(20));
        if (!*done)
            qWarning().noquote() << "Exit: SIP unregistration did not finish in time";
    }
    // The state machines' stored state, then every other box.
    if (auto *persisted = dynamic_cast<PersistedStateStorage *>(StateStorage::global())) {
        try {
            auto flushed = persisted->flush();
            co_await flushed;
        } catch (const std::exception &error) {
            qWarning().noquote() << "Exit: the stored state could not be written:" << error.what();
        }
    }
    BoxStore::global().closeAll();
    QCoreApplication::exit(0);
}

void ProgramExit::start()
{
    spawn(
        []() -> QCoro::Task<> {
            auto steps = run();
            co_await steps;
        },
        QStringLiteral("exit"));
}

} // namespace zara
