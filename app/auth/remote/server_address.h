#pragma once

#include <QString>
#include <QUrl>
#include <optional>

namespace zara {

// The version segment of every backend address.
inline constexpr const char *kApiVersion = "apiv2";

// "https://" + server + "/apiv2": the base address of the company's backend for a server
// address as the session cache keeps it (host, optional port, no scheme).
QString apiBaseUrl(const QString &server);

// Whether text is a plain host name or IPv4 address with an optional port (1..65535), and
// nothing else: no scheme, user info, path, query or fragment.
bool isPlainHostAndPort(const QString &text);

// Whether url is an https address on the host and port of the cached server address (the only
// destination that may receive the session's credentials). False without a server address.
bool isSessionServer(const QUrl &url, const std::optional<QString> &server);

} // namespace zara
