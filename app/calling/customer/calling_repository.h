#pragma once

#include "calling/contacts/contact.h"
#include "calling/customer/models/customer_detail_model1.h"
#include "calling/my_calls/my_call.h"
#include "data/envelopes/base_list_response.h"
#include "data/envelopes/meta_list_response.h"
#include "platform/http/query_params.h"

#include <QList>
#include <nlohmann/json.hpp>
#include <optional>
#include <qcoro/qcorotask.h>

namespace zara::calling {

// The calling features' road to the backend (logic layer): the phone book, the user's call
// history and the customer who owns a phone number. Read-only; failures reach the caller
// unmapped. The history hands out its entries as the JSON objects sent, for its own state
// machine to read.
class CallingRepository
{
public:
    virtual ~CallingRepository() = default;

    // The "data" list of the phone book's envelope; fails when the envelope has none.
    virtual QCoro::Task<QList<Contact>> getContactList() = 0;
    // One page (the first is 1) of the call history; "missed" is true only when isMissed is;
    // every entry of queries follows and replaces a computed one of the same key.
    virtual QCoro::Task<MetaListResponse<MyCall>>
    getMyCalls(int page, std::optional<bool> isMissed = std::nullopt, QueryParams queries = {}) = 0;
    virtual QCoro::Task<CustomerDetailModel1> getCustomerDetail(qint64 phone) = 0;
};

} // namespace zara::calling
