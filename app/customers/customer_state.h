/*
 * Defines the states CustomerBloc can be in. Each state type derives from CustomerFields, so the
 * lists and their paging travel through loading and error states too and a view can keep showing
 * them. The type tells what is happening, and customerFieldsOf reads the shared fields without
 * asking which type it is.
 */
#pragma once

#include "data/models/customer.h"

#include <QList>
#include <QString>
#include <optional>
#include <variant>

namespace zara::customers {

// What every state of CustomerBloc carries: the plain list with its paging, the search with its
// own paging, and the customer just created (only in the one state emitted after a creation).
struct CustomerFields
{
    QList<Customer> customers;
    int page = 0; // last page requested (while loading) or loaded; 0 before the first
    bool hasReachedMax = false;
    // Kept apart from customers, so a search leaves the plain list and its page as they were.
    QList<Customer> searchCustomers;
    int searchPage = 0;
    bool searchReachedMax = false;
    // No state type stands for a finished creation; a value here is what marks it.
    std::optional<Customer> customerCreated;

    // Compares the lists element by element, so the cost grows with the number of customers
    // loaded.
    friend bool operator==(const CustomerFields &, const CustomerFields &) = default;
};

// First alternative of CustomerState, so a default-constructed state is this one: empty lists,
// page 0, nothing reached.
struct CustomerInitial : CustomerFields
{
    friend bool operator==(const CustomerInitial &, const CustomerInitial &) = default;
};
struct CustomerLoading : CustomerFields
{
    friend bool operator==(const CustomerLoading &, const CustomerLoading &) = default;
};
struct CustomerLoaded : CustomerFields
{
    friend bool operator==(const CustomerLoaded &, const CustomerLoaded &) = default;
};
struct CustomerRefreshing : CustomerFields
{
    friend bool operator==(const CustomerRefreshing &, const CustomerRefreshing &) = default;
};
// The error text takes part in the comparison, so two failures with equal fields but different
// texts are different states.
struct CustomerError : CustomerFields
{
    QString error;
    friend bool operator==(const CustomerError &, const CustomerError &) = default;
};
struct SearchCustomerLoading : CustomerFields
{
    friend bool operator==(const SearchCustomerLoading &, const SearchCustomerLoading &) = default;
};
struct SearchCustomerLoaded : CustomerFields
{
    friend bool operator==(const SearchCustomerLoaded &, const SearchCustomerLoaded &) = default;
};
struct SearchCustomerError : CustomerFields
{
    QString error;
    friend bool operator==(const SearchCustomerError &, const SearchCustomerError &) = default;
};
struct AddCustomerLoading : CustomerFields
{
    friend bool operator==(const AddCustomerLoading &, const AddCustomerLoading &) = default;
};
struct AddCustomerError : CustomerFields
{
    QString error;
    friend bool operator==(const AddCustomerError &, const AddCustomerError &) = default;
};

using CustomerState =
    std::variant<CustomerInitial, CustomerLoading, CustomerLoaded, CustomerRefreshing,
                 CustomerError, SearchCustomerLoading, SearchCustomerLoaded, SearchCustomerError,
                 AddCustomerLoading, AddCustomerError>;

// The reference points into the given state: it must not outlive that state or be used after
// another is assigned to it.
inline const CustomerFields &customerFieldsOf(const CustomerState &state)
{
    // The explicit return type is needed: it gives every alternative the same result type, as
    // std::visit demands, and avoids copying the lists.
    return std::visit([](const auto &s) -> const CustomerFields & { return s; }, state);
}

} // namespace zara::customers
