#pragma once

#include "campaigns/screens/campaign_screens_deps.h"

#include <functional>

class QWidget;

namespace zara::campaigns {

// Registers the campaign screens that the dashboard opens by name: "ConfirmReopenCampaignList"
// ("name", "id", "manager_button", "store_manager_button", "supervisor_button"),
// "ConfirmTransferRequestList" ("id"), "CampaignList" and the call list "CustomerListScreen"
// ("id_campaign", "locked" and "id_call_result_status", the last two optional). Each screen is made
// with the dependencies as deps answers them then.
class CampaignScreens final
{
public:
    using DepsSource = std::function<CampaignScreensDeps(QWidget *context)>;

    static void install(DepsSource deps);
    static void uninstall();
};

} // namespace zara::campaigns
