/*
 * Defines the states and events of the store list and of two separate room lists. Each family has
 * initial, loading, loaded and error states that inherit a common data part, so storesFieldsOf and
 * roomsOf can read the data whichever state is held. A new state begins with empty data, so
 * whoever builds a loading or error state must copy the old data in to keep it. Only the loaded
 * store state derives anything: it makes the options from the answer.
 */
#pragma once

#include "spa/stores/list_spa_store_model.h"

#include <variant>

namespace zara::spa {

// What every state of the store list carries: the answer and the store options made from it.
struct ListSpaStoresFields
{
    // Its success flag defaults to true, so a true here does not prove that an answer has arrived.
    ListSpaStore stores;
    // Derived from stores; code that changes one without the other leaves the options out of step
    // with the answer.
    QList<QMap<QString, QString>> storeMaps;
    friend bool operator==(const ListSpaStoresFields &, const ListSpaStoresFields &) = default;
};

struct ListSpaStoresInitial : ListSpaStoresFields
{
    friend bool operator==(const ListSpaStoresInitial &, const ListSpaStoresInitial &) = default;
};
struct ListSpaStoresLoading : ListSpaStoresFields
{
    friend bool operator==(const ListSpaStoresLoading &, const ListSpaStoresLoading &) = default;
};
struct ListSpaStoresLoaded : ListSpaStoresFields
{
    // Has to be declared because the constructor below suppresses the implicit default one.
    ListSpaStoresLoaded() = default;
    // Keeps the answer as it came and makes the store options from it.
    explicit ListSpaStoresLoaded(ListSpaStore answer)
    {
        // Must run before the move on the next line, which leaves answer without dependable
        // contents.
        storeMaps = storeMapsOf(answer);
        stores = std::move(answer);
    }
    friend bool operator==(const ListSpaStoresLoaded &, const ListSpaStoresLoaded &) = default;
};
struct ListSpaStoresError : ListSpaStoresFields
{
    // Compared along with the inherited data, so a different failure text makes a different state.
    QString message;
    friend bool operator==(const ListSpaStoresError &, const ListSpaStoresError &) = default;
};
using ListSpaStoresState = std::variant<ListSpaStoresInitial, ListSpaStoresLoading,
                                        ListSpaStoresLoaded, ListSpaStoresError>;

struct FetchListSpa
{
    friend bool operator==(const FetchListSpa &, const FetchListSpa &) = default;
};
using ListSpaStoreEvent = std::variant<FetchListSpa>;

// Returns the base part of the held state without copying it. The reference is valid only while
// that state stays in the variant, so copy it before emitting a successor.
inline const ListSpaStoresFields &storesFieldsOf(const ListSpaStoresState &state)
{
    return std::visit([](const auto &s) -> const ListSpaStoresFields & { return s; }, state);
}

// What every state of a room list carries.
struct ListRoomsFields
{
    // Filled by both room families, which is what lets one roomsOf serve their two variants.
    ListRoomModel rooms;
    friend bool operator==(const ListRoomsFields &, const ListRoomsFields &) = default;
};

// The rooms of the store picked on the booking screen.
struct ListRoomsInitial : ListRoomsFields
{
    friend bool operator==(const ListRoomsInitial &, const ListRoomsInitial &) = default;
};
struct ListRoomsLoading : ListRoomsFields
{
    friend bool operator==(const ListRoomsLoading &, const ListRoomsLoading &) = default;
};
struct ListRoomsLoaded : ListRoomsFields
{
    friend bool operator==(const ListRoomsLoaded &, const ListRoomsLoaded &) = default;
};
struct ListRoomsError : ListRoomsFields
{
    QString message;
    friend bool operator==(const ListRoomsError &, const ListRoomsError &) = default;
};
using ListRoomsState =
    std::variant<ListRoomsInitial, ListRoomsLoading, ListRoomsLoaded, ListRoomsError>;
struct FetchListRooms
{
    qint64 storeId = 0;
    friend bool operator==(const FetchListRooms &, const FetchListRooms &) = default;
};
using ListRoomsEvent = std::variant<FetchListRooms>;

// The rooms of the store picked inside the booking form.
struct ListroomschangeInitial : ListRoomsFields
{
    friend bool operator==(const ListroomschangeInitial &,
                           const ListroomschangeInitial &) = default;
};
struct ListroomschangeLoading : ListRoomsFields
{
    friend bool operator==(const ListroomschangeLoading &,
                           const ListroomschangeLoading &) = default;
};
struct ListroomschangeLoaded : ListRoomsFields
{
    friend bool operator==(const ListroomschangeLoaded &, const ListroomschangeLoaded &) = default;
};
struct ListroomschangeError : ListRoomsFields
{
    QString message;
    friend bool operator==(const ListroomschangeError &, const ListroomschangeError &) = default;
};
using ListroomschangeState = std::variant<ListroomschangeInitial, ListroomschangeLoading,
                                          ListroomschangeLoaded, ListroomschangeError>;
// A type of its own, although it carries the same id as FetchListRooms, so each event belongs to
// one machine's event variant.
struct FetchListroomschange
{
    qint64 storeId = 0;
    friend bool operator==(const FetchListroomschange &, const FetchListroomschange &) = default;
};
using ListroomschangeEvent = std::variant<FetchListroomschange>;

// Accepts any variant whose alternatives all have a rooms member; another kind fails to compile.
// The result refers into state and must not outlive the state held there.
template <typename... S> const ListRoomModel &roomsOf(const std::variant<S...> &state)
{
    return std::visit([](const auto &s) -> const ListRoomModel & { return s.rooms; }, state);
}

} // namespace zara::spa
