#include "dashboard/home/quick_create.h"

#include "dashboard/localization/dashboard_texts.h"

namespace zara::dashboard {

std::vector<QuickCreateEntry> quickCreateEntries(const PermissionsChecker &permissions,
                                                 const DashboardTextTable &texts)
{
    std::vector<QuickCreateEntry> entries;
    if (!permissions.createCampaign && !permissions.createCustomer && !permissions.createTicket)
        return entries;
    const QString icons = QStringLiteral("assets/icons/solar_broken_line_icons/");
    auto add = [&](bool when, const char *vi, const char *en, const char *icon,
                   const char *screen) {
        if (when)
            entries.push_back({texts.pick(vi, en), icons + QString::fromLatin1(icon),
                               QString::fromLatin1(screen)});
    };
    add(permissions.createCampaign, "Tạo chiến dịch", "Campaign creating", "add_campaign.png",
        "ComingSoon");
    add(permissions.createTicket, "Tạo yêu cầu", "Ticket creating", "add_ticket.png",
        "TicketCreating");
    add(true, "Tạo đơn hàng", "Order creating", "add_booking.png", "CreateOrder");
    add(true, "Danh sách Đơn hàng", "Order List", "add_booking.png", "ListOrderScreen");
    add(permissions.createTicket, "Đặt lịch Spa", "Booking Spa", "add_booking.png", "BookingSpa");
    add(permissions.createTicket, "Chương trình tặng quà", "Gift campaign", "add_ticket.png",
        "GiftListCampaign");
    add(permissions.createTask, "Tạo công việc", "Task creating", "add_task.png", "TaskCreating");
    add(permissions.createCustomer, "Tạo khách hàng", "Customer creating", "add_customer.png",
        "CustomerCreating");
    return entries;
}

} // namespace zara::dashboard
