#include "chatting/phone/chat_phone_mask.h"

#include <limits>

namespace zara::chatting {

namespace {

// |v| in 0..limit; the most negative value has no magnitude of its own and takes the limit.
qsizetype keptCount(qint64 v, qsizetype limit)
{
    if (v == std::numeric_limits<qint64>::min())
        return limit;
    return qsizetype(qBound<qint64>(0, v < 0 ? -v : v, limit));
}

} // namespace

QString ChatPhoneMask::maskString(const QString &text, qint64 prefix, qint64 suffix)
{
    const qsizetype n = text.size();
    const qsizetype a = qsizetype(qBound<qint64>(0, prefix, n));
    const qsizetype b = keptCount(suffix, n);
    if (a + b >= n)
        return QString(n, QLatin1Char('*'));
    return text.left(a) + QString(n - a - b, QLatin1Char('*')) + text.right(b);
}

QString ChatPhoneMask::getHiddenPhone(const QString &phone, qint64 prefix, qint64 suffix)
{
    const qsizetype n = phone.size();
    const qsizetype head = qsizetype(qBound<qint64>(0, prefix, n));
    // The tail never reaches back into the kept head.
    const qsizetype tail = qMin(keptCount(suffix, n), n - head);
    return phone.left(head) + QStringLiteral("****") + phone.right(tail);
}

} // namespace zara::chatting
