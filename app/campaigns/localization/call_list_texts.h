#pragma once

#include <QString>

namespace zara::campaigns {

// The named entries of the call list screens' text table (the list, its rows and the transfer).
enum class CallListText {
    title,
    searchHint,
    store,
    storeList,
    storeEmployee,
    customerName,
    phone,
    status,
    noData,
    noInternet,
    lockedCampaign,
    request,
    agentName,
    you,
    contact,
    storeName,
    notice,
    processing,
    success,
    znsLimit,
    lackOfCustomer,
    changeEmployee,
    selectEmployee,
    note,
    noteHint,
    save,
    transferFailed,
    close,
    transferProcessing,
    unachievable,
};

// The call list screens' texts in Vietnamese or English.
class CallListTexts final
{
public:
    static QString text(CallListText entry, bool vietnamese);
};

} // namespace zara::campaigns
