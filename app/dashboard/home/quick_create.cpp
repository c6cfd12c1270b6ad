/*
 * Builds the entry lists behind the home screen's two create menus from the user's permissions and
 * the active language edition. Both functions work alike: a local helper appends an entry when its
 * condition holds, so the order of the calls is the order on screen. They differ in how they treat
 * a user with few rights, since one has a gate in front of the whole list and the other has none.
 * Nothing is kept between calls, so a change of permissions or language needs a new call.
 */
#include "dashboard/home/quick_create.h"

#include "dashboard/localization/dashboard_texts.h"

namespace zara::dashboard {

std::vector<QuickCreateEntry> quickCreateEntries(const PermissionsChecker &permissions,
                                                 const DashboardTextTable &texts)
{
    std::vector<QuickCreateEntry> entries;
    // The gate looks at three permissions only. A user who may create just tasks gets an empty
    // list, although the task entry below would pass its own condition.
    if (!permissions.createCampaign && !permissions.createCustomer && !permissions.createTicket)
        return entries;
    const QString icons = QStringLiteral("assets/icons/solar_broken_line_icons/");
    // Captures by reference, which is fine because the helper never outlives this call. The label
    // is resolved here, so the entry holds finished text and not the table key.
    auto add = [&](bool when, DashboardText label, const char *icon, const char *screen) {
        if (when)
            entries.push_back({texts.text(label), icons + QString::fromLatin1(icon),
                               QString::fromLatin1(screen)});
    };
    add(permissions.createCampaign, DashboardText::campaignCreating, "add_campaign.png",
        "ComingSoon");
    add(permissions.createTicket, DashboardText::ticketCreating, "add_ticket.png",
        "TicketCreating");
    // The two order entries have no condition of their own; passing the gate is enough. With
    // createCustomer alone the result is orderCreating, orderList and customerCreating, three
    // entries.
    add(true, DashboardText::orderCreating, "add_booking.png", "CreateOrder");
    add(true, DashboardText::orderList, "add_booking.png", "ListOrderScreen");
    add(permissions.createTicket, DashboardText::bookingSpa, "add_booking.png", "BookingSpa");
    add(permissions.createTicket, DashboardText::giftCampaign, "add_ticket.png",
        "GiftListCampaign");
    add(permissions.createTask, DashboardText::taskCreating, "add_task.png", "TaskCreating");
    add(permissions.createCustomer, DashboardText::customerCreating, "add_customer.png",
        "CustomerCreating");
    return entries;
}

std::vector<QuickCreateEntry> legacyUtilityEntries(const PermissionsChecker &permissions,
                                                   const DashboardTextTable &texts)
{
    std::vector<QuickCreateEntry> entries;
    const QString icons = QStringLiteral("assets/icons/solar_broken_line_icons/");
    auto add = [&](bool when, DashboardText label, const char *icon, const char *screen) {
        if (when)
            entries.push_back({texts.text(label), icons + QString::fromLatin1(icon),
                               QString::fromLatin1(screen)});
    };
    add(permissions.createCampaign, DashboardText::campaignCreating, "add_campaign.png",
        "ComingSoon");
    // Orders and reservations have their own permissions here, and the order entry opens
    // "OrderCreating", not the "CreateOrder" screen of the list above.
    add(permissions.createOrder, DashboardText::orderCreating, "add_order.png", "OrderCreating");
    add(permissions.createBooking, DashboardText::reservationCreating, "add_booking.png",
        "BookingCreating");
    add(permissions.createCustomer, DashboardText::customerCreating, "add_customer.png",
        "CustomerCreating");
    add(permissions.createTask, DashboardText::taskCreating, "add_task.png", "TaskCreating");
    add(permissions.createTicket, DashboardText::ticketCreating, "add_ticket.png",
        "TicketCreating");
    return entries;
}

} // namespace zara::dashboard
