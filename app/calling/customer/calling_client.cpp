/*
 * Each public request names its path and query and awaits getObject, the one place that sends and
 * that refuses an answer of another shape, before it returns the object as it came or, for the
 * customer look-up, read into a record.
 */
#include "calling/customer/calling_client.h"

#include "data/common/rest_get.h"
#include "data/record/record_read_error.h"

namespace zara::calling {

CallingClient::CallingClient(std::shared_ptr<HttpClient> http, ApiBaseUrl baseUrl)
    : m_http(std::move(http))
    , m_baseUrl(std::move(baseUrl))
{
}

// Both arguments are taken by value: the coroutine can be suspended after the caller's temporaries
// are gone, and path may be read again after the wait, for the error text.
QCoro::Task<nlohmann::json> CallingClient::getObject(QString path, QueryParams query) const
{
    nlohmann::json answer = co_await restGet(m_http, m_baseUrl, path, std::move(query));
    if (!answer.is_object())
        throw RecordReadError(path.toStdString(), "the answer is not a JSON object");
    co_return answer;
}

QCoro::Task<nlohmann::json> CallingClient::getContactList() const
{
    QueryParams none;
    auto answer =
        co_await getObject(QStringLiteral("/v2/user/sip-account/contact"), std::move(none));
    co_return answer;
}

QCoro::Task<nlohmann::json> CallingClient::getMyCalls(QueryParams query) const
{
    co_return co_await getObject(QStringLiteral("/user/sip-account/my-call"), std::move(query));
}

QCoro::Task<CustomerDetailModel1> CallingClient::getCustomerDetail(qint64 phone) const
{
    QueryParams query;
    query.set(QStringLiteral("phone"), phone);
    const nlohmann::json answer =
        co_await getObject(QStringLiteral("/v2/ob-campaign/get-phonestock"), std::move(query));
    co_return fromJson<CustomerDetailModel1>(answer);
}

} // namespace zara::calling
