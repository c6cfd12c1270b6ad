#pragma once

#include "bookings/booking/booking.h"
#include "bookings/booking/booking_creating_entity.h"
#include "data/envelopes/paged_list_bloc.h"

#include <memory>

namespace zara::bookings {

class BookingRepository;

using BookingFields = PagedListFields<Booking>;
using BookingState = PagedListState<Booking>;
using BookingInitial = PagedInitial<Booking>;
using BookingLoading = PagedLoading<Booking>;
using BookingLoaded = PagedLoaded<Booking>;
using BookingRefreshing = PagedRefreshing<Booking>;
using BookingError = PagedError<Booking>;
using SearchBookingLoading = PagedSearchLoading<Booking>;
using SearchBookingLoaded = PagedSearchLoaded<Booking>;
using SearchBookingError = PagedSearchError<Booking>;
using AddBookingLoading = PagedAddLoading<Booking>;
using AddBookingError = PagedAddError<Booking>;

using BookingEvent = PagedListEvent<BookingCreatingEntity>;
using ResetBookingsEvent = PagedReset;
using GetBookingsEvent = PagedGet;
using RefreshBookingsEvent = PagedRefresh;
using SearchBookingsEvent = PagedSearch;
using AddNewBooking = PagedAddNew<BookingCreatingEntity>;

// The reservation list: bookings browsed page by page, a keyword search beside them and the
// creation of a reservation, which comes first in the list (`created` is the new booking, in the
// one state emitted right after it). Persisted under "BookingBloc" as
// {"bookings", "page", "hasReachedMax"}.
class BookingBloc final : public PagedListBloc<Booking, BookingCreatingEntity>
{
public:
    BookingBloc(std::shared_ptr<BookingRepository> repository,
                std::shared_ptr<StateStorage> storage, QObject *parent = nullptr);

protected:
    QCoro::Task<Page> fetchPage(int page, std::optional<QString> keyword) override;
    QCoro::Task<Booking> createItem(BookingCreatingEntity entity) override;

private:
    std::shared_ptr<BookingRepository> m_repository;
};

} // namespace zara::bookings
