/*
 * Reads the session's server address from the cache, through one helper shared by current() and
 * source(). A std::exception from the cache becomes no address.
 */
#include "auth/local/session_server_address.h"

#include "auth/local/auth_local_service.h"

namespace zara {

namespace {

std::optional<QString> readAddress(const AuthLocalService &cache)
{
    try {
        return cache.url();
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

} // namespace

SessionServerAddress::SessionServerAddress(std::shared_ptr<AuthLocalService> cache)
    : m_cache(std::move(cache))
{
}

std::optional<QString> SessionServerAddress::current() const
{
    return readAddress(*m_cache);
}

ApiBaseUrl::ServerAddressSource SessionServerAddress::source() const
{
    // Captures the cache pointer, not this, so the callable may outlive this object.
    return [cache = m_cache] { return readAddress(*cache); };
}

} // namespace zara
