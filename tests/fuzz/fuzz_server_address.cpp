// The server-address checks: no composed URL ever has another host than the address names, user
// info, or a scheme other than https. An address that passes the plain host-and-port check names
// exactly that host and port once composed; whatever the session cache holds, a base URL that
// the composer gives out is https on a plain host and port with the API path and nothing else;
// and the session-server check accepts only URLs on that same host and port.
#include "auth/remote/server_address.h"
#include "data/common/api_base_url.h"
#include "fuzz_check.h"

#include <QString>
#include <QUrl>
#include <cstddef>
#include <cstdint>
#include <exception>

namespace {

QString hostAndPort(const QUrl &url)
{
    return url.port() == -1 ? url.host()
                            : url.host() + QLatin1Char(':') + QString::number(url.port());
}

void checkComposed(const QString &composed, const QString &address)
{
    const QUrl url(composed, QUrl::StrictMode);
    FUZZ_CHECK(url.isValid(), "a composed URL does not parse");
    FUZZ_CHECK(url.scheme() == QLatin1String("https"), "a composed URL is not https");
    FUZZ_CHECK(url.userInfo().isEmpty(), "a composed URL carries user info");
    FUZZ_CHECK(!url.host().isEmpty(), "a composed URL has no host");
    FUZZ_CHECK(url.path() == QLatin1String("/apiv2") && !url.hasQuery() && !url.hasFragment(),
               "a composed URL has more than the API path");
    FUZZ_CHECK(zara::isPlainHostAndPort(hostAndPort(url)), "a composed URL has an odd host");
    // The address as host and port (a port written with leading zeros is still that port).
    QString host = address.trimmed();
    int port = -1;
    const qsizetype colon = host.lastIndexOf(QLatin1Char(':'));
    if (colon >= 0) {
        bool ok = false;
        port = host.mid(colon + 1).toInt(&ok);
        FUZZ_CHECK(ok, "a composed URL from an address whose port is not a number");
        host.truncate(colon);
    }
    FUZZ_CHECK(url.host().compare(host, Qt::CaseInsensitive) == 0 && url.port() == port,
               "a composed URL names another host or port than the address");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString address =
        QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));

    if (zara::isPlainHostAndPort(address))
        checkComposed(zara::ApiBaseUrl::forServer(address), address);

    // The cache may hold anything (an older version, a hand-edited file): what the composer
    // gives out from it must still be safe, or it refuses.
    const zara::ApiBaseUrl base([&] { return std::optional<QString>(address); });
    QString composed;
    bool refused = false;
    try {
        composed = base.current();
    } catch (const std::exception &) {
        refused = true;
    }
    if (!refused)
        checkComposed(composed, address);

    // A credential only goes to the cached server: never to another host, scheme or user.
    for (const char *target : {"https://evil.example/apiv2", "http://", "https://a@", "https://"}) {
        QString candidate = QString::fromLatin1(target);
        if (candidate.endsWith(QLatin1String("//")) || candidate.endsWith(QLatin1Char('@')))
            candidate += address + QLatin1String("/apiv2");
        const QUrl url(candidate);
        if (!zara::isSessionServer(url, address))
            continue;
        FUZZ_CHECK(url.scheme() == QLatin1String("https"),
                   "the session-server check accepts a URL that is not https");
        FUZZ_CHECK(!refused && hostAndPort(url).compare(hostAndPort(QUrl(composed)),
                                                        Qt::CaseInsensitive) == 0,
                   "the session-server check accepts another host than the composed one");
    }
    return 0;
}
