#pragma once

#include <QString>
#include <QTime>

namespace zara {

// One record of the structured logger: what was thrown, filed by kind, with the message the
// logging code gave and where it came from.
struct LogRecord
{
    // Error: a programming fault; Exception: a failure of an operation; Log: any other thrown
    // value, kept as a plain entry.
    enum class Kind { Error, Exception, Log };

    Kind kind = Kind::Exception;
    QString title;
    QString message;
    QString errorText;
    QString stackTrace;
    QTime time;

    // "error", "exception", or empty for a plain entry.
    QString severity() const;
    // "[title] | H:mm:ss Nms | message", a line break and the error's text, then (when a trace is
    // present) a line break, "StackTrace: ", the trace and "}".
    QString text() const;
};

} // namespace zara
