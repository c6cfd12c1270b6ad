#pragma once

#include <QString>

namespace zara::dashboard {

// The named entries of the dashboard text table.
enum class DashboardText {
    id,
    name,
    status,
    notes,
    add,
    value,
    request,
    startDate,
    endDate,
    month,
    totalCustomers,
    myCustomers,
    programDetails,
    noNewCampaigns,
    campaignCode,
    campaignType,
    campaignNumber,
    approveProgram,
    callIn,
    callOut,
    minute,
    yourChat,
    received,
    replied,
    responseTime,
    homeConfigUnavailable,
    comingSoonMessage,
    comingSoon,
    campaignCreating,
    ticketCreating,
    orderCreating,
    orderList,
    bookingSpa,
    giftCampaign,
    taskCreating,
    customerCreating,
    reservationCreating,
    checkIn,
    welcome,
    newBadge,
    taskSchedule,
    todaysTaskStatistics,
    functionTask,
    functionCustomer,
    functionProgram,
    functionContract,
    functionOrder,
    functionProduct,
    functionReservation,
    homeTitle,
    personalKpiOf,
};

// The dashboard package's text table (home screens and the CRM features); a Vietnamese and an
// English edition. Screens read a named entry.
class DashboardTextTable
{
public:
    virtual ~DashboardTextTable();
    virtual bool isVietnamese() const = 0;
    QString text(DashboardText entry) const;
};

class DashboardTextTableVi final : public DashboardTextTable
{
public:
    bool isVietnamese() const override { return true; }
};

class DashboardTextTableEn final : public DashboardTextTable
{
public:
    bool isVietnamese() const override { return false; }
};

} // namespace zara::dashboard
