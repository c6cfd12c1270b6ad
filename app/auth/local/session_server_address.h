#pragma once

#include "data/common/api_base_url.h"

#include <QString>
#include <memory>
#include <optional>

namespace zara {

class AuthLocalService;

// The server address of the signed-in session: the one source that the REST clients, the
// interceptor and the notification callback read it from. Made with the session cache where
// sign-in is set up and handed on by constructor. Read from the cache at every call, never
// captured; none while nothing is cached or the cache cannot be read (not yet opened).
class SessionServerAddress final
{
public:
    explicit SessionServerAddress(std::shared_ptr<AuthLocalService> cache);

    std::optional<QString> current() const;
    // The same reading as a source for ApiBaseUrl and the clients; it keeps the cache alive.
    ApiBaseUrl::ServerAddressSource source() const;

private:
    std::shared_ptr<AuthLocalService> m_cache;
};

} // namespace zara
