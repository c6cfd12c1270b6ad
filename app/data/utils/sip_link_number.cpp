/*
 * Reduces a link or typed text to the characters a phone can dial, or to nothing. A link loses its
 * scheme and percent-encoding first and then passes through the same filter as typed text, so both
 * obey one set of rules.
 */
#include "data/utils/sip_link_number.h"

#include <QDebug>
#include <QUrl>
#include <algorithm>

namespace zara {

bool SipLinkNumber::isSip(const QString &link)
{
    return link.startsWith(QLatin1String("sip:"), Qt::CaseInsensitive);
}

std::optional<QString> SipLinkNumber::read(const QString &link)
{
    if (!isSip(link))
        return std::nullopt;
    QString rest = link.mid(4);
    if (rest.startsWith(QLatin1String("//")))
        rest = rest.mid(2);
    // Decoding comes before the filter, so "sip:%2B84-90" is filtered as "+84-90" and gives
    // "+8490".
    const QString decoded = QUrl::fromPercentEncoding(rest.toUtf8());
    std::optional<QString> number = dialable(decoded);
    if (!number)
        qWarning().noquote() << "Launch link refused: it is no number of a dialable length";
    return number;
}

std::optional<QString> SipLinkNumber::dialable(const QString &text)
{
    static const QString separators = QStringLiteral(" \t-.()[]");
    QString number;
    for (const QChar c : text) {
        // QChar::isDigit also accepts digits of other scripts; the bound leaves only ASCII ones.
        if (c.isDigit() && c.unicode() < 128) {
            number += c;
        } else if ((c == QLatin1Char('+') && number.isEmpty()) || c == QLatin1Char('*') ||
                   c == QLatin1Char('#')) {
            number += c;
        } else if (separators.contains(c)) {
            continue;
        } else {
            return std::nullopt;
        }
    }
    // Signs alone ("+", "*", "#") are no number.
    const bool hasDigit =
        std::any_of(number.begin(), number.end(), [](QChar c) { return c.isDigit(); });
    if (!hasDigit || number.size() > MaxLength)
        return std::nullopt;
    return number;
}

} // namespace zara
