#pragma once

#include "campaigns/exceptions/confirm_user_list.h"
#include "data/common/api_base_url.h"

#include <memory>
#include <qcoro/qcorotask.h>

namespace zara {
class HttpClient;
}

namespace zara::campaigns {

// REST client of the pending exception requests: GET
// "/v2/ob-campaign/get-request-exception-campaign" on the base URL composed at each request.
class ConfirmUserClient final
{
public:
    ConfirmUserClient(std::shared_ptr<HttpClient> http, ApiBaseUrl baseUrl);

    QCoro::Task<ConfirmUserList> getConfirmUser();

private:
    std::shared_ptr<HttpClient> m_http;
    ApiBaseUrl m_baseUrl;
};

} // namespace zara::campaigns
