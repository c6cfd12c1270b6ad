/*
 * Fetches the pending exception requests with one GET and turns the JSON answer into a
 * ConfirmUserList.
 */
#include "campaigns/exceptions/confirm_user_client.h"

#include "data/common/rest_get.h"

#include <stdexcept>

namespace zara::campaigns {

ConfirmUserClient::ConfirmUserClient(std::shared_ptr<HttpClient> http, ApiBaseUrl baseUrl)
    : m_http(std::move(http))
    , m_baseUrl(std::move(baseUrl))
{
}

QCoro::Task<ConfirmUserList> ConfirmUserClient::getConfirmUser()
{
    auto get = restGet(m_http, m_baseUrl,
                       QStringLiteral("/v2/ob-campaign/get-request-exception-campaign"));
    const nlohmann::json answer = co_await std::move(get);
    // An array or a null answer ends here as an exception, which the awaiting caller receives,
    // before any field is converted.
    if (!answer.is_object())
        throw std::runtime_error("the exception-request list is not a JSON object");
    co_return zara::fromJson<ConfirmUserList>(answer);
}

} // namespace zara::campaigns
