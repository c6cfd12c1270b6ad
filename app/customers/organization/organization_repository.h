/*
 * Puts an interface between the organisation bloc and the REST client, so that the bloc depends
 * only on a function returning the list.
 */
#pragma once

#include "customers/organization/organization_client.h"

namespace zara::customers {

// Where the organisation list comes from; failures reach the caller unchanged.
class OrganizationRepository
{
public:
    virtual ~OrganizationRepository() = default;
    virtual QCoro::Task<OrganizationModel> organizationFetch() = 0;
};

class OrganizationRepositoryImp final : public OrganizationRepository
{
public:
    OrganizationRepositoryImp(std::shared_ptr<HttpClient> http, ApiBaseUrl baseUrl)
        : m_client(std::move(http), std::move(baseUrl))
    {
    }

    // Hands on the client's own task without awaiting it, so no extra coroutine is made here.
    QCoro::Task<OrganizationModel> organizationFetch() override
    {
        return m_client.organizationFetch();
    }

private:
    OrganizationClient m_client;
};

} // namespace zara::customers
