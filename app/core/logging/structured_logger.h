#pragma once

#include "core/logging/log_record.h"

#include <QString>
#include <exception>
#include <functional>
#include <memory>

namespace zara {

class LogObserver;

// The program's logger for thrown values: it files each one as an error, an exception or a
// plain entry (see LogRecord::Kind), strips credentials from its texts, writes the record to the
// console and hands it to its observer.
class StructuredLogger final
{
public:
    using Clock = std::function<QTime()>;

    explicit StructuredLogger(std::shared_ptr<LogObserver> observer, Clock clock = {});

    // Files what error holds; message is the logging code's headline.
    void handle(std::exception_ptr error, const QString &message = {},
                const QString &stackTrace = {});
    // Files a failure known only by its text, as an exception.
    void handleText(const QString &errorText, const QString &message = {},
                    const QString &stackTrace = {});

    // The kind of record a thrown value becomes, and its text.
    static LogRecord::Kind classify(std::exception_ptr error, QString *text = nullptr);

private:
    void file(LogRecord::Kind kind, const QString &errorText, const QString &message,
              const QString &stackTrace);

    std::shared_ptr<LogObserver> m_observer;
    Clock m_clock;
};

} // namespace zara
