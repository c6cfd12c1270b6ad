#pragma once

#include "data/record/record.h"

namespace zara::spa::statuses {
ZARA_RECORD_NAMESPACE;

// One status that a spa booking can take.
struct BookingStatusData
{
    qint64 id = 0;
    QString name;

    static constexpr auto fields()
    {
        return recordTable("BookingStatusData", ZARA_FIELD(BookingStatusData, id, "id"),
                           ZARA_FIELD(BookingStatusData, name, "name"));
    }
};

// The answer of GET /v2/booking/get-statuses (a booking's own status is spa::BookingStatus).
struct BookingStatus
{
    bool success = false;
    nlohmann::json errors; // as received; null when none
    QList<BookingStatusData> data;

    static constexpr auto fields()
    {
        return recordTable("BookingStatus", ZARA_FIELD(BookingStatus, success, "success"),
                           ZARA_FIELD(BookingStatus, errors, "errors"),
                           ZARA_FIELD(BookingStatus, data, "data"));
    }
};

} // namespace zara::spa::statuses
