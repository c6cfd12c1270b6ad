#pragma once

#include <QString>

namespace zara::campaigns {

// The named entries of the ZNS customer screens' text table.
enum class ZnsText {
    selectCustomer,
    heading,
    total,
    searchHint,
    customerName,
    phoneNumber,
    noData,
    campaign,
    sender,
    sentCount,
    messages,
    notice,
    canContinue,
    processing,
    success,
    sendingLimit,
    confirm,
    askLink,
    with,
    thisPerson,
    no,
    yes,
};

// The ZNS customer screens' texts in Vietnamese or English.
class ZnsTexts final
{
public:
    static QString text(ZnsText entry, bool vietnamese);
};

} // namespace zara::campaigns
