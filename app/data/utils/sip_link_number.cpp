#include "data/utils/sip_link_number.h"

#include <QDebug>
#include <QUrl>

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
    const QString decoded = QUrl::fromPercentEncoding(rest.toUtf8());
    QString number;
    for (const QChar c : decoded) {
        if (c.isDigit() && c.unicode() < 128) {
            number += c;
        } else if ((c == QLatin1Char('+') && number.isEmpty()) || c == QLatin1Char('*') ||
                   c == QLatin1Char('#')) {
            number += c;
        } else if (c == QLatin1Char(' ') || c == QLatin1Char('-') || c == QLatin1Char('.') ||
                   c == QLatin1Char('(') || c == QLatin1Char(')')) {
            continue;
        } else {
            qWarning().noquote() << "Launch link refused: it holds more than a number";
            return std::nullopt;
        }
    }
    if (number.isEmpty() || number.size() > MaxLength) {
        qWarning().noquote() << "Launch link refused: no number of a dialable length";
        return std::nullopt;
    }
    return number;
}

} // namespace zara
