#include "auth/remote/server_address.h"

#include "data/common/api_base_url.h"

#include <QRegularExpression>

namespace zara {

bool isPlainHostAndPort(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral(
        "^[A-Za-z0-9](?:[A-Za-z0-9-]*[A-Za-z0-9])?(?:\\.[A-Za-z0-9](?:[A-Za-z0-9-]*[A-Za-z0-9])?)*"
        "(?::([0-9]{1,5}))?$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return false;
    if (match.hasCaptured(1)) {
        const int port = match.captured(1).toInt();
        return port >= 1 && port <= 65535;
    }
    return true;
}

bool sameHostAndPort(const QUrl &a, const QUrl &b)
{
    return a.host().compare(b.host(), Qt::CaseInsensitive) == 0 && a.port(443) == b.port(443);
}

bool isSessionServer(const QUrl &url, const std::optional<QString> &server)
{
    if (!server || server->trimmed().isEmpty() || url.scheme() != QLatin1String("https"))
        return false;
    const QUrl base(ApiBaseUrl::forServer(*server), QUrl::StrictMode);
    if (!base.isValid() || base.host().isEmpty())
        return false;
    return sameHostAndPort(url, base);
}

} // namespace zara
