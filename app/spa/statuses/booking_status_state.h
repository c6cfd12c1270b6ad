/*
 * Models the status catalogue as a variant of four states over one shared list, with its events in
 * a second variant. The states inherit the list, so generic code can read it without asking which
 * state is held. Variant equality compares the held alternative first, so loading and loaded
 * differ even with equal lists.
 */
#pragma once

#include "spa/statuses/booking_status_model.h"

#include <variant>

namespace zara::spa {

// What every state of the status catalogue carries: a reader can always take the list.
struct BookingStatusFields
{
    QList<statuses::BookingStatusData> statuses;
    friend bool operator==(const BookingStatusFields &, const BookingStatusFields &) = default;
};

struct BookingStatusInitial : BookingStatusFields
{
    friend bool operator==(const BookingStatusInitial &, const BookingStatusInitial &) = default;
};
struct BookingStatusLoading : BookingStatusFields
{
    friend bool operator==(const BookingStatusLoading &, const BookingStatusLoading &) = default;
};
struct BookingStatusLoaded : BookingStatusFields
{
    friend bool operator==(const BookingStatusLoaded &, const BookingStatusLoaded &) = default;
};
struct BookingStatusError : BookingStatusFields
{
    // Takes part in the comparison: two errors with equal lists but different messages are
    // unequal.
    QString message;
    friend bool operator==(const BookingStatusError &, const BookingStatusError &) = default;
};
using BookingStatusState = std::variant<BookingStatusInitial, BookingStatusLoading,
                                        BookingStatusLoaded, BookingStatusError>;

struct GetBookingStatusesEvent
{
    friend bool operator==(const GetBookingStatusesEvent &,
                           const GetBookingStatusesEvent &) = default;
};
// Back to the start state (logout).
struct ResetBookingStatuses
{
    friend bool operator==(const ResetBookingStatuses &, const ResetBookingStatuses &) = default;
};
using BookingStatusEvent = std::variant<GetBookingStatusesEvent, ResetBookingStatuses>;

// The returned reference points into state, so it must not outlive it or a later assignment to it.
inline const QList<statuses::BookingStatusData> &statusesOf(const BookingStatusState &state)
{
    // The lambda names its return type because a deduced one would copy the list and leave a
    // dangling reference.
    return std::visit(
        [](const auto &s) -> const QList<statuses::BookingStatusData> & { return s.statuses; },
        state);
}

} // namespace zara::spa
