#include "data/common/api_base_url.h"

#include "data/common/invalid_server_address.h"
#include "data/common/no_server_address.h"

#include <QRegularExpression>
#include <QUrl>
#include <algorithm>

namespace zara {

namespace {

// A label that a URL parser may read as part of a numeric IPv4 form (decimal, octal or hex).
bool isNumericLabel(const QString &label)
{
    static const QRegularExpression numeric(
        QRegularExpression::anchoredPattern(QStringLiteral("(?:0[xX][0-9A-Fa-f]*|[0-9]+)")));
    return numeric.match(label).hasMatch();
}

// Only the dotted form of four decimal octets without leading zeros is taken as an address;
// every other all-numeric host is refused.
bool isDottedQuad(const QStringList &labels)
{
    if (labels.size() != 4)
        return false;
    for (const QString &label : labels) {
        if (label.isEmpty() || label.size() > 3 ||
            (label.size() > 1 && label.startsWith(QLatin1Char('0'))))
            return false;
        bool ok = false;
        const int value = label.toInt(&ok);
        if (!ok || value < 0 || value > 255)
            return false;
    }
    return true;
}

} // namespace

ApiBaseUrl::ApiBaseUrl(ServerAddressSource serverAddress)
    : m_serverAddress(std::move(serverAddress))
{
}

bool ApiBaseUrl::isServerAddress(const QString &text)
{
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(QStringLiteral(
        "([A-Za-z0-9](?:[A-Za-z0-9-]*[A-Za-z0-9])?(?:\\.[A-Za-z0-9](?:[A-Za-z0-9-]*[A-Za-z0-9])?)*)"
        "(?::([0-9]{1,5}))?")));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return false;
    if (match.hasCaptured(2)) {
        const int port = match.captured(2).toInt();
        if (port < 1 || port > 65535)
            return false;
    }
    const QString host = match.captured(1);
    const QStringList labels = host.split(QLatin1Char('.'));
    if (std::all_of(labels.begin(), labels.end(), isNumericLabel) && !isDottedQuad(labels))
        return false;
    // The parser that sends the request must see the same host and nothing else.
    const QUrl url(QStringLiteral("https://") + text + QLatin1Char('/'), QUrl::StrictMode);
    return url.isValid() && url.userInfo().isEmpty() && url.path() == QLatin1String("/") &&
           url.host().compare(host, Qt::CaseInsensitive) == 0;
}

QString ApiBaseUrl::current() const
{
    const std::optional<QString> address = m_serverAddress ? m_serverAddress() : std::nullopt;
    if (!address || address->trimmed().isEmpty())
        throw NoServerAddress();
    return forServer(*address);
}

QString ApiBaseUrl::forServer(const QString &server)
{
    if (!isServerAddress(server))
        throw InvalidServerAddress();
    return QStringLiteral("https://") + server + QLatin1Char('/') + QLatin1String(apiVersion);
}

} // namespace zara
