/*
 * Describes the answer of the booking list as nested records, from ShowBookingModel through its
 * bookings down to users, stores, halls and tables. Each struct pairs its members with JSON keys
 * in fields(), and the client reads a whole answer through these tables. The same tables serve
 * when the list is stored and restored, so a changed key affects both the server's answer and
 * saved lists. Several types share names with those in booking_spa but are separate.
 */
#pragma once

#include "data/record/record.h"

namespace zara::spa {
ZARA_RECORD_NAMESPACE;

// The paging figures of a page of spa bookings (its own record: the page defaults to 1).
struct Meta
{
    qint64 total = 0;
    qint64 page = 1;
    qint64 totalPage = 0;
    qint64 pageSize = 0;
    qint64 from = 0;
    qint64 to = 0;
    // The presence of this value, not its text, tells ListBookingSpaShape::loaded that more pages
    // follow.
    std::optional<QString> next;
    std::optional<QString> prev;

    static constexpr auto fields()
    {
        // Keys are spelled as the JSON has them: "totalPage" and "pageSize" are in camel case,
        // while the booking records use underscores.
        return recordTable("Meta", ZARA_FIELD(Meta, total, "total"), ZARA_FIELD(Meta, page, "page"),
                           ZARA_FIELD(Meta, totalPage, "totalPage"),
                           ZARA_FIELD(Meta, pageSize, "pageSize"), ZARA_FIELD(Meta, from, "from"),
                           ZARA_FIELD(Meta, to, "to"), ZARA_FIELD(Meta, next, "next"),
                           ZARA_FIELD(Meta, prev, "prev"));
    }
};

// A person who created or handles a booking.
struct UserInfo
{
    // Starts at 0, so a default user has id 0 and empty texts; in a booking, an unset optional
    // stands for no user.
    qint64 id = 0;
    QString username;
    QString fullName;
    QString email;
    QString role;
    QString extension;
    QString extensionAlias;
    QList<QString> phones;
    std::optional<QString> avatar;

    // Nine members and nine entries; a member left out of this table would be neither read nor
    // written.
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

// The store of a booking; a store without a numeric "id_store" does not read.
struct StoreInfo
{
    // The one member in these records marked required(). The mark belongs to the table entry
    // below, so the default 0 applies only to a store built in code.
    qint64 idStore = 0;
    QString storeCode;
    QString name;
    qint64 bookingDuration = 0;
    // Whole numbers, unlike the booking's own hours, which are texts such as "09:30".
    qint64 openTimeHour = 0;
    qint64 closeTimeHour = 0;
    bool isActive = false;
    // Plain texts here, but optional ones in booking_spa::Store, so copying from that type needs a
    // choice for the unset case.
    QString createdAt;
    QString updatedAt;

    static constexpr auto fields()
    {
        return recordTable("StoreInfo", ZARA_FIELD(StoreInfo, idStore, "id_store").required(),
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

// The room of a booking.
struct HallInfo
{
    qint64 id = 0;
    QString name;

    // {"id": 4, "name": "Room A"} reads as id 4 and name "Room A".
    static constexpr auto fields()
    {
        return recordTable("HallInfo", ZARA_FIELD(HallInfo, id, "id"),
                           ZARA_FIELD(HallInfo, name, "name"));
    }
};

// One booked bed.
struct TableInfo
{
    qint64 id = 0;
    QString name;

    static constexpr auto fields()
    {
        return recordTable("TableInfo", ZARA_FIELD(TableInfo, id, "id"),
                           ZARA_FIELD(TableInfo, name, "name"));
    }
};

// The status a booking has.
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

// One spa booking as the booking list gives it. "booking_service_name" carries the ids of the
// booked services, not their names.
struct BookingData
{
    qint64 idBookingLog = 0;
    QString bookingCode;
    // A number, while the dates and hours of the booking itself are texts.
    qint64 createdAt = 0;
    std::optional<UserInfo> createdBy;
    qint64 idCustomer = 0;
    QString customerName;
    QString customerPhone;
    QString customerPhoneFormat;
    // Optional, as are the store, the hall and both users; each must be checked before it is used.
    std::optional<BookingStatus> bookingStatus;
    // Raw JSON, null by default, passed along without a fixed shape; the same holds for
    // promotions.
    nlohmann::json brand;
    std::optional<StoreInfo> store;
    // In this form the texts sort in time order, so two dates can be compared as strings.
    QString bookingDate;    // yyyy-MM-dd
    QString bookingHour;    // HH:mm
    QString bookingEndHour; // HH:mm
    std::optional<HallInfo> hall;
    // A list, since one booking can take several beds; with none it is simply empty.
    QList<TableInfo> table;
    std::optional<UserInfo> userProcess;
    nlohmann::json promotions;
    QString note;
    // Numbers, so a view that wants service names has to look them up elsewhere. The member and
    // its key differ on purpose in the table: bookingServiceIds goes with "booking_service_name".
    QList<qint64> bookingServiceIds;

    static constexpr auto fields()
    {
        return recordTable(
            "BookingData", ZARA_FIELD(BookingData, idBookingLog, "id_booking_log"),
            ZARA_FIELD(BookingData, bookingCode, "booking_code"),
            ZARA_FIELD(BookingData, createdAt, "created_at"),
            ZARA_FIELD(BookingData, createdBy, "created_by"),
            ZARA_FIELD(BookingData, idCustomer, "id_customer"),
            ZARA_FIELD(BookingData, customerName, "customer_name"),
            ZARA_FIELD(BookingData, customerPhone, "customer_phone"),
            ZARA_FIELD(BookingData, customerPhoneFormat, "customer_phone_format"),
            ZARA_FIELD(BookingData, bookingStatus, "booking_status"),
            ZARA_FIELD(BookingData, brand, "brand"), ZARA_FIELD(BookingData, store, "store"),
            ZARA_FIELD(BookingData, bookingDate, "booking_date"),
            ZARA_FIELD(BookingData, bookingHour, "booking_hour"),
            ZARA_FIELD(BookingData, bookingEndHour, "booking_end_hour"),
            ZARA_FIELD(BookingData, hall, "hall"), ZARA_FIELD(BookingData, table, "table"),
            ZARA_FIELD(BookingData, userProcess, "user_process"),
            ZARA_FIELD(BookingData, promotions, "promotions"),
            ZARA_FIELD(BookingData, note, "note"),
            ZARA_FIELD(BookingData, bookingServiceIds, "booking_service_name"));
    }
};

// The answer of the booking list (GET /v3/booking).
struct ShowBookingModel
{
    std::optional<Meta> meta;
    // Optional around the list, so an answer without bookings data differs from one with an empty
    // list. Check it before looping.
    std::optional<QList<BookingData>> data;

    static constexpr auto fields()
    {
        return recordTable("ShowBookingModel", ZARA_FIELD(ShowBookingModel, meta, "meta"),
                           ZARA_FIELD(ShowBookingModel, data, "data"));
    }
};

} // namespace zara::spa
