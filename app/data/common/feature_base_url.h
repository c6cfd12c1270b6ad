#pragma once

#include "data/common/api_base_url.h"

#include <QString>

namespace zara {

// The base URL of a CRM feature client, composed from the cached server address at every
// request: most clients use "https://" + server + "/apiv2"; the order list lands directly under
// the server ("https://" + server) and the ZNS send under "https://" + server + "/".
class FeatureBaseUrl final
{
public:
    enum class Form { Standard, ServerOnly, ServerWithSlash };

    FeatureBaseUrl(ApiBaseUrl::ServerAddressSource serverAddress, Form form = Form::Standard);

    Form form() const { return m_form; }
    // Throws NoServerAddress or InvalidServerAddress as ApiBaseUrl does.
    QString current() const;
    // The URL of path (which begins with "/") under current(), with the slash between them
    // written once.
    QString urlOf(const QString &path) const;

private:
    ApiBaseUrl::ServerAddressSource m_serverAddress;
    Form m_form;
};

} // namespace zara
