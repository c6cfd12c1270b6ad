#include "core/startup/launch_links.h"

#include "platform/service_locator.h"
#include "platform/sip/dial_port.h"

#include <QDebug>
#include <QUrl>

namespace zara {

namespace {
bool launchLinkIsSip(const QString &link)
{
    return link.startsWith(QLatin1String("sip:"), Qt::CaseInsensitive);
}
} // namespace

std::optional<QString> LaunchLinks::dialableNumber(const QString &link)
{
    if (!launchLinkIsSip(link))
        return std::nullopt;
    QString rest = link.mid(4);
    if (rest.startsWith(QLatin1String("//")))
        rest = rest.mid(2);
    const QString decoded = QUrl::fromPercentEncoding(rest.toUtf8());
    QString number;
    for (const QChar c : decoded) {
        if (c.isDigit() && c.unicode() < 128) {
            number += c;
        } else if (c == QLatin1Char('+') || c == QLatin1Char('*') || c == QLatin1Char('#')) {
            number += c;
        } else if (c == QLatin1Char(' ') || c == QLatin1Char('-') || c == QLatin1Char('.') ||
                   c == QLatin1Char('(') || c == QLatin1Char(')')) {
            continue;
        } else {
            qWarning().noquote() << "Launch link refused: it holds more than a number";
            return std::nullopt;
        }
    }
    if (number.isEmpty() || number.size() > MaxNumberLength) {
        qWarning().noquote() << "Launch link refused: no number of a dialable length";
        return std::nullopt;
    }
    return number;
}

QStringList LaunchLinks::fromArguments(const QStringList &arguments)
{
    QStringList links;
    for (const QString &argument : arguments) {
        if (launchLinkIsSip(argument))
            links << argument;
    }
    return links;
}

bool LaunchLinks::handle(const QString &link)
{
    const auto number = dialableNumber(link);
    if (!number)
        return false;
    qInfo().noquote() << QStringLiteral("Số điện thoại: ") + *number;
    auto &locator = ServiceLocator::instance();
    if (!locator.isRegistered<DialPort>())
        return false;
    locator.get<DialPort>()->dial(*number);
    return true;
}

} // namespace zara
