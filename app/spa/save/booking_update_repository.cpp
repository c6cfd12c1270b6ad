/*
 * Builds the JSON bodies of the two spa booking saves, sends them through BookingUpdateClient and
 * returns the answer without judging it. appendBookingKeys writes the part both bodies share; an
 * update puts its own three keys in front. ordered_json keeps insertion order, so the order of the
 * assignments is the order on the wire.
 */
#include "spa/save/booking_update_repository.h"

#include "spa/spa_log.h"

namespace zara::spa {

BookingUpdateRepositoryImp::BookingUpdateRepositoryImp(std::shared_ptr<HttpClient> http,
                                                       ApiBaseUrl baseUrl)
    : m_client(std::move(http), std::move(baseUrl))
{
}

void BookingUpdateRepositoryImp::appendBookingKeys(nlohmann::ordered_json &body,
                                                   const BookingSaveInput &input,
                                                   const nlohmann::json &promotions)
{
    // Made as arrays up front, since a default JSON value is null: a booking without tables sends
    // [] and not null. Table ids go out as text, service ids as numbers.
    nlohmann::ordered_json tables = nlohmann::ordered_json::array();
    for (const QString &table : input.tableId)
        tables.push_back(table.toStdString());
    nlohmann::ordered_json services = nlohmann::ordered_json::array();
    for (const qint64 service : input.spaServiceIds)
        services.push_back(service);
    body["customer_name"] = input.customerName.toStdString();
    body["customer_phone"] = input.customerPhone.toStdString();
    body["id_store"] = input.idStore.toStdString();
    body["hall_id"] = input.hallId.toStdString();
    body["table_id"] = std::move(tables);
    body["booking_date"] = input.bookingDate.toStdString();
    body["booking_hour"] = input.bookingHour.toStdString();
    body["booking_end_time"] = input.bookingEndTime.toStdString();
    // The source is a plain json value, which keeps object keys sorted, so keys nested in here go
    // out alphabetically.
    body["promotions"] = nlohmann::ordered_json(promotions);
    body["user_process"] = input.userProcess;
    body["send_sms"] = false;
    body["spa_service_ids"] = std::move(services);
    body["note"] = input.note.toStdString();
}

QCoro::Task<save::BookingUpdateModel>
BookingUpdateRepositoryImp::createBooking(BookingSaveInput input)
{
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    // nullptr becomes JSON null, so a create sends "promotions" as null.
    appendBookingKeys(body, input, nullptr);
    auto request = m_client.createBooking(std::move(body));
    save::BookingUpdateModel answer = co_await request;
    qCDebug(spaLog) << "===================================>";
    // The answer can hold customer phone numbers, so its text passes through maskPhonesForLog
    // before it is logged.
    qCDebug(spaLog).noquote() << maskPhonesForLog(zara::toText(answer));
    co_return answer;
}

QCoro::Task<save::BookingUpdateModel>
BookingUpdateRepositoryImp::updateBookingSpaAll(BookingSaveInput input, BookingUpdateInput update)
{
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    body["booking_code"] = update.bookingCode.toStdString();
    body["skip_check_table_change"] = update.skipCheckTableChange;
    body["id_booking_status"] = update.idBookingStatus;
    appendBookingKeys(body, input, update.promotions);
    auto request = m_client.updateBookingSpaAll(std::move(body));
    save::BookingUpdateModel answer = co_await request;
    co_return answer;
}

} // namespace zara::spa
