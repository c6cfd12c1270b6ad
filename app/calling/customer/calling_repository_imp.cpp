/*
 * Builds the history query, awaits the client and turns its JSON into typed answers, on a server
 * address that is read once, in the constructor.
 */
#include "calling/customer/calling_repository_imp.h"

#include "data/record/record_read_error.h"

namespace zara::calling {

namespace {

// Calls the source once and keeps the result in the lambda, so that each later question for the
// address gets that first answer; an empty source counts as no address.
ApiBaseUrl callingRepoFixedBase(const ApiBaseUrl::ServerAddressSource &serverAddress)
{
    std::optional<QString> address = serverAddress ? serverAddress() : std::nullopt;
    return ApiBaseUrl([address] { return address; });
}

} // namespace

CallingRepositoryImp::CallingRepositoryImp(std::shared_ptr<HttpClient> http,
                                           const ApiBaseUrl::ServerAddressSource &serverAddress)
    : m_client(std::move(http), callingRepoFixedBase(serverAddress))
{
}

QCoro::Task<QList<Contact>> CallingRepositoryImp::getContactList()
{
    const nlohmann::json answer = co_await m_client.getContactList();
    auto envelope = BaseListResponse<Contact>::fromJson(answer);
    // An empty list is a valid phone book and is returned; only an absent one ends here.
    if (!envelope.data)
        throw RecordReadError("BaseListResponse.data", "null value: the answer has no list");
    co_return std::move(*envelope.data);
}

QueryParams CallingRepositoryImp::myCallsQuery(int page, std::optional<bool> isMissed,
                                               const QueryParams &queries)
{
    QueryParams query;
    query.set(QStringLiteral("page"), page);
    query.set(QStringLiteral("missed"), isMissed.value_or(false));
    // Merged last so that the caller's entries win: page 2 with no isMissed gives page=2 and
    // missed=false, and a missed=true in queries then replaces the latter.
    query.merge(queries);
    return query;
}

QCoro::Task<MetaListResponse<MyCall>>
CallingRepositoryImp::getMyCalls(int page, std::optional<bool> isMissed, QueryParams queries)
{
    const nlohmann::json answer =
        co_await m_client.getMyCalls(myCallsQuery(page, isMissed, queries));
    co_return MetaListResponse<MyCall>::fromJson(answer);
}

QCoro::Task<CustomerDetailModel1> CallingRepositoryImp::getCustomerDetail(qint64 phone)
{
    co_return co_await m_client.getCustomerDetail(phone);
}

} // namespace zara::calling
