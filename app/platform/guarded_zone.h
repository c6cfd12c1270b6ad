#pragma once

#include <QString>
#include <exception>
#include <functional>
#include <qcoro/qcorotask.h>

namespace zara {

// The place where every error that nobody waits for ends: exceptions that escape a detached
// coroutine, a state-machine handler or an event delivered by the event loop. The application
// core installs a reporter that logs them as "Uncaught app exception"; until then they are
// printed, with credentials removed. Nothing escapes silently and the program goes on.
class GuardedZone final
{
public:
    // error: what was thrown (the value handed to report(), wherever report() is called from);
    // text: its description; where: a short origin for the console.
    using Reporter =
        std::function<void(std::exception_ptr error, const QString &text, const QString &where)>;

    static void setReporter(Reporter reporter);
    static void report(std::exception_ptr error, const QString &where = {});

    // The text of an exception: what() for std::exception, a fixed text for anything else.
    static QString describe(std::exception_ptr error);
};

// Runs a coroutine without waiting for it; whatever it throws reaches the guarded zone.
void spawn(std::function<QCoro::Task<>()> work, QString where = {});

} // namespace zara
