#pragma once

#include "spa/save/booking_update_client.h"

namespace zara::spa {

// The values of a booking that both a create and an update send.
struct BookingSaveInput
{
    QString bookingDate;
    QString bookingEndTime;
    QString bookingHour;
    QString customerName;
    QString customerPhone;
    QString hallId;
    QString idStore;
    QString note;
    QList<qint64> spaServiceIds;
    QList<QString> tableId;
    qint64 userProcess = 0;
};

// What an update sends beside them.
struct BookingUpdateInput
{
    QString bookingCode;
    qint64 idBookingStatus = 0;
    nlohmann::json promotions; // sent unchanged, null included
    bool skipCheckTableChange = false;
};

// The spa booking save API: builds the request body in the backend's key order and returns the
// answer whatever its "success" says. Holds no state between calls.
class BookingUpdateRepository
{
public:
    virtual ~BookingUpdateRepository() = default;
    virtual QCoro::Task<save::BookingUpdateModel> createBooking(BookingSaveInput input) = 0;
    virtual QCoro::Task<save::BookingUpdateModel>
    updateBookingSpaAll(BookingSaveInput input, BookingUpdateInput update) = 0;
};

class BookingUpdateRepositoryImp final : public BookingUpdateRepository
{
public:
    BookingUpdateRepositoryImp(std::shared_ptr<HttpClient> http, ApiBaseUrl baseUrl);

    QCoro::Task<save::BookingUpdateModel> createBooking(BookingSaveInput input) override;
    QCoro::Task<save::BookingUpdateModel> updateBookingSpaAll(BookingSaveInput input,
                                                              BookingUpdateInput update) override;

    // The 13 keys both bodies carry, in order; "promotions" holds the value given.
    static void appendBookingKeys(nlohmann::ordered_json &body, const BookingSaveInput &input,
                                  const nlohmann::json &promotions);

private:
    BookingUpdateClient m_client;
};

} // namespace zara::spa
