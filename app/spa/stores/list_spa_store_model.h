#pragma once

#include "data/record/record.h"

#include <QMap>

namespace zara::spa {
ZARA_RECORD_NAMESPACE;

// One spa store with its opening and closing hours (whole hours of the day).
struct StoreData
{
    qint64 idStore = 0;
    QString storeCode;
    QString name;
    std::optional<qint64> bookingDuration;
    std::optional<qint64> openTimeHour;
    std::optional<qint64> closeTimeHour;
    bool isActive = false;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;

    static constexpr auto fields()
    {
        return recordTable("StoreData", ZARA_FIELD(StoreData, idStore, "id_store"),
                           ZARA_FIELD(StoreData, storeCode, "store_code"),
                           ZARA_FIELD(StoreData, name, "name"),
                           ZARA_FIELD(StoreData, bookingDuration, "booking_duration"),
                           ZARA_FIELD(StoreData, openTimeHour, "open_time_hour"),
                           ZARA_FIELD(StoreData, closeTimeHour, "close_time_hour"),
                           ZARA_FIELD(StoreData, isActive, "is_active"),
                           ZARA_FIELD(StoreData, createdAt, "created_at"),
                           ZARA_FIELD(StoreData, updatedAt, "updated_at"));
    }
};

// The answer of GET /booking/get-booking-store.
struct ListSpaStore
{
    bool success = true;
    std::optional<QString> errors;
    std::optional<QList<StoreData>> data;

    static constexpr auto fields()
    {
        return recordTable("ListSpaStore", ZARA_FIELD(ListSpaStore, success, "success"),
                           ZARA_FIELD(ListSpaStore, errors, "errors"),
                           ZARA_FIELD(ListSpaStore, data, "data"));
    }
};

// One bed of a room.
struct TableData
{
    qint64 id = 0;
    QString name;

    static constexpr auto fields()
    {
        return recordTable("TableData", ZARA_FIELD(TableData, id, "id"),
                           ZARA_FIELD(TableData, name, "name"));
    }
};

// The store as the rooms answer repeats it in every room (times as numbers here).
struct RestaurantData
{
    qint64 id = 0;
    QString name;
    qint64 bookingDuration = 0;
    qint64 openTimeHour = 0;
    qint64 closeTimeHour = 0;
    std::optional<qint64> createdAt;
    qint64 updatedAt = 0;

    static constexpr auto fields()
    {
        return recordTable("RestaurantData", ZARA_FIELD(RestaurantData, id, "id"),
                           ZARA_FIELD(RestaurantData, name, "name"),
                           ZARA_FIELD(RestaurantData, bookingDuration, "booking_duration"),
                           ZARA_FIELD(RestaurantData, openTimeHour, "open_time_hour"),
                           ZARA_FIELD(RestaurantData, closeTimeHour, "close_time_hour"),
                           ZARA_FIELD(RestaurantData, createdAt, "created_at"),
                           ZARA_FIELD(RestaurantData, updatedAt, "updated_at"));
    }
};

// One room of a store with its beds in answer order.
struct RoomData
{
    qint64 id = 0;
    QString name;
    std::optional<RestaurantData> restaurant;
    std::optional<QList<TableData>> tables;

    static constexpr auto fields()
    {
        return recordTable(
            "RoomData", ZARA_FIELD(RoomData, id, "id"), ZARA_FIELD(RoomData, name, "name"),
            ZARA_FIELD(RoomData, restaurant, "restaurant"), ZARA_FIELD(RoomData, tables, "tables"));
    }
};

// The answer of GET /v3/booking/get-halls.
struct ListRoomModel
{
    bool success = true;
    QString errors;
    std::optional<QList<RoomData>> data;

    static constexpr auto fields()
    {
        return recordTable("ListRoomModel", ZARA_FIELD(ListRoomModel, success, "success"),
                           ZARA_FIELD(ListRoomModel, errors, "errors"),
                           ZARA_FIELD(ListRoomModel, data, "data"));
    }
};

// The store options of a store list, one map per store in answer order: "id", "name",
// "open_time_hour" and "close_time_hour" as decimal texts (an absent hour as "").
QList<QMap<QString, QString>> storeMapsOf(const ListSpaStore &stores);

} // namespace zara::spa
