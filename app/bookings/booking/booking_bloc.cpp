/*
 * Feeds the reservation list from the repository: PagedListBloc calls the two overrides for a page
 * of bookings and for a new one, and both hand back the repository's task directly, adding no step
 * of their own.
 */
#include "bookings/booking/booking_bloc.h"

#include "bookings/booking/booking_repository.h"

namespace zara::bookings {

BookingBloc::BookingBloc(std::shared_ptr<BookingRepository> repository,
                         std::shared_ptr<StateStorage> storage, QObject *parent)
    : PagedListBloc(std::move(storage), QStringLiteral("BookingBloc"), "bookings", parent)
    , m_repository(std::move(repository))
{
}

QCoro::Task<BookingBloc::Page> BookingBloc::fetchPage(int page, std::optional<QString> keyword)
{
    return m_repository->getBookingList(page, std::move(keyword));
}

QCoro::Task<Booking> BookingBloc::createItem(BookingCreatingEntity entity)
{
    return m_repository->createNewBooking(std::move(entity));
}

} // namespace zara::bookings
