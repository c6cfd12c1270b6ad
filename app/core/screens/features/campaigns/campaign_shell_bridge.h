#pragma once

#include "campaigns/campaign_shell.h"

namespace zara {

class ProviderScope;

// The shell's side of the campaign screens: Home's reload goes to the dashboard's current
// campaigns in scope; without them (no Home in this session) it does nothing. A staff profile
// opens through the core controller, when there is one.
class CampaignShellBridge final : public campaigns::CampaignShell
{
public:
    explicit CampaignShellBridge(ProviderScope &scope);

    void reloadHomeCampaigns() override;
    void viewUserDetail(QWidget *context, const User &user) override;

private:
    ProviderScope &m_scope;
};

} // namespace zara
