#pragma once

#include "auth/models/hide_phone_number_options.h"
#include "auth/models/permissions_checker.h"

#include <functional>
#include <memory>

namespace zara::tickets {
class TicketItemsBloc;
}

namespace zara::customers {

class CustomerBloc;
class CustomerItemsBloc;
class CustomerRepository;
class CustomerShell;

// What the customer screens are made with: the feature's state machines and repository, the
// ticket option lists (the form's contact channels; may be null), the shell's port, and the
// signed-in user's rights and phone masking as they are at the moment of asking.
struct CustomerScreensDeps
{
    std::shared_ptr<CustomerBloc> customers;
    std::shared_ptr<CustomerItemsBloc> items;
    std::shared_ptr<tickets::TicketItemsBloc> ticketItems;
    std::shared_ptr<CustomerRepository> repository;
    std::shared_ptr<CustomerShell> shell;
    std::function<PermissionsChecker()> permissions;
    std::function<HidePhoneNumberOptions()> masking;
};

} // namespace zara::customers
