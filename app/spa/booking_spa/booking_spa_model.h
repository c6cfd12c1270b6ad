/*
 * Describes the booking state record as plain structs, with BookingSpa at the top and
 * BookingSpaData holding the booking itself. Each record struct has a fields() table that ties its
 * members to JSON keys, and the record functions zara::fromJson, zara::toJson and zara::toText are
 * applied to the top one. A new member therefore needs both a declaration and a table entry.
 * Numbers and flags start at 0 or false, so a default record is well defined.
 */
#pragma once

#include "data/record/record.h"

// One spa booking wrapped in a success flag and an error list, as the booking state record
// keeps it (namesakes of the booking list and the save API are other types).
namespace zara::spa::booking_spa {
ZARA_RECORD_NAMESPACE;

// A user as the booking refers to it, used for both the creator and the user in "user_process".
struct UserInfo
{
    qint64 id = 0;
    QString username;
    QString fullName;
    QString email;
    QString role;
    QString extension;
    QString extensionAlias;
    QList<QString> phones;
    // Optional, so a user without an avatar differs from one whose avatar is an empty text.
    std::optional<QString> avatar;

    // The table needs no instance and is constexpr. Member names and JSON keys differ in places:
    // fullName goes with "full_name", so renaming a member leaves the JSON unchanged as long as
    // its key stays.
    static constexpr auto fields()
    {
        return recordTable(
            "UserInfo", ZARA_FIELD(UserInfo, id, "id"), ZARA_FIELD(UserInfo, username, "username"),
            ZARA_FIELD(UserInfo, fullName, "full_name"), ZARA_FIELD(UserInfo, email, "email"),
            ZARA_FIELD(UserInfo, role, "role"), ZARA_FIELD(UserInfo, extension, "extension"),
            ZARA_FIELD(UserInfo, extensionAlias, "extension_alias"),
            ZARA_FIELD(UserInfo, phones, "phones"), ZARA_FIELD(UserInfo, avatar, "avatar"));
    }
};

// Unlike StoreInfo of the booking list, this store does not mark "id_store" as required.
struct Store
{
    qint64 idStore = 0;
    QString storeCode;
    QString name;
    qint64 bookingDuration = 0;
    qint64 openTimeHour = 0;
    qint64 closeTimeHour = 0;
    bool isActive = false;
    // Optional text here, while the booking's own createdAt is a number; the two cannot be
    // exchanged.
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;

    static constexpr auto fields()
    {
        return recordTable(
            "Store", ZARA_FIELD(Store, idStore, "id_store"),
            ZARA_FIELD(Store, storeCode, "store_code"), ZARA_FIELD(Store, name, "name"),
            ZARA_FIELD(Store, bookingDuration, "booking_duration"),
            ZARA_FIELD(Store, openTimeHour, "open_time_hour"),
            ZARA_FIELD(Store, closeTimeHour, "close_time_hour"),
            ZARA_FIELD(Store, isActive, "is_active"), ZARA_FIELD(Store, createdAt, "created_at"),
            ZARA_FIELD(Store, updatedAt, "updated_at"));
    }
};

// An id with its name: {"id": 3, "name": "New"} becomes id 3 and name "New". Hall and Table have
// the same shape but stay separate types, so one cannot be assigned to another by mistake.
struct BookingStatus
{
    qint64 id = 0;
    QString name;

    static constexpr auto fields()
    {
        return recordTable("BookingStatus", ZARA_FIELD(BookingStatus, id, "id"),
                           ZARA_FIELD(BookingStatus, name, "name"));
    }
};

struct Hall
{
    qint64 id = 0;
    QString name;

    static constexpr auto fields()
    {
        return recordTable("Hall", ZARA_FIELD(Hall, id, "id"), ZARA_FIELD(Hall, name, "name"));
    }
};

// One entry of the booking's "table" list.
struct Table
{
    qint64 id = 0;
    QString name;

    static constexpr auto fields()
    {
        return recordTable("Table", ZARA_FIELD(Table, id, "id"), ZARA_FIELD(Table, name, "name"));
    }
};

// The booking inside the wrapper. Nested records are optional, so a booking can exist without a
// store, a hall, a status or either user; check them before use.
struct BookingSpaData
{
    qint64 idBookingLog = 0;
    QString bookingCode;
    qint64 createdAt = 0;
    std::optional<UserInfo> createdBy;
    qint64 idCustomer = 0;
    QString customerName;
    QString customerPhone;
    QString customerPhoneFormat;
    std::optional<BookingStatus> bookingStatus;
    // Kept as raw JSON without a fixed shape, as is promotions. A default nlohmann::json is null,
    // so code must check the kind before it looks inside.
    nlohmann::json brand;
    std::optional<Store> store;
    QString bookingDate;
    QString bookingHour;
    QString bookingEndHour;
    std::optional<Hall> hall;
    // Three cases are possible: no list, an empty list, and a list with entries. The booking
    // list's BookingData has a plain list and cannot tell the first two apart.
    std::optional<QList<Table>> table;
    std::optional<UserInfo> userProcess;
    nlohmann::json promotions;
    QString note;

    static constexpr auto fields()
    {
        return recordTable(
            "BookingSpaData", ZARA_FIELD(BookingSpaData, idBookingLog, "id_booking_log"),
            ZARA_FIELD(BookingSpaData, bookingCode, "booking_code"),
            ZARA_FIELD(BookingSpaData, createdAt, "created_at"),
            ZARA_FIELD(BookingSpaData, createdBy, "created_by"),
            ZARA_FIELD(BookingSpaData, idCustomer, "id_customer"),
            ZARA_FIELD(BookingSpaData, customerName, "customer_name"),
            ZARA_FIELD(BookingSpaData, customerPhone, "customer_phone"),
            ZARA_FIELD(BookingSpaData, customerPhoneFormat, "customer_phone_format"),
            ZARA_FIELD(BookingSpaData, bookingStatus, "booking_status"),
            ZARA_FIELD(BookingSpaData, brand, "brand"), ZARA_FIELD(BookingSpaData, store, "store"),
            ZARA_FIELD(BookingSpaData, bookingDate, "booking_date"),
            ZARA_FIELD(BookingSpaData, bookingHour, "booking_hour"),
            ZARA_FIELD(BookingSpaData, bookingEndHour, "booking_end_hour"),
            ZARA_FIELD(BookingSpaData, hall, "hall"), ZARA_FIELD(BookingSpaData, table, "table"),
            ZARA_FIELD(BookingSpaData, userProcess, "user_process"),
            ZARA_FIELD(BookingSpaData, promotions, "promotions"),
            ZARA_FIELD(BookingSpaData, note, "note"));
    }
};

// "errors" is a list of JSON objects; anything else in it fails the read.
struct ObjectListConverter
{
    // Throws the list away as a whole when an element is wrong: [{"code": 1}, 5] fails at the 5,
    // though the first element was fine.
    static QList<nlohmann::json> fromJson(const nlohmann::json &json);
    static nlohmann::json toJson(const QList<nlohmann::json> &list);
};

// The wrapper that the states carry and the bloc stores. A default one has success false, no
// errors and no data, which is also the record of the start state.
struct BookingSpa
{
    bool success = false;
    QList<nlohmann::json> errors;
    std::optional<BookingSpaData> data;

    static constexpr auto fields()
    {
        // The converter is attached to "errors" alone; "success" and "data" are read by their
        // member types.
        return recordTable(
            "BookingSpa", ZARA_FIELD(BookingSpa, success, "success"),
            ZARA_FIELD(BookingSpa, errors, "errors").convertedBy<ObjectListConverter>(),
            ZARA_FIELD(BookingSpa, data, "data"));
    }
};

} // namespace zara::spa::booking_spa
