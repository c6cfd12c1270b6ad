#pragma once

#include <QString>

namespace zara::programmes {

// The named entries of the gift campaign text table.
enum class ProgrammeText {
    giftCampaign,
    code,
    codeSeparator,
    startDate,
    endDate,
    customerReceiveGift,
    listOfStores,
    noData,
    error,
    reload,
    contactList,
    store,
    allStores,
    owner,
    allStaff,
    number,
    customerName,
    phone,
    quantity,
    productName,
    giftDate,
    notes,
    noNote,
    giftForCustomers,
    customerNameField,
    phoneField,
    addressField,
    emailField,
    selectStore,
    chooseStore,
    customerSignature,
    voucher,
    productsAndServices,
    unit,
    unitOfRow,
    consultationInformation,
    customerConsultation,
    yes,
    no,
    consultationHint,
    add,
    chooseProduct,
    success,
    failurePrefix,
    notSignedIn,
    checkIn,
    contract,
    searchKeywords,
    noDataFound,
    checkContractOrCreate,
    createContract,
    unknown,
    departmentUnit,
    labelSeparator,
    checkedInAt,  // "Đã vào lúc" / "Checked in at"
    checkedOutAt, // "Đã ra ngoài lúc" / "Checked out at"
    fileOne,
    fileMany,
    download,
    type,
    creator,
    updater,
    creatingDate,
    updatingDate,
    signedWord, // "Đã ký" / "Signed"
    byWord,     // "bởi" / "by"
    signedOn,   // "vào" / "on"
};

// The gift campaign feature's text table: a Vietnamese and an English edition; the screens take
// the edition of the active language.
class ProgrammeTexts
{
public:
    virtual ~ProgrammeTexts();
    virtual QString text(ProgrammeText entry) const = 0;

    static const ProgrammeTexts &vietnamese();
    static const ProgrammeTexts &english();
    static const ProgrammeTexts &of(bool vietnamese)
    {
        return vietnamese ? ProgrammeTexts::vietnamese() : english();
    }
};

} // namespace zara::programmes
