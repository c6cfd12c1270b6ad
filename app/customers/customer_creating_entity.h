#pragma once

#include <QDate>
#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

namespace zara::customers {

// The request value of a new customer, filled by the new-customer form. An untouched text goes
// out as "", an untouched choice as null.
struct CustomerCreatingEntity
{
    QString fullName;
    QString phone1;
    QString code;
    QString phone2;
    QString companyName;
    std::optional<int> idType;
    std::optional<int> idSource;
    QString emailName;
    std::optional<int> idOwner;
    std::optional<int> idCard;
    std::optional<int> gender; // 1 female, 2 male
    QString identificationNumber;
    std::optional<QDate> birthday;
    QString note;
    QString address; // house number, neighbourhood, hamlet
    std::optional<int> idCareer;
    std::optional<int> idContactChannel;
    QString street;
    std::optional<int> idWard;
    std::optional<int> idDistrict;
    std::optional<int> idProvince;
    std::optional<int> idCountry;

    // The body of POST "/v2/customer/create": all 22 keys, always, in the server's order; the
    // birthday as "yyyy/MM/dd".
    nlohmann::ordered_json toJson() const;

    friend bool operator==(const CustomerCreatingEntity &,
                           const CustomerCreatingEntity &) = default;
};

} // namespace zara::customers
