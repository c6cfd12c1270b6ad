/*
 * Turns thrown values and plain error texts into log records. handle() classifies a thrown value
 * first, handleText() skips that step, and both end in file(). There the texts are redacted, the
 * record is stamped with the clock, printed, and then given to the observer method for its kind.
 * Printing does not depend on an observer being set.
 */
#include "core/logging/structured_logger.h"

#include "core/logging/log_observer.h"
#include "platform/secret_redactor.h"

#include <QDebug>
#include <any>
#include <functional>
#include <new>
#include <optional>
#include <stdexcept>
#include <typeinfo>
#include <variant>

namespace zara {

LogObserver::~LogObserver() = default;

// An empty clock is replaced by the current time, so file() can call m_clock without a check. A
// caller can pass a fixed clock to get predictable record times.
StructuredLogger::StructuredLogger(std::shared_ptr<LogObserver> observer, Clock clock)
    : m_observer(std::move(observer))
    , m_clock(clock ? std::move(clock) : Clock([] { return QTime::currentTime(); }))
{
}

// Rethrows the error to let the catch clauses sort it by type. Their order matters: the specific
// standard types must precede std::exception, which would otherwise take them all and file them as
// Exception. For example, std::invalid_argument is a logic_error and gives Error,
// std::runtime_error gives Exception, and a thrown int 42 keeps the initial Log with the text
// "42".
LogRecord::Kind StructuredLogger::classify(std::exception_ptr error, QString *text)
{
    QString found;
    LogRecord::Kind kind = LogRecord::Kind::Log;
    try {
        // Rethrowing a null exception_ptr is undefined, so a missing error is replaced by a
        // logic_error and filed as Error.
        if (!error)
            throw std::logic_error("no error given");
        std::rethrow_exception(error);
    } catch (const std::logic_error &e) {
        // Faults of the program itself, like a broken precondition.
        kind = LogRecord::Kind::Error;
        found = QString::fromUtf8(e.what());
    } catch (const std::bad_alloc &e) {
        kind = LogRecord::Kind::Error;
        found = QString::fromUtf8(e.what());
    } catch (const std::bad_cast &e) {
        kind = LogRecord::Kind::Error;
        found = QString::fromUtf8(e.what());
    } catch (const std::bad_variant_access &e) {
        kind = LogRecord::Kind::Error;
        found = QString::fromUtf8(e.what());
    } catch (const std::bad_optional_access &e) {
        kind = LogRecord::Kind::Error;
        found = QString::fromUtf8(e.what());
    } catch (const std::bad_function_call &e) {
        kind = LogRecord::Kind::Error;
        found = QString::fromUtf8(e.what());
    } catch (const std::exception &e) {
        kind = LogRecord::Kind::Exception;
        found = QString::fromUtf8(e.what());
    } catch (const QString &value) {
        found = value;
    } catch (const std::string &value) {
        found = QString::fromStdString(value);
    } catch (const char *value) {
        found = QString::fromUtf8(value);
    } catch (int value) {
        found = QString::number(value);
    } catch (double value) {
        found = QString::number(value);
    } catch (...) {
        // Reached for a type not listed above, whose content cannot be read; the kind stays Log.
        found = QStringLiteral("unknown thrown value");
    }
    // The text is optional: a null pointer asks for the kind alone.
    if (text)
        *text = found;
    return kind;
}

void StructuredLogger::handle(std::exception_ptr error, const QString &message,
                              const QString &stackTrace)
{
    QString text;
    const LogRecord::Kind kind = classify(error, &text);
    file(kind, text, message, stackTrace);
}

void StructuredLogger::handleText(const QString &errorText, const QString &message,
                                  const QString &stackTrace)
{
    // There is no thrown value to classify here, so the kind is fixed as Exception.
    file(LogRecord::Kind::Exception, errorText, message, stackTrace);
}

void StructuredLogger::file(LogRecord::Kind kind, const QString &errorText, const QString &message,
                            const QString &stackTrace)
{
    LogRecord record;
    record.kind = kind;
    // A plain entry is keyed "error" as well: it came in through the error handling.
    record.title =
        kind == LogRecord::Kind::Exception ? QStringLiteral("exception") : QStringLiteral("error");
    // Redacted before the record is printed or handed on, so the console and the observer get the
    // same masked texts.
    record.message = redactSecrets(message);
    record.errorText = redactSecrets(errorText);
    record.stackTrace = redactSecrets(stackTrace);
    record.time = m_clock();

    if (kind == LogRecord::Kind::Log)
        qInfo().noquote() << record.text();
    else
        qWarning().noquote() << record.text();

    if (!m_observer)
        return;
    // The kind decides, not the title: a plain entry is titled "error" but goes to onLog().
    switch (kind) {
    case LogRecord::Kind::Error:
        m_observer->onError(record);
        break;
    case LogRecord::Kind::Exception:
        m_observer->onException(record);
        break;
    case LogRecord::Kind::Log:
        m_observer->onLog(record);
        break;
    }
}

} // namespace zara
