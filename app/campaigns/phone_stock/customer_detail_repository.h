#pragma once

#include "campaigns/phone_stock/customer_detail_model.h"

#include <qcoro/qcorotask.h>

namespace zara::campaigns {

// The phone-stock look-up, by phone (sent exactly as given, a leading zero kept) or by
// phone-stock id. Failures are thrown unchanged.
class CustomerDetailRepository
{
public:
    virtual ~CustomerDetailRepository() = default;

    virtual QCoro::Task<CustomerDetailModel> getCustomerDetail(QString phone) = 0;
    virtual QCoro::Task<CustomerDetailModel> getCustomerDetail1(qint64 idCampaignPhonestock) = 0;
};

} // namespace zara::campaigns
