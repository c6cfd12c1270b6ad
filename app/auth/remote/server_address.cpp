/*
 * Decides whether an address is well formed and whether a URL points at the session's server,
 * comparing scheme, host and port.
 */
#include "auth/remote/server_address.h"

#include "data/common/api_base_url.h"

namespace zara {

bool isPlainHostAndPort(const QString &text)
{
    return ApiBaseUrl::isServerAddress(text);
}

bool sameHostAndPort(const QUrl &a, const QUrl &b)
{
    // A missing port counts as 443, so Host equals host:443 but not host:8443.
    return a.host().compare(b.host(), Qt::CaseInsensitive) == 0 && a.port(443) == b.port(443);
}

bool isSessionServer(const QUrl &url, const std::optional<QString> &server)
{
    if (!server || !isPlainHostAndPort(*server) || url.scheme() != QLatin1String("https"))
        return false;
    const QUrl base(ApiBaseUrl::forServer(*server), QUrl::StrictMode);
    if (!base.isValid() || base.host().isEmpty())
        return false;
    return sameHostAndPort(url, base);
}

} // namespace zara
