#include "platform/guarded_zone.h"

#include "platform/secret_redactor.h"

#include <QDebug>

namespace zara {

namespace {

GuardedZone::Reporter &currentReporter()
{
    static GuardedZone::Reporter reporter;
    return reporter;
}

QCoro::Task<> runGuarded(std::function<QCoro::Task<>()> work, QString where)
{
    try {
        co_await work();
    } catch (...) {
        GuardedZone::report(std::current_exception(), where);
    }
}

} // namespace

void GuardedZone::setReporter(Reporter reporter)
{
    currentReporter() = std::move(reporter);
}

QString GuardedZone::describe(std::exception_ptr error)
{
    if (!error)
        return QStringLiteral("unknown error");
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("non-standard exception");
    }
}

void GuardedZone::report(std::exception_ptr error, const QString &where)
{
    const QString text = describe(error);
    auto &reporter = currentReporter();
    if (reporter) {
        try {
            reporter(error, text, where);
            return;
        } catch (...) {
            // A failing reporter must not take the program down; fall back to the console.
        }
    }
    qCritical().noquote() << redactSecrets(QStringLiteral("Uncaught app exception ") +
                                           (where.isEmpty() ? QString() : where + u' ') + text);
}

void spawn(std::function<QCoro::Task<>()> work, QString where)
{
    // The task runs eagerly to its first suspension and then on its own; runGuarded keeps
    // its arguments in the coroutine frame.
    runGuarded(std::move(work), std::move(where));
}

} // namespace zara
