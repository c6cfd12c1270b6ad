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

    // "https://" + server + "/apiv2" for a server address as the session cache keeps it.
    static QString forServer(const QString &server);

    // The base URL for a request made now. Throws NoServerAddress when no address is cached (a
    // request to a made-up host would only fail later and less clearly).
    QString current() const;

private:
    ServerAddressSource m_serverAddress;
};

} // namespace zara
