/*
 * Builds the JSON body of a customer creation from the form's values. Texts are copied as UTF-8,
 * optional numbers pass through customerIdOrNull, and the birthday is formatted first because it
 * needs a validity check.
 */
#include "customers/customer_creating_entity.h"

namespace zara::customers {

namespace {

// Only an unset value becomes null: an id of 0 still goes out as 0. Also used for gender, so 2 is
// sent as the number 2.
nlohmann::ordered_json customerIdOrNull(const std::optional<int> &id)
{
    return id ? nlohmann::ordered_json(*id) : nlohmann::ordered_json(nullptr);
}

} // namespace

nlohmann::ordered_json CustomerCreatingEntity::toJson() const
{
    // An unset or invalid date gives an empty text, not null; 5 March 2024 gives "2024/03/05".
    const QString birthdayText = birthday && birthday->isValid()
                                     ? birthday->toString(QStringLiteral("yyyy/MM/dd"))
                                     : QString();
    // Each new key is appended at the end, so the order of these statements is the order in the
    // body.
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    body["full_name"] = fullName.toStdString();
    body["phone_1"] = phone1.toStdString();
    body["code"] = code.toStdString();
    body["phone_2"] = phone2.toStdString();
    body["company_name"] = companyName.toStdString();
    body["id_type"] = customerIdOrNull(idType);
    body["id_source"] = customerIdOrNull(idSource);
    body["email_name"] = emailName.toStdString();
    body["id_owner"] = customerIdOrNull(idOwner);
    body["id_card"] = customerIdOrNull(idCard);
    body["gender"] = customerIdOrNull(gender);
    body["identification_number"] = identificationNumber.toStdString();
    body["birthday"] = birthdayText.toStdString();
    body["note"] = note.toStdString();
    body["address"] = address.toStdString();
    body["id_career"] = customerIdOrNull(idCareer);
    body["id_contact_channel"] = customerIdOrNull(idContactChannel);
    body["street"] = street.toStdString();
    body["id_ward"] = customerIdOrNull(idWard);
    body["id_district"] = customerIdOrNull(idDistrict);
    body["id_province"] = customerIdOrNull(idProvince);
    body["id_country"] = customerIdOrNull(idCountry);
    return body;
}

} // namespace zara::customers
