/*
 * Holds the answer to what the user may do as a plain value: one boolean for each action of an
 * area, and the list of launcher entries. The static factory derives it from Permissions, and
 * fields() describes the same members to the record code as a compile-time table. The value keeps
 * no link to its source, so it must be built again when the permissions change.
 */
#pragma once

#include "auth/models/permissions.h"

namespace zara {

// The flags the screens consult to show or hide their actions, always rebuilt from the user's
// Permissions (never read from JSON or persisted on its own).
struct PermissionsChecker
{
    // Every flag starts false, so an action the permissions do not name stays denied.
    bool listTicket = false;
    bool viewTicket = false;
    bool createTicket = false;
    bool updateTicket = false;
    bool listTask = false;
    bool viewTask = false;
    bool createTask = false;
    bool updateTask = false;
    bool listCustomer = false;
    bool viewCustomer = false;
    bool createCustomer = false;
    bool updateCustomer = false;
    bool listCampaign = false;
    bool viewCampaign = false;
    bool createCampaign = false;
    bool updateCampaign = false;
    bool listContract = false;
    bool viewContract = false;
    bool createContract = false;
    bool updateContract = false;
    bool listProduct = false;
    bool viewProduct = false;
    bool createProduct = false;
    bool updateProduct = false;
    bool listOrder = false;
    bool viewOrder = false;
    bool createOrder = false;
    bool updateOrder = false;
    bool listBooking = false;
    bool viewBooking = false;
    bool createBooking = false;
    bool updateBooking = false;
    bool listCheckin = false;
    bool viewCheckin = false;
    bool createCheckin = false;
    bool updateCheckin = false;
    // Set by "index" in the internalChat list; the other actions of that list change nothing.
    bool internal = false;
    // Set by "index" in the conversation list, again with no finer actions.
    bool social = false;
    // Home-launcher functions in display order, without duplicates.
    QList<QString> listFunction;

    static PermissionsChecker fromPermissions(const Permissions &permissions);

// The field's text is made from the member's own name, so renaming a member renames its field too.
#define ZARA_PC(m) ZARA_FIELD(PermissionsChecker, m, #m)
    // A new member has to be added to this table as well as declared above; the compiler does not
    // notice one left out.
    static constexpr auto fields()
    {
        return recordTable(
            "PermissionsChecker", ZARA_PC(listTicket), ZARA_PC(viewTicket), ZARA_PC(createTicket),
            ZARA_PC(updateTicket), ZARA_PC(listTask), ZARA_PC(viewTask), ZARA_PC(createTask),
            ZARA_PC(updateTask), ZARA_PC(listCustomer), ZARA_PC(viewCustomer),
            ZARA_PC(createCustomer), ZARA_PC(updateCustomer), ZARA_PC(listCampaign),
            ZARA_PC(viewCampaign), ZARA_PC(createCampaign), ZARA_PC(updateCampaign),
            ZARA_PC(listContract), ZARA_PC(viewContract), ZARA_PC(createContract),
            ZARA_PC(updateContract), ZARA_PC(listProduct), ZARA_PC(viewProduct),
            ZARA_PC(createProduct), ZARA_PC(updateProduct), ZARA_PC(listOrder), ZARA_PC(viewOrder),
            ZARA_PC(createOrder), ZARA_PC(updateOrder), ZARA_PC(listBooking), ZARA_PC(viewBooking),
            ZARA_PC(createBooking), ZARA_PC(updateBooking), ZARA_PC(listCheckin),
            ZARA_PC(viewCheckin), ZARA_PC(createCheckin), ZARA_PC(updateCheckin), ZARA_PC(internal),
            ZARA_PC(social), ZARA_PC(listFunction));
    }
#undef ZARA_PC
};

} // namespace zara
