#pragma once

#include <QString>
#include <functional>
#include <optional>

namespace zara {

// Where the shared REST clients send their requests: "https://" + the cached server address +
// "/apiv2". The address is read from the session cache at every request, so that a sign-in to
// another workspace later in the run moves every following request to the new server.
class ApiBaseUrl final
{
public:
    // Gives the cached server address ("host" or "host:port"), or nothing when none is cached.
    using ServerAddressSource = std::function<std::optional<QString>()>;

    static constexpr const char *apiVersion = "apiv2";

    explicit ApiBaseUrl(ServerAddressSource serverAddress);

    // Whether text is one plain host name or dotted IPv4 address with an optional port
    // (1..65535) and nothing else: no scheme, user info, path, query, fragment, whitespace or
    // line feed, and no numeric shorthand that a URL parser reads as another address
    // ("2130706433", "0x7f.1", "127.1").
    static bool isServerAddress(const QString &text);

    // "https://" + server + "/apiv2" for a server address as the session cache keeps it. Throws
    // InvalidServerAddress unless isServerAddress(server).
    static QString forServer(const QString &server);

    // The base URL for a request made now. Throws NoServerAddress when no address is cached (a
    // request to a made-up host would only fail later and less clearly), InvalidServerAddress
    // when the cached one is not a plain host and port.
    QString current() const;

private:
    ServerAddressSource m_serverAddress;
};

} // namespace zara
