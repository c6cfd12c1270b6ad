/*
 * Gives screens one typed way to ask for a text without knowing the language. A screen picks an
 * edition and then asks it for entries by name. The names carry no wording; their order ties them
 * to the rows of the table behind both editions.
 */
#pragma once

#include <QString>

namespace zara::customers {

// The named entries of the customer text table.
enum class CustomerText {
    // Values start at 0 and follow the order of declaration. Moving an entry shifts the texts of
    // those around it unless the table rows move too.
    customerCreating,
    commonInformation,
    personalInformation,
    address,
    create,
    customerCode,
    inputCustomerCode,
    customerName,
    inputCustomerName,
    company,
    inputCompanyName,
    mainPhoneNumber,
    inputMainPhoneNumber,
    secondaryPhoneNumber,
    inputSecondaryPhoneNumber,
    customerType,
    chooseCustomerType,
    customerSource,
    chooseCustomerSource,
    curator,
    chooseCurator,
    customerCard,
    chooseCustomerCard,
    email,
    inputEmail,
    idNumber,
    inputIdNumber,
    birthday,
    chooseDateOfBirth,
    gender,
    chooseGender,
    female,
    male,
    career,
    chooseCareer,
    contactChannel,
    chooseContactChannel,
    note,
    inputNote,
    country,
    chooseCountry,
    provinceCity,
    chooseProvinceCity,
    district,
    chooseDistrict,
    ward,
    chooseWard,
    streetName,
    inputStreetName,
    detail,
    inputAddressDetail,
    requiredFieldsMissing,
    unachievable,
    // Joined with hasBeenCreatedSuffix around the customer's name; the blanks belong to the texts,
    // as in "Customer " + "Lan" + " has been created."
    customerPrefix,
    hasBeenCreatedSuffix,
    customer,
    information,
    notes,
    history,
    ticketCreating,
    noNotes,
    historySummary,
    phoneNumber,
    storeName,
    advertisingSource,
    noInformation,
    inputNameOrPhoneNumber,
    reload,
    createNewCustomer,
    checkOrCreateCustomer,
    // Must stay last: the size check of the table counts up to this entry.
    noNote,
};

// The customer feature's text table: a Vietnamese and an English edition; the screens take the
// edition of the active language.
class CustomerTexts
{
public:
    virtual ~CustomerTexts();
    virtual QString text(CustomerText entry) const = 0;

    static const CustomerTexts &vietnamese();
    static const CustomerTexts &english();
    static const CustomerTexts &of(bool vietnamese)
    {
        // The parameter hides the static function of the same name, so that call needs the class
        // name in front; english() does not.
        return vietnamese ? CustomerTexts::vietnamese() : english();
    }
};

} // namespace zara::customers
