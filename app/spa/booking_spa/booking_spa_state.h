/*
 * Defines the states and events of the booking state record. The state structs share one base with
 * the record, so bookingSpaOf can read it whichever state is current.
 */
#pragma once

#include "spa/booking_spa/booking_spa_model.h"

#include <variant>

namespace zara::spa {

// What every state of the booking state record carries.
struct BookingSpaFields
{
    booking_spa::BookingSpa bookingSpa;
    // The defaulted comparison in each derived state includes this base. Two variants are equal
    // only if they hold the same state type too, so loading and loaded with one record still
    // differ.
    friend bool operator==(const BookingSpaFields &, const BookingSpaFields &) = default;
};
struct BookingSpaInitial : BookingSpaFields
{
    friend bool operator==(const BookingSpaInitial &, const BookingSpaInitial &) = default;
};
struct BookingSpaLoading : BookingSpaFields
{
    friend bool operator==(const BookingSpaLoading &, const BookingSpaLoading &) = default;
};
struct BookingSpaLoaded : BookingSpaFields
{
    friend bool operator==(const BookingSpaLoaded &, const BookingSpaLoaded &) = default;
};
struct BookingSpaError : BookingSpaFields
{
    QString message;
    friend bool operator==(const BookingSpaError &, const BookingSpaError &) = default;
};
using BookingSpaState =
    std::variant<BookingSpaInitial, BookingSpaLoading, BookingSpaLoaded, BookingSpaError>;

// Carries no booking data; the event is just the trigger.
struct CreateBookingSpa
{
    friend bool operator==(const CreateBookingSpa &, const CreateBookingSpa &) = default;
};
// Back to the start state (logout).
struct ResetBookingSpa
{
    friend bool operator==(const ResetBookingSpa &, const ResetBookingSpa &) = default;
};
using BookingSpaEvent = std::variant<CreateBookingSpa, ResetBookingSpa>;

// Returns a reference into the given state, so it must not outlive that state. The lambda's
// written return type matters: plain auto would return a copy, and the reference would dangle.
inline const booking_spa::BookingSpa &bookingSpaOf(const BookingSpaState &state)
{
    return std::visit([](const auto &s) -> const booking_spa::BookingSpa & { return s.bookingSpa; },
                      state);
}

} // namespace zara::spa
