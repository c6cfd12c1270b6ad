#include "data/common/api_base_url.h"

#include "data/common/no_server_address.h"

namespace zara {

ApiBaseUrl::ApiBaseUrl(ServerAddressSource serverAddress)
    : m_serverAddress(std::move(serverAddress))
{
}

QString ApiBaseUrl::current() const
{
    const std::optional<QString> address = m_serverAddress ? m_serverAddress() : std::nullopt;
    if (!address || address->trimmed().isEmpty())
        throw NoServerAddress();
    return forServer(address->trimmed());
}

QString ApiBaseUrl::forServer(const QString &server)
{
    return QStringLiteral("https://") + server + QLatin1Char('/') + QLatin1String(apiVersion);
}

} // namespace zara
