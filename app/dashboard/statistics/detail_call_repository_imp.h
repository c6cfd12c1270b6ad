/*
 * Forwards a period to the client it owns and returns the client's task without awaiting it, so a
 * failed request surfaces unchanged where the caller awaits.
 */
#pragma once

#include "dashboard/statistics/detail_call_client.h"
#include "dashboard/statistics/detail_call_repository.h"

namespace zara::dashboard {

// The call figures from the backend through DetailCallClient.
class DetailCallRepositoryImp final : public DetailCallRepository
{
public:
    DetailCallRepositoryImp(std::shared_ptr<HttpClient> http, ApiBaseUrl baseUrl)
        : m_client(std::move(http), std::move(baseUrl))
    {
    }

    QCoro::Task<DetailCallModel> getDetailCall(QDateTime from, QDateTime to) override
    {
        return m_client.getDetailCall(std::move(from), std::move(to));
    }

private:
    // Held by value, so it is built and destroyed with the repository.
    DetailCallClient m_client;
};

} // namespace zara::dashboard
