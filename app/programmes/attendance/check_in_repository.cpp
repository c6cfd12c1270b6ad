/*
 * Builds the attendance query, sends it through the client and logs the number of entries before
 * passing the answer on.
 */
#include "programmes/attendance/check_in_repository.h"

#include "programmes/programmes_log.h"

namespace zara::programmes {

CheckInRepositoryImp::CheckInRepositoryImp(std::shared_ptr<HttpClient> http, ApiBaseUrl baseUrl)
    : m_client(std::move(http), std::move(baseUrl))
{
}

QCoro::Task<MetaListResponse<CheckIn>>
CheckInRepositoryImp::getCheckInList(int page, std::optional<QString> keyword)
{
    QueryParams query;
    query.set(QStringLiteral("page"), page);
    // Only a missing keyword becomes null; an empty one is still set as a string, so the two
    // remain distinct in the query.
    query.set(QStringLiteral("keyword"),
              keyword ? nlohmann::json(keyword->toStdString()) : nlohmann::json());
    query.set(QStringLiteral("time_from"), nlohmann::json());
    query.set(QStringLiteral("time_to"), nlohmann::json());
    auto request = m_client.getCheckInList(std::move(query));
    auto answer = co_await request;
    // The answer may come without a list, which is logged as 0, just like an empty list.
    qCDebug(programmesLog) << "[CheckIn] page" << page << "brought"
                           << (answer.data ? answer.data->size() : 0) << "check-ins";
    co_return answer;
}

} // namespace zara::programmes
