/*
 * Puts the spa state machines back to their start states at logout and deletes what they stored.
 * The resets are added first, and just for machines that scope has already created; the stored
 * entries are then deleted for created and uncreated machines alike.
 */
#include "spa/spa_logout.h"

#include "data/local/forget_persisted_states.h"
#include "platform/provider_scope.h"
#include "spa/booking_spa/booking_spa_bloc.h"
#include "spa/bookings/list_booking_spa_bloc.h"
#include "spa/staff/spa_staff_blocs.h"
#include "spa/statuses/booking_status_bloc.h"

namespace zara::spa {

QStringList SpaLogout::persistedKeys()
{
    // These strings have to match the names the machines persist under, such as the "UserSpaBloc"
    // that UserSpaBloc passes to its base class.
    return {QStringLiteral("ListBookingSpaBloc"), QStringLiteral("UserSpaBloc"),
            QStringLiteral("ServicesBloc"), QStringLiteral("BookingStatusBloc"),
            QStringLiteral("BookingSpaBloc")};
}

QCoro::Task<> SpaLogout::resetAtLogout(ProviderScope &scope, StateStorage *storage)
{
    if (scope.isCreated<ListBookingSpaBloc>())
        scope.read<ListBookingSpaBloc>()->add(ResetListBookingSpa{});
    if (scope.isCreated<UserSpaBloc>())
        scope.read<UserSpaBloc>()->add(ResetUserSpa{});
    if (scope.isCreated<ServicesBloc>())
        scope.read<ServicesBloc>()->add(ResetServices{});
    if (scope.isCreated<BookingStatusBloc>())
        scope.read<BookingStatusBloc>()->add(ResetBookingStatuses{});
    if (scope.isCreated<BookingSpaBloc>())
        scope.read<BookingSpaBloc>()->add(ResetBookingSpa{});
    auto forget = forgetPersistedStates(storage, persistedKeys());
    co_await forget;
}

} // namespace zara::spa
