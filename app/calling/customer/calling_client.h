#pragma once

#include "calling/customer/models/customer_detail_model1.h"
#include "data/common/api_base_url.h"
#include "platform/http/query_params.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

namespace zara {
class HttpClient;
} // namespace zara

namespace zara::calling {

// The calling feature's REST client (logic layer): one GET per endpoint through the shared HTTP
// client (whose interceptors add the credentials), no body and no headers of its own. Every
// answer must be a JSON object; transport failures reach the caller as they came.
class CallingClient final
{
public:
    CallingClient(std::shared_ptr<HttpClient> http, ApiBaseUrl baseUrl);

    // GET /v2/user/sip-account/contact: the answer object.
    QCoro::Task<nlohmann::json> getContactList() const;
    // GET /user/sip-account/my-call with the query in the order given: the answer object.
    QCoro::Task<nlohmann::json> getMyCalls(QueryParams query) const;
    // GET /v2/ob-campaign/get-phonestock?phone=<phone>.
    QCoro::Task<CustomerDetailModel1> getCustomerDetail(qint64 phone) const;

private:
    QCoro::Task<nlohmann::json> getObject(QString path, QueryParams query) const;

    std::shared_ptr<HttpClient> m_http;
    ApiBaseUrl m_baseUrl;
};

} // namespace zara::calling
