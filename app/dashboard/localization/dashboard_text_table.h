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
};

// The dashboard package's text table (home screens and the CRM features); a Vietnamese and an
// English edition. Screens read a named entry, or take the text of a pair that matches the
// active edition.
class DashboardTextTable
{
public:
    virtual ~DashboardTextTable();
    virtual bool isVietnamese() const = 0;
    QString text(DashboardText entry) const;
    // The Vietnamese text in the Vietnamese edition, else the English one (both UTF-8).
    QString pick(const char *vi, const char *en) const;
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
