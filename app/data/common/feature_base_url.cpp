#include "data/common/feature_base_url.h"

namespace zara {

FeatureBaseUrl::FeatureBaseUrl(ApiBaseUrl::ServerAddressSource serverAddress, Form form)
    : m_serverAddress(std::move(serverAddress))
    , m_form(form)
{
}

QString FeatureBaseUrl::current() const
{
    if (m_form == Form::Standard)
        return ApiBaseUrl(m_serverAddress).current();
    // The same checks as the standard form: a missing or malformed address never makes a URL.
    ApiBaseUrl(m_serverAddress).current();
    const QString server = *m_serverAddress();
    return QStringLiteral("https://") + server +
           (m_form == Form::ServerWithSlash ? QStringLiteral("/") : QString());
}

QString FeatureBaseUrl::urlOf(const QString &path) const
{
    const QString base = current();
    if (base.endsWith(QLatin1Char('/')) && path.startsWith(QLatin1Char('/')))
        return base + path.mid(1);
    return base + path;
}

} // namespace zara
