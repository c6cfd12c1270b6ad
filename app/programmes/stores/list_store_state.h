/*
 * Defines the states and events of the store list as plain values held in two variants. The states
 * share one base with the store model, so storeModelOf reads the stores without asking which state
 * is current.
 */
#pragma once

#include "programmes/stores/list_store_model.h"

#include <variant>

namespace zara::programmes {

// What every state of the store list carries. States compare by content, so a newer list is
// always delivered.
struct ListStoreFields
{
    ListStoreModel storeModel;
    friend bool operator==(const ListStoreFields &, const ListStoreFields &) = default;
};

struct ListStoreInitial : ListStoreFields
{
    // Compares the inherited fields; in the variant a different alternative already counts as
    // unequal, so an initial and a loading state with the same stores still differ.
    friend bool operator==(const ListStoreInitial &, const ListStoreInitial &) = default;
};
struct ListStoreLoading : ListStoreFields
{
    friend bool operator==(const ListStoreLoading &, const ListStoreLoading &) = default;
};
struct ListStoreLoaded : ListStoreFields
{
    friend bool operator==(const ListStoreLoaded &, const ListStoreLoaded &) = default;
};
struct ListStoreError : ListStoreFields
{
    // Part of the comparison, so two failures with the same stores but different texts are
    // different states.
    QString message;
    friend bool operator==(const ListStoreError &, const ListStoreError &) = default;
};
using ListStoreState =
    std::variant<ListStoreInitial, ListStoreLoading, ListStoreLoaded, ListStoreError>;

struct FetchStores
{
    friend bool operator==(const FetchStores &, const FetchStores &) = default;
};
// Back to the start state (logout).
struct ResetStores
{
    friend bool operator==(const ResetStores &, const ResetStores &) = default;
};
using ListStoreEvent = std::variant<FetchStores, ResetStores>;

inline const ListStoreModel &storeModelOf(const ListStoreState &state)
{
    // The explicit return type keeps this a reference into the given state instead of a copy, so
    // the result must not be used after that state is gone.
    return std::visit([](const auto &s) -> const ListStoreModel & { return s.storeModel; }, state);
}

} // namespace zara::programmes
