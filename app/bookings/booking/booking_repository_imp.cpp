/*
 * Turns repository calls into HTTP requests through one BookingClient. Reads with arguments pack
 * them into QueryParams, and creation turns its entity into a multipart form. The pick lists pass
 * the client's result to listDataOf, which yields the bare list, while the list page and the
 * creation await their answers here and log them at debug level.
 */
#include "bookings/booking/booking_repository_imp.h"

#include "bookings/bookings_log.h"
#include "data/envelopes/list_data_of.h"

#include <stdexcept>

namespace zara::bookings {

BookingRepositoryImp::BookingRepositoryImp(std::shared_ptr<HttpClient> http, ApiBaseUrl baseUrl)
    : m_client(std::move(http), std::move(baseUrl))
{
}

QCoro::Task<MetaListResponse<Booking>>
BookingRepositoryImp::getBookingList(int page, std::optional<QString> keyword)
{
    QueryParams query;
    query.set(QStringLiteral("page"), page);
    // An absent keyword is set as JSON null, like the store and date keys below; an empty one is
    // set as an empty string, a different value.
    query.set(QStringLiteral("keyword"),
              keyword ? nlohmann::json(keyword->toStdString()) : nlohmann::json());
    // Store and dates are not filtered on: the keys go bare.
    query.set(QStringLiteral("store_code"), nlohmann::json());
    query.set(QStringLiteral("from_date"), nlohmann::json());
    query.set(QStringLiteral("to_date"), nlohmann::json());
    auto request = m_client.getBookingList(std::move(query));
    auto answer = co_await request;
    // An answer without data is logged as 0 bookings and still returned, so the caller has to
    // check data before using it.
    qCDebug(lcBookings) << "[Bookings] page" << page << "brought"
                        << (answer.data ? answer.data->size() : 0) << "bookings";
    co_return answer;
}

QCoro::Task<QList<Restaurant>> BookingRepositoryImp::getRestaurants()
{
    return listDataOf(m_client.getRestaurants(), MissingListData::Fails, "restaurant");
}

QCoro::Task<QList<Hall>> BookingRepositoryImp::getHalls(QString restaurantId)
{
    QueryParams query;
    query.set(QStringLiteral("id"), restaurantId.toStdString());
    return listDataOf(m_client.getHalls(std::move(query)), MissingListData::Fails, "hall");
}

QCoro::Task<QList<Table>> BookingRepositoryImp::getTables(int hallId, QString restaurantId,
                                                          QDateTime time)
{
    QueryParams query;
    query.set(QStringLiteral("id_restaurant"), restaurantId.toStdString());
    query.set(QStringLiteral("id_hall"), hallId);
    // The text carries no zone and no seconds: 12:30:45 UTC on a machine at UTC+7 goes out as
    // 19:30, on the local date.
    query.set(QStringLiteral("datetime"),
              time.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm")).toStdString());
    return listDataOf(m_client.getTables(std::move(query)), MissingListData::Fails, "table");
}

QCoro::Task<QList<IdName>> BookingRepositoryImp::getStatuses()
{
    return listDataOf(m_client.getStatuses(), MissingListData::Fails, "booking status");
}

QCoro::Task<Booking> BookingRepositoryImp::createNewBooking(BookingCreatingEntity entity)
{
    MultipartForm form = entity.toFormData();
    auto request = m_client.createNewBooking(std::move(form));
    auto answer = co_await request;
    // The exception is kept in the task and rethrown where the caller awaits it.
    if (!answer.data)
        throw std::runtime_error("The booking creation answer carries no data");
    // Logged before the move below, which leaves the answer's booking in a moved-from state.
    qCDebug(lcBookings).noquote() << "[Bookings] created" << zara::toText(*answer.data);
    Booking created = std::move(*answer.data);
    co_return created;
}

} // namespace zara::bookings
