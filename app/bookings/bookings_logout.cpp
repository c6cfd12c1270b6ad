/*
 * Asks the state machines that already exist to reset, then awaits deletion of the stored list
 * state.
 */
#include "bookings/bookings_logout.h"

#include "bookings/booking/booking_bloc.h"
#include "bookings/booking/booking_items_bloc.h"
#include "data/local/forget_persisted_states.h"
#include "platform/provider_scope.h"

namespace zara::bookings {

QStringList BookingsLogout::persistedKeys()
{
    // Must equal the key the list state is stored under, or that entry would survive logout.
    return {QStringLiteral("BookingBloc")};
}

QCoro::Task<> BookingsLogout::resetAtLogout(ProviderScope &scope, StateStorage *storage)
{
    // Checked first so that logout does not create a bloc merely to reset it.
    if (scope.isCreated<BookingBloc>())
        scope.read<BookingBloc>()->add(ResetBookingsEvent{});
    if (scope.isCreated<BookingItemsBloc>())
        scope.read<BookingItemsBloc>()->add(ResetBookingItemsEvent{});
    auto forget = forgetPersistedStates(storage, persistedKeys());
    co_await forget;
}

} // namespace zara::bookings
