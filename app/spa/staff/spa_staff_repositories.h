#pragma once

#include "spa/staff/spa_staff_clients.h"

namespace zara::spa {

// Where the employees of one store come from. Failures pass through unchanged.
class UserSpaRepository
{
public:
    virtual ~UserSpaRepository() = default;
    virtual QCoro::Task<UserSpaModel> getUserSpa(qint64 storeId) = 0;
};

class UserSpaRepositoryImp final : public UserSpaRepository
{
public:
    UserSpaRepositoryImp(std::shared_ptr<HttpClient> http, ApiBaseUrl baseUrl);

    QCoro::Task<UserSpaModel> getUserSpa(qint64 storeId) override;

private:
    UserSpaClient m_client;
};

// Where the spa services come from: every page, followed while the answer's "meta" names a
// next one, as one list (the "next" of the last page answered). Failures pass through unchanged.
class ServicesRepository
{
public:
    virtual ~ServicesRepository() = default;
    virtual QCoro::Task<ServicesPage> getServicesList() = 0;
};

class ServicesRepositoryImp final : public ServicesRepository
{
public:
    // The most pages one load follows, so that a server that always names a next page cannot
    // keep it asking.
    static constexpr int maxPages = 100;

    ServicesRepositoryImp(std::shared_ptr<HttpClient> http, ApiBaseUrl baseUrl);

    QCoro::Task<ServicesPage> getServicesList() override;

private:
    ServicesClient m_client;
};

} // namespace zara::spa
