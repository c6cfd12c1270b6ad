/*
 * Turns a record into its severity name and its printable text, both computed from the fields on
 * each call.
 */
#include "core/logging/log_record.h"

namespace zara {

QString LogRecord::severity() const
{
    switch (kind) {
    case Kind::Error:
        return QStringLiteral("error");
    case Kind::Exception:
        return QStringLiteral("exception");
    case Kind::Log:
        break;
    }
    return {};
}

QString LogRecord::text() const
{
    // Minutes and seconds are padded to two digits, hours and milliseconds are not: 09:05:07.042
    // becomes "9:05:07 42ms".
    const QString clock = QStringLiteral("%1:%2:%3 %4ms")
                              .arg(time.hour())
                              .arg(time.minute(), 2, 10, QLatin1Char('0'))
                              .arg(time.second(), 2, 10, QLatin1Char('0'))
                              .arg(time.msec());
    // Joined with + rather than arg(), so a "%1" inside a message stays as it is.
    QString result = QLatin1Char('[') + title + QStringLiteral("] | ") + clock +
                     QStringLiteral(" | ") + message + QLatin1Char('\n') + errorText;
    if (!stackTrace.isEmpty())
        result += QStringLiteral("\nStackTrace: ") + stackTrace + QLatin1Char('}');
    return result;
}

} // namespace zara
