/*
 * Hands a period to the client it owns and passes the client's task straight back, so a failure
 * reaches the awaiting caller as it was raised.
 */
#pragma once

#include "dashboard/statistics/detail_chat_client.h"
#include "dashboard/statistics/detail_chat_repository.h"

namespace zara::dashboard {

// The chat figures from the backend through DetailChatClient.
class DetailChatRepositoryImp final : public DetailChatRepository
{
public:
    DetailChatRepositoryImp(std::shared_ptr<HttpClient> http, ApiBaseUrl baseUrl)
        : m_client(std::move(http), std::move(baseUrl))
    {
    }

    QCoro::Task<DetailChatModel> getDetailChat(QDateTime from, QDateTime to) override
    {
        return m_client.getDetailChat(std::move(from), std::move(to));
    }

private:
    // Owned by value, so its lifetime is that of the repository.
    DetailChatClient m_client;
};

} // namespace zara::dashboard
