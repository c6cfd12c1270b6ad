#pragma once

#include <QString>
#include <QUrl>
#include <optional>

namespace zara {

// Whether text is a plain host name or dotted IPv4 address with an optional port (1..65535), and
// nothing else (see ApiBaseUrl::isServerAddress): the one check of a server address.
bool isPlainHostAndPort(const QString &text);

// Whether two addresses name the same host (without case) and port (443 when none is given).
bool sameHostAndPort(const QUrl &a, const QUrl &b);

// Whether url is an https address on the host and port of the cached server address (the only
// destination that may receive the session's credentials). False without a server address or
// with one that is not a plain host and port.
bool isSessionServer(const QUrl &url, const std::optional<QString> &server);

} // namespace zara
