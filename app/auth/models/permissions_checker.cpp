/*
 * Turns the action texts held in a Permissions value into the flags and launcher entries of a
 * PermissionsChecker. A table ties each area's list to its flags through member pointers, and one
 * loop walks the rows, so an area is added or changed in the table and not in the loop. The result
 * starts from defaults on every call, so an action that is no longer granted leaves nothing
 * behind.
 */
#include "auth/models/permissions_checker.h"

namespace zara {

namespace {

// The four flags of one area and the launcher entries its "index" adds.
struct AreaRule
{
    const QList<QString> Permissions::*list;
    bool PermissionsChecker::*index;
    // This and the next two pointers may be null for an area without such a flag; the index
    // pointer is used unchecked, so every row must set it.
    bool PermissionsChecker::*view;
    bool PermissionsChecker::*create;
    bool PermissionsChecker::*update;
    QList<QString> launcher;
};

} // namespace

PermissionsChecker PermissionsChecker::fromPermissions(const Permissions &permissions)
{
    using P = Permissions;
    using C = PermissionsChecker;
    // Walked in this order; it also fixes the order of the launcher entries.
    const AreaRule rules[] = {
        {&P::ticket, &C::listTicket, &C::viewTicket, &C::createTicket, &C::updateTicket, {}},
        {&P::task, &C::listTask, &C::viewTask, &C::createTask, &C::updateTask, {"task"}},
        {&P::customer,
         &C::listCustomer,
         &C::viewCustomer,
         &C::createCustomer,
         &C::updateCustomer,
         {"customer"}},
        {&P::campaign,
         &C::listCampaign,
         &C::viewCampaign,
         &C::createCampaign,
         &C::updateCampaign,
         {"campaign"}},
        {&P::contract,
         &C::listContract,
         &C::viewContract,
         &C::createContract,
         &C::updateContract,
         {"contract"}},
        {&P::order,
         &C::listOrder,
         &C::viewOrder,
         &C::createOrder,
         &C::updateOrder,
         {"order", "product"}},
        {&P::booking,
         &C::listBooking,
         &C::viewBooking,
         &C::createBooking,
         &C::updateBooking,
         {"booking"}},
        {&P::checkIn,
         &C::listCheckin,
         &C::viewCheckin,
         &C::createCheckin,
         &C::updateCheckin,
         {"check_in"}},
        {&P::conversation, &C::social, nullptr, nullptr, nullptr, {}},
        {&P::internalChat, &C::internal, nullptr, nullptr, nullptr, {}},
    };

    PermissionsChecker checker;
    for (const AreaRule &rule : rules) {
        for (const QString &action : permissions.*(rule.list)) {
            // Texts are compared exactly, case included, and an unknown action is skipped without
            // an error.
            if (action == u"index") {
                checker.*(rule.index) = true;
                for (const QString &entry : rule.launcher) {
                    // An "index" listed twice must not repeat its entries: an order list of
                    // "index", "index" still adds "order" and "product" once each.
                    if (!checker.listFunction.contains(entry))
                        checker.listFunction.append(entry);
                }
            } else if (action == u"view" && rule.view) {
                checker.*(rule.view) = true;
            } else if (action == u"create" && rule.create) {
                checker.*(rule.create) = true;
            } else if (action == u"update" && rule.update) {
                checker.*(rule.update) = true;
            }
        }
    }
    return checker;
}

} // namespace zara
