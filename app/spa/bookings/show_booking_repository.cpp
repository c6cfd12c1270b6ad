/*
 * Turns a store id and two dates into the "id_store", "from_date" and "to_date" query of one
 * client call and returns the answer as it came. The dates go out as given, without a check of
 * format or order.
 */
#include "spa/bookings/show_booking_repository.h"

namespace zara::spa {

ShowBookingRepositoryImp::ShowBookingRepositoryImp(std::shared_ptr<HttpClient> http,
                                                   ApiBaseUrl baseUrl)
    : m_client(std::move(http), std::move(baseUrl))
{
}

QCoro::Task<ShowBookingModel>
ShowBookingRepositoryImp::getListShowBooking(QString fromDate, qint64 storeId, QString toDate)
{
    QueryParams query;
    query.set(QStringLiteral("id_store"), storeId);
    query.set(QStringLiteral("from_date"), fromDate.toStdString());
    query.set(QStringLiteral("to_date"), toDate.toStdString());
    auto request = m_client.getListShowBooking(std::move(query));
    ShowBookingModel model = co_await request;
    co_return model;
}

} // namespace zara::spa
