#pragma once

#include "customers/screens/customer_screens_deps.h"

#include <functional>

namespace zara::customers {

// Registers the customer screens that the dashboard opens by name: "CustomerList" (the picker of
// the sheets), "CustomerCreating" (page or sheet), "CustomerNotes" and "CustomerHistory" (the
// card's sheets), "CustomerDetail" (args "customer_id", "customer_name"). Each screen is made with
// the dependencies as deps answers them then.
class CustomerScreens final
{
public:
    static void install(std::function<CustomerScreensDeps()> deps);
    static void uninstall();
};

} // namespace zara::customers
