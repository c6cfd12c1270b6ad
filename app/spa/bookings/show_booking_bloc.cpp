/*
 * Loads the bookings of several stores one after another and emits them as one result. Local
 * variables collect the replies, so listeners see loading and then either the full result or an
 * error.
 */
#include "spa/bookings/show_booking_bloc.h"

#include "platform/guarded_zone.h"
#include "spa/bookings/show_booking_repository.h"

namespace zara::spa {

ShowBookingBloc::ShowBookingBloc(std::shared_ptr<ShowBookingRepository> repository, QObject *parent)
    : Bloc(ShowBookingInitial{}, parent)
    , m_repository(std::move(repository))
{
    deliverEveryEmission();
    on<FetchMultiStoreBookings>(
        [this](FetchMultiStoreBookings event) { return fetch(std::move(event)); });
}

QCoro::Task<> ShowBookingBloc::fetch(FetchMultiStoreBookings event)
{
    // This weak pointer lives in the coroutine's own frame, so it can be checked after the bloc is
    // gone, when members cannot be touched.
    std::weak_ptr<bool> alive = m_alive;
    emit(ShowBookingLoading{});
    BookingsByStore byStore;
    QString failure;
    bool failed = false;
    try {
        for (const qint64 storeId : std::as_const(event.storeIds)) {
            auto request = m_repository->getListShowBooking(event.fromDate, storeId, event.toDate);
            ShowBookingModel model = co_await request;
            if (alive.expired())
                co_return;
            // A repeated store id is asked again and its later reply replaces the earlier one: ids
            // 3, 5, 3 send three requests and leave two entries, 3 before 5.
            auto same = std::find_if(byStore.begin(), byStore.end(), [storeId](const auto &entry) {
                return entry.first == storeId;
            });
            if (same != byStore.end())
                same->second = std::move(model);
            else
                byStore.append({storeId, std::move(model)});
        }
    } catch (...) {
        failed = true;
        failure = GuardedZone::describe(std::current_exception());
    }
    // Covers the failure path as well, since a request may throw after the bloc has been
    // destroyed.
    if (alive.expired())
        co_return;
    if (failed) {
        emit(ShowBookingError{failure});
        co_return;
    }
    // With no store ids the loop does nothing and an empty result is emitted as loaded.
    emit(ShowMultiStoreBookingLoaded{std::move(byStore)});
}

} // namespace zara::spa
