/*
 * Loads the reservation form's pick lists, one coroutine per kind of load. Each load emits a
 * loading state, waits for the repository, then emits either the filled lists or an error built on
 * the state current at that moment. Because loads may overlap and the bloc may go away during a
 * wait, each one notes a liveness flag and the reset count beforehand and checks both before it
 * touches the bloc again.
 */
#include "bookings/booking/booking_items_bloc.h"

#include "bookings/booking/booking_repository.h"

namespace zara::bookings {

BookingItemsBloc::BookingItemsBloc(std::shared_ptr<BookingRepository> repository, QObject *parent)
    : Bloc(BookingItemsInitial{}, parent)
    , m_repository(std::move(repository))
{
    on<GetBookingItemsEvent>([this](GetBookingItemsEvent) { return loadOptions(); });
    on<GetHallEvent>([this](GetHallEvent e) { return loadHalls(std::move(e.restaurantId)); });
    on<GetTableEvent>([this](GetTableEvent e) { return loadTables(std::move(e)); });
    // The new state starts empty and only restaurants and statuses are copied in, which is what
    // drops halls and tables.
    on<RefreshBookingItemsEvent>([this](RefreshBookingItemsEvent) -> QCoro::Task<> {
        BookingItemsLoaded cleared;
        cleared.restaurants = bookingItemsOf(state()).restaurants;
        cleared.statuses = bookingItemsOf(state()).statuses;
        emit(std::move(cleared));
        co_return;
    });
    on<ResetBookingItemsEvent>([this](ResetBookingItemsEvent) -> QCoro::Task<> {
        // Makes the count differ from the one each running load noted: a load started at 0 finds 1
        // after its wait and ends without emitting.
        ++m_resets;
        emit(BookingItemsInitial{});
        co_return;
    });
}

QCoro::Task<> BookingItemsBloc::loadOptions()
{
    std::weak_ptr<bool> alive = m_alive;
    const quint64 resets = m_resets;
    BookingItemsLoading loading;
    loading.restaurants = bookingItemsOf(state()).restaurants;
    loading.statuses = bookingItemsOf(state()).statuses;
    emit(std::move(loading));

    // Both answers are gathered here and shown together. If the restaurants fail after the
    // statuses arrived, the new statuses are dropped too and the error carries the lists of the
    // current state.
    BookingItemsLoaded received;
    QString failure;
    bool loaded = false;
    try {
        auto statuses = m_repository->getStatuses();
        received.statuses = co_await statuses;
        // The order matters: alive is a local and can be tested after the bloc is gone, while
        // m_resets is a member and may be read only once the bloc is known to exist. The check
        // also guards the use of m_repository below.
        if (alive.expired() || resets != m_resets)
            co_return;
        auto restaurants = m_repository->getRestaurants();
        received.restaurants = co_await restaurants;
        loaded = true;
    } catch (...) {
        failure = GuardedZone::describe(std::current_exception());
    }
    if (alive.expired() || resets != m_resets)
        co_return;
    if (!loaded) {
        BookingItemsError error;
        error.restaurants = bookingItemsOf(state()).restaurants;
        error.statuses = bookingItemsOf(state()).statuses;
        error.error = failure;
        emit(std::move(error));
        co_return;
    }
    emit(std::move(received));
}

QCoro::Task<> BookingItemsBloc::loadHalls(QString restaurantId)
{
    std::weak_ptr<bool> alive = m_alive;
    const quint64 resets = m_resets;
    BookingItemsLoading loading;
    loading.restaurants = bookingItemsOf(state()).restaurants;
    loading.statuses = bookingItemsOf(state()).statuses;
    emit(std::move(loading));

    // Stays none when the request throws, which tells a failure from a restaurant with an empty
    // list of halls.
    std::optional<QList<Hall>> halls;
    QString failure;
    try {
        auto request = m_repository->getHalls(std::move(restaurantId));
        halls = co_await request;
    } catch (...) {
        failure = GuardedZone::describe(std::current_exception());
    }
    if (alive.expired() || resets != m_resets)
        co_return;
    // Read after the wait, so options that another load delivered meanwhile are kept instead of
    // being overwritten by older ones.
    const BookingItemsFields &now = bookingItemsOf(state());
    if (!halls) {
        BookingItemsError error;
        error.restaurants = now.restaurants;
        error.statuses = now.statuses;
        error.error = failure;
        emit(std::move(error));
        co_return;
    }
    BookingItemsLoaded loaded;
    loaded.restaurants = now.restaurants;
    loaded.statuses = now.statuses;
    loaded.halls = std::move(*halls);
    emit(std::move(loaded));
}

QCoro::Task<> BookingItemsBloc::loadTables(GetTableEvent event)
{
    std::weak_ptr<bool> alive = m_alive;
    const quint64 resets = m_resets;
    BookingItemsLoading loading;
    // Assigning through the base copies all four lists in one step while the state remains a
    // loading one; only the tables are then emptied.
    static_cast<BookingItemsFields &>(loading) = bookingItemsOf(state());
    loading.tables.clear();
    emit(std::move(loading));

    std::optional<QList<Table>> tables;
    QString failure;
    try {
        auto request = m_repository->getTables(event.hallId, std::move(event.restaurantId),
                                               std::move(event.time));
        tables = co_await request;
    } catch (...) {
        failure = GuardedZone::describe(std::current_exception());
    }
    if (alive.expired() || resets != m_resets)
        co_return;
    // A copy of the current lists, so they can be moved into the new state. Halls are kept here,
    // unlike in loadHalls, since the tables belong to one of them.
    BookingItemsFields now = bookingItemsOf(state());
    if (!tables) {
        BookingItemsError error;
        static_cast<BookingItemsFields &>(error) = std::move(now);
        error.tables.clear();
        error.error = failure;
        emit(std::move(error));
        co_return;
    }
    BookingItemsLoaded loaded;
    static_cast<BookingItemsFields &>(loaded) = std::move(now);
    loaded.tables = std::move(*tables);
    emit(std::move(loaded));
}

} // namespace zara::bookings
