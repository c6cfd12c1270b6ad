/*
 * Defines the states and events of the slot booking list. Each state derives from the same fields,
 * so a reader can get the bookings and the paging flag without knowing which state is current.
 */
#pragma once

#include "spa/bookings/show_booking_model.h"

#include <variant>

namespace zara::spa {

// What every state of the slot booking list carries.
struct ListBookingSpaFields
{
    // The whole answer is kept, paging figures included; its data may be absent, so check it
    // before going through the bookings.
    ShowBookingModel bookings;
    // False in a default state, which means "not known to be complete" and says nothing about an
    // empty list.
    bool hasReachedMax = false;
    friend bool operator==(const ListBookingSpaFields &, const ListBookingSpaFields &) = default;
};

struct ListBookingSpaInitial : ListBookingSpaFields
{
    friend bool operator==(const ListBookingSpaInitial &, const ListBookingSpaInitial &) = default;
};
struct ListBookingSpaLoading : ListBookingSpaFields
{
    friend bool operator==(const ListBookingSpaLoading &, const ListBookingSpaLoading &) = default;
};
struct ListBookingSpaLoaded : ListBookingSpaFields
{
    friend bool operator==(const ListBookingSpaLoaded &, const ListBookingSpaLoaded &) = default;
};
// Adds the failure text to the shared fields, so a view can show the message beside the bookings.
struct ListBookingSpaError : ListBookingSpaFields
{
    QString message;
    friend bool operator==(const ListBookingSpaError &, const ListBookingSpaError &) = default;
};
using ListBookingSpaState = std::variant<ListBookingSpaInitial, ListBookingSpaLoading,
                                         ListBookingSpaLoaded, ListBookingSpaError>;

// The bookings of one store between two days ("yyyy-MM-dd").
struct FetchListBookingSpa
{
    qint64 storeId = 0;
    QString fromDate;
    QString toDate;
    friend bool operator==(const FetchListBookingSpa &, const FetchListBookingSpa &) = default;
};
// Back to the start state (logout).
struct ResetListBookingSpa
{
    friend bool operator==(const ResetListBookingSpa &, const ResetListBookingSpa &) = default;
};
using ListBookingSpaEvent = std::variant<FetchListBookingSpa, ResetListBookingSpa>;

// Refers to the base part inside the given state and copies nothing; the reference ends with that
// state.
inline const ListBookingSpaFields &listBookingSpaFieldsOf(const ListBookingSpaState &state)
{
    return std::visit([](const auto &s) -> const ListBookingSpaFields & { return s; }, state);
}

} // namespace zara::spa
