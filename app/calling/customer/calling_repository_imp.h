#pragma once

#include "calling/customer/calling_client.h"
#include "calling/customer/calling_repository.h"

namespace zara::calling {

// The calling repository over CallingClient. The base URL is "https://" + the server address
// cached when the repository is made + "/apiv2"; a later change of the address is not followed
// (a new sign-in makes a new repository).
class CallingRepositoryImp final : public CallingRepository
{
public:
    CallingRepositoryImp(std::shared_ptr<HttpClient> http,
                         const ApiBaseUrl::ServerAddressSource &serverAddress);

    QCoro::Task<QList<Contact>> getContactList() override;
    QCoro::Task<MetaListResponse<MyCall>> getMyCalls(int page,
                                                     std::optional<bool> isMissed = std::nullopt,
                                                     QueryParams queries = {}) override;
    QCoro::Task<CustomerDetailModel1> getCustomerDetail(qint64 phone) override;

    // The query of getMyCalls.
    static QueryParams myCallsQuery(int page, std::optional<bool> isMissed,
                                    const QueryParams &queries);

private:
    CallingClient m_client;
};

} // namespace zara::calling
