#pragma once

#include "data/models/id_name.h"
#include "data/models/type_model.h"

#include <QList>
#include <QString>
#include <variant>

namespace zara::customers {

// The five option lists of the new-customer form.
struct CustomerItemsLists
{
    QList<TypeModel> types;
    QList<IdName> sources;
    QList<IdName> creators;
    QList<IdName> careers;
    QList<IdName> cards;

    friend bool operator==(const CustomerItemsLists &, const CustomerItemsLists &) = default;
};

// Initial, loading and error states hold five empty lists; loaded the lists received.
struct CustomerItemsInitial : CustomerItemsLists
{
    friend bool operator==(const CustomerItemsInitial &, const CustomerItemsInitial &) = default;
};
struct CustomerItemsLoading : CustomerItemsLists
{
    friend bool operator==(const CustomerItemsLoading &, const CustomerItemsLoading &) = default;
};
struct CustomerItemsLoaded : CustomerItemsLists
{
    friend bool operator==(const CustomerItemsLoaded &, const CustomerItemsLoaded &) = default;
};
struct CustomerItemsError : CustomerItemsLists
{
    QString error;
    friend bool operator==(const CustomerItemsError &, const CustomerItemsError &) = default;
};

using CustomerItemsState = std::variant<CustomerItemsInitial, CustomerItemsLoading,
                                        CustomerItemsLoaded, CustomerItemsError>;

inline const CustomerItemsLists &customerItemsOf(const CustomerItemsState &state)
{
    return std::visit([](const auto &s) -> const CustomerItemsLists & { return s; }, state);
}

// Load the five lists, one request after the other.
struct GetCustomerItemsEvent
{
};
// Back to the empty start state (at logout).
struct ResetCustomerItemsEvent
{
};
using CustomerItemsEvent = std::variant<GetCustomerItemsEvent, ResetCustomerItemsEvent>;

} // namespace zara::customers
