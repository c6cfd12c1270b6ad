#pragma once

#include "auth/models/hide_phone_number_options.h"
#include "auth/models/permissions_checker.h"
#include "data/common/pick_list_source.h"

#include <functional>
#include <memory>

namespace zara::customers {

class CustomerBloc;
class CustomerItemsBloc;
class CustomerReading;
class CustomerShell;

// What the customer screens are made with: the feature's state machines and reading port, the
// form's contact channels (kept with the ticket option lists; may be null), the shell's port, and
// the signed-in user's rights and phone masking as they are at the moment of asking.
struct CustomerScreensDeps
{
    std::shared_ptr<CustomerBloc> customers;
    std::shared_ptr<CustomerItemsBloc> items;
    std::shared_ptr<PickListSource> contactChannels;
    std::shared_ptr<CustomerReading> reading; // one customer again, for its page
    std::shared_ptr<CustomerShell> shell;
    std::function<PermissionsChecker()> permissions;
    std::function<HidePhoneNumberOptions()> masking;
};

} // namespace zara::customers
