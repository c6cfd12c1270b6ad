/*
 * Puts the REST client behind the repository interface, so that the bloc depends on the interface
 * alone.
 */
#pragma once

#include "campaigns/exceptions/confirm_user_client.h"
#include "campaigns/exceptions/confirm_user_repository.h"

namespace zara::campaigns {

// The pending exception requests from the backend through ConfirmUserClient.
class ConfirmUserRepositoryImp final : public ConfirmUserRepository
{
public:
    ConfirmUserRepositoryImp(std::shared_ptr<HttpClient> http, ApiBaseUrl baseUrl)
        : m_client(std::move(http), std::move(baseUrl))
    {
    }

    // Hands on the client's task without awaiting it, so a failure surfaces where the caller
    // awaits.
    QCoro::Task<ConfirmUserList> getConfirmUser() override { return m_client.getConfirmUser(); }

private:
    ConfirmUserClient m_client;
};

} // namespace zara::campaigns
