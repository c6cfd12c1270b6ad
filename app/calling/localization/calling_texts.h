#pragma once

#include <QString>

namespace zara::calling {

// The named entries of the calling text table.
enum class CallingText {
    unknown,
    connecting,
    ending,
    incomingCall,
    calling,
    callingEllipsis,
    endCall,
    rejected,
    ended,
    unachievable,
    recentPurchaseDate,
    membership,
    callTransfer,
    pause,
    finish,
    micOff,
    keyboard,
    customerInformation,
    reconnecting,
    makeAnotherCallTitle,
    makeAnotherCallMessage,
    noSwitchboardTitle,
    noSwitchboardMessage,
    lostSwitchboard,
    notConnected,
    phonebookSearchHint,
    phonebookEmpty,
    phonebookNotFound,
    phonebookReload,
    phonebookYou,
    phonebookForwardingTitle,
    callForwarding,
    whenUnableToConnect,
    whenNotAnswered,
    all,
    update,
    callSettingNotLoaded,
    inputPhoneNumber,
    forwardingUpdated,
    noChangeNoticed,
    callQualityQuestion,
    good,
    notGood,
    thanksForRating,
    noData,
    latestOrderDetails,
    date,
    totalAmount,
    discount,
    staffInCharge,
    productCode,
    productName,
    totalPrice,
    recentOrders,
    orderCode,
    totalAmountColon,
    dateColon,
    productCodeLong,
    productNameLong,
    voucherName,
    status,
    value,
    customer,
    address,
    cardCode13,
    firstOrderDate,
    topSkusByQty,
    topSkusBySales,
    vouchers,
    vouchersSpa,
    quantityShort,
    switchboard,
    internalNumber,
    dialAlias,
    callBackQuestion,
    makeACall,
    call,
    chat,
    cancel,
    searchKeywordsHint,
    noCall,
    noCallFound,
    phonebook,
    missedCall,
    doNotDisturb,
    openInBrowser,
    // The call history's call types.
    callOutgoing,
    callOutgoingInternal,
    callIncoming,
    callIncomingInternal,
    callRejected,
    callRejectedInternal,
    callMissed,
    callMissedInternal,
    callCanceled,
    callCanceledInternal,
    // The switchboard's status.
    statusForwarding,
    statusActiveProtocol,
    statusCannotConnect,
    statusNoPermission,
    statusRegistrationFailed,
    // The network notices of the call layer and the phone book's last group.
    internetConnected,
    internetDisconnected,
    otherContacts,
};

// The calling feature's text table (call screen, call bubble, switchboard badges): a Vietnamese
// and an English edition; the screens take the edition of the active language.
class CallingTexts
{
public:
    virtual ~CallingTexts();
    virtual QString text(CallingText entry) const = 0;

    static const CallingTexts &vietnamese();
    static const CallingTexts &english();
    static const CallingTexts &of(bool vietnamese)
    {
        return vietnamese ? CallingTexts::vietnamese() : english();
    }
};

} // namespace zara::calling
