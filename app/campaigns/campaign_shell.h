#pragma once

namespace zara::campaigns {

// What the campaign screens need of the rest of the program, implemented by the shell.
class CampaignShell
{
public:
    virtual ~CampaignShell() = default;

    // Home's current campaigns reload in place (no loading state), so that its card shows the
    // approval flags and lock as the server now reports them.
    virtual void reloadHomeCampaigns() = 0;
};

} // namespace zara::campaigns
