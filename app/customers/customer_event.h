#pragma once

#include "customers/customer_creating_entity.h"

#include <QString>
#include <variant>

namespace zara::customers {

// The events of CustomerBloc.
struct ResetCustomersEvent
{
};
// The next page of the plain list.
struct GetCustomersEvent
{
};
// Page 1 of the plain list again.
struct RefreshCustomersEvent
{
};
// A keyword search: isNew starts it over, otherwise its next page; an empty keyword clears it.
struct SearchCustomersEvent
{
    QString keyword;
    bool isNew = false;
};
struct AddNewCustomer
{
    CustomerCreatingEntity entity;
};
struct SearchCustomerByPhone
{
    QString phone;
};

using CustomerEvent = std::variant<ResetCustomersEvent, GetCustomersEvent, RefreshCustomersEvent,
                                   SearchCustomersEvent, AddNewCustomer, SearchCustomerByPhone>;

} // namespace zara::customers
