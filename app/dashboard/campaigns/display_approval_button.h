/*
 * Carries three independent approval flags of a campaign and maps them to JSON keys.
 */
#pragma once

#include "data/record/record.h"

namespace zara::dashboard {
ZARA_RECORD_NAMESPACE;

// Which approval roles the signed-in user holds for a campaign.
struct DisplayApprovalButton
{
    // All three start as false, so a default record offers no approval.
    bool manager_button = false;
    bool store_manager_button = false;
    bool supervisor_button = false;

    // True as soon as one flag is set. It is computed on each call and has no entry in fields(),
    // so a new flag must be added in both places.
    bool any() const { return manager_button || store_manager_button || supervisor_button; }

    static constexpr auto fields()
    {
        using D = DisplayApprovalButton;
        return recordTable("DisplayApprovalButton", ZARA_FIELD(D, manager_button, "manager_button"),
                           ZARA_FIELD(D, store_manager_button, "store_manager_button"),
                           ZARA_FIELD(D, supervisor_button, "supervisor_button"));
    }
};

} // namespace zara::dashboard
