/*
 * Cuts the number and the display name out of a SIP contact by searching for delimiters, without
 * checking its syntax.
 */
#include "calling/native/string_util.h"

namespace zara::calling {

QString StringUtil::minifySipContact(const QString &contact)
{
    QString text = contact.trimmed();
    const qsizetype at = text.indexOf(QLatin1Char('@'));
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    // In "sip:+84912345678@host" the colon is at 3 and the "@" at 16, so 12 characters from 4 are
    // kept; the loop then drops the "+".
    if (at >= 0 && colon >= 0 && colon < at)
        text = text.mid(colon + 1, at - colon - 1);
    QString number;
    for (const QChar c : text) {
        if (c != QLatin1Char('(') && c != QLatin1Char(')') && c != QLatin1Char(' ') &&
            c != QLatin1Char('-') && c != QLatin1Char('+') && c != QLatin1Char(','))
            number += c;
    }
    return number;
}

QString StringUtil::getNameSipContact(const QString &contact)
{
    const qsizetype first = contact.indexOf(QLatin1Char('"'));
    const qsizetype last = contact.lastIndexOf(QLatin1Char('"'));
    // A single quote mark makes both positions equal and counts as no name.
    if (first < 0 || last <= first)
        return {};
    return contact.mid(first + 1, last - first - 1);
}

} // namespace zara::calling
