/*
 * Describes the answer of the booking save API as plain records that are filled from JSON.
 * BookingUpdateModel is the root: it holds the outcome and, in data, a BookingLogData, which in
 * turn nests the people, store, status, hall and tables of the booking. A record's fields() pairs
 * its members with their JSON keys, so a new member has to be listed there too or it is not filled
 * from the answer.
 */
#pragma once

#include "data/record/record.h"

// The booking as the save API answers it. Every field is optional: an absent or null key leaves
// it unset (only "success" falls back to false).
namespace zara::spa::save {
ZARA_RECORD_NAMESPACE;

struct StoreInfo
{
    std::optional<qint64> idStore;
    std::optional<QString> storeCode;
    std::optional<QString> name;
    std::optional<qint64> bookingDuration;
    std::optional<qint64> openTimeHour;
    std::optional<qint64> closeTimeHour;
    std::optional<bool> isActive;
    nlohmann::json createdAt; // text or number, as received
    std::optional<QString> updatedAt;

    static constexpr auto fields()
    {
        // The quoted text is the key on the wire, so a member can be renamed in code while the key
        // has to stay what the server sends.
        return recordTable("StoreInfo", ZARA_FIELD(StoreInfo, idStore, "id_store"),
                           ZARA_FIELD(StoreInfo, storeCode, "store_code"),
                           ZARA_FIELD(StoreInfo, name, "name"),
                           ZARA_FIELD(StoreInfo, bookingDuration, "booking_duration"),
                           ZARA_FIELD(StoreInfo, openTimeHour, "open_time_hour"),
                           ZARA_FIELD(StoreInfo, closeTimeHour, "close_time_hour"),
                           ZARA_FIELD(StoreInfo, isActive, "is_active"),
                           ZARA_FIELD(StoreInfo, createdAt, "created_at"),
                           ZARA_FIELD(StoreInfo, updatedAt, "updated_at"));
    }
};

// Used twice in BookingLogData, for "created_by" and "user_process", so a key added here is read
// in both places.
struct UserInfo
{
    std::optional<qint64> id;
    std::optional<QString> username;
    std::optional<QString> fullName;
    std::optional<QString> email;
    std::optional<QString> role;
    std::optional<QString> extension;
    std::optional<QString> extensionAlias;
    // A set but empty list means the key was there with no entries; unset means it was absent or
    // null.
    std::optional<QList<QString>> phones;
    std::optional<QString> avatar;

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

struct BookingStatus
{
    std::optional<qint64> id;
    std::optional<QString> name;

    static constexpr auto fields()
    {
        return recordTable("BookingStatus", ZARA_FIELD(BookingStatus, id, "id"),
                           ZARA_FIELD(BookingStatus, name, "name"));
    }
};

struct HallInfo
{
    std::optional<qint64> id;
    std::optional<QString> name;

    static constexpr auto fields()
    {
        return recordTable("HallInfo", ZARA_FIELD(HallInfo, id, "id"),
                           ZARA_FIELD(HallInfo, name, "name"));
    }
};

struct TableInfo
{
    std::optional<qint64> id;
    std::optional<QString> name;

    static constexpr auto fields()
    {
        return recordTable("TableInfo", ZARA_FIELD(TableInfo, id, "id"),
                           ZARA_FIELD(TableInfo, name, "name"));
    }
};

struct BookingLogData
{
    std::optional<qint64> idBookingLog;
    std::optional<QString> bookingCode;
    // A number here, with no conversion to a date; StoreInfo keeps its own "created_at" as raw
    // JSON because that one may be text.
    std::optional<qint64> createdAt;
    std::optional<UserInfo> createdBy;
    std::optional<qint64> idCustomer;
    std::optional<QString> customerName;
    std::optional<QString> customerPhone;
    std::optional<QString> customerPhoneFormat;
    std::optional<BookingStatus> bookingStatus;
    std::optional<QString> brand;
    std::optional<StoreInfo> store;
    // The date and the hours stay text, so a caller that computes with them has to parse them
    // first.
    std::optional<QString> bookingDate;
    std::optional<QString> bookingHour;
    // Read from "booking_end_hour", while the save request sends the end of a booking as
    // "booking_end_time".
    std::optional<QString> bookingEndHour;
    std::optional<HallInfo> hall;
    std::optional<QList<TableInfo>> table;
    std::optional<UserInfo> userProcess;
    // Text in the answer, although an update request passes promotions on as any JSON value.
    std::optional<QString> promotions;
    std::optional<QString> note;

    static constexpr auto fields()
    {
        return recordTable(
            "BookingLogData", ZARA_FIELD(BookingLogData, idBookingLog, "id_booking_log"),
            ZARA_FIELD(BookingLogData, bookingCode, "booking_code"),
            ZARA_FIELD(BookingLogData, createdAt, "created_at"),
            ZARA_FIELD(BookingLogData, createdBy, "created_by"),
            ZARA_FIELD(BookingLogData, idCustomer, "id_customer"),
            ZARA_FIELD(BookingLogData, customerName, "customer_name"),
            ZARA_FIELD(BookingLogData, customerPhone, "customer_phone"),
            ZARA_FIELD(BookingLogData, customerPhoneFormat, "customer_phone_format"),
            ZARA_FIELD(BookingLogData, bookingStatus, "booking_status"),
            ZARA_FIELD(BookingLogData, brand, "brand"), ZARA_FIELD(BookingLogData, store, "store"),
            ZARA_FIELD(BookingLogData, bookingDate, "booking_date"),
            ZARA_FIELD(BookingLogData, bookingHour, "booking_hour"),
            ZARA_FIELD(BookingLogData, bookingEndHour, "booking_end_hour"),
            ZARA_FIELD(BookingLogData, hall, "hall"), ZARA_FIELD(BookingLogData, table, "table"),
            ZARA_FIELD(BookingLogData, userProcess, "user_process"),
            ZARA_FIELD(BookingLogData, promotions, "promotions"),
            ZARA_FIELD(BookingLogData, note, "note"));
    }
};

// The answer of a create or an update; "success" false is a normal answer.
struct BookingUpdateModel
{
    // Not optional: an answer without the key counts as not successful, so callers can test it
    // directly.
    bool success = false;
    // Raw JSON, so no shape is assumed; a reader has to check its type before use.
    nlohmann::json errors; // as received
    // Unset when the answer carries no booking, so it has to be checked before reading, whatever
    // "success" says.
    std::optional<BookingLogData> data;

    static constexpr auto fields()
    {
        return recordTable("BookingUpdateModel", ZARA_FIELD(BookingUpdateModel, success, "success"),
                           ZARA_FIELD(BookingUpdateModel, errors, "errors"),
                           ZARA_FIELD(BookingUpdateModel, data, "data"));
    }
};

} // namespace zara::spa::save
