#pragma once

#include "auth/models/permissions_checker.h"

#include <QString>
#include <vector>

namespace zara::dashboard {

class DashboardTextTable;

// One entry of the home screen's quick-create menu: its label, icon asset and the screen it
// opens ("ComingSoon" for the campaign entry, which only tells that it is coming).
struct QuickCreateEntry
{
    QString label;
    QString icon;
    QString screen;
    friend bool operator==(const QuickCreateEntry &, const QuickCreateEntry &) = default;
};

// The quick-create entries for the user's create permissions, in their fixed order; none at
// all (no button) unless the user may create campaigns, customers or tickets.
std::vector<QuickCreateEntry> quickCreateEntries(const PermissionsChecker &permissions,
                                                 const DashboardTextTable &texts);

// The utilities of the older home page: campaign (coming soon), order, reservation, customer,
// task and ticket creating, each only with its permission, in that order.
std::vector<QuickCreateEntry> legacyUtilityEntries(const PermissionsChecker &permissions,
                                                   const DashboardTextTable &texts);

} // namespace zara::dashboard
