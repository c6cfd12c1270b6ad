#pragma once

#include "customers/organization/organization_model.h"
#include "data/common/api_base_url.h"

#include <memory>
#include <qcoro/qcorotask.h>

namespace zara {
class HttpClient;
}

namespace zara::customers {

// REST client of the organisation list: GET "/daruvoda/search/organization" on the base URL
// composed at each request. The answer object is the model itself, without an envelope.
class OrganizationClient final
{
public:
    OrganizationClient(std::shared_ptr<HttpClient> http, ApiBaseUrl baseUrl);

    QCoro::Task<OrganizationModel> organizationFetch();

private:
    std::shared_ptr<HttpClient> m_http;
    ApiBaseUrl m_baseUrl;
};

} // namespace zara::customers
