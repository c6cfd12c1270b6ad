#pragma once

#include "campaigns/call_list/customer_list_records.h"

#include <qcoro/qcorotask.h>

namespace zara::campaigns {

// What narrows a page of phone stocks; a value left empty goes out as the bare key (the status
// not at all).
struct CustomerListQuery
{
    std::optional<QString> keyword;
    std::optional<qint64> idStore;
    std::optional<qint64> compaignUserId;
    std::optional<qint64> idCallResultStatus;

    friend bool operator==(const CustomerListQuery &, const CustomerListQuery &) = default;
};

// The pages of a campaign's phone stocks and of the ZNS customers. Failures are thrown
// unchanged.
class CustomerListRepository
{
public:
    virtual ~CustomerListRepository() = default;

    virtual QCoro::Task<CustomerNewModal> getCustomerNewList(qint64 idCampaign, qint64 page,
                                                             CustomerListQuery query) = 0;
    virtual QCoro::Task<CustomerNewModal> getZnsCustomer(bool clearCache, qint64 page) = 0;
};

} // namespace zara::campaigns
