#pragma once

class QWidget;

namespace zara {
struct User;
}

namespace zara::campaigns {

// What the campaign screens need of the rest of the program, implemented by the shell.
class CampaignShell
{
public:
    virtual ~CampaignShell() = default;

    // Home's current campaigns reload in place (no loading state), so that its card shows the
    // approval flags and lock as the server now reports them.
    virtual void reloadHomeCampaigns() = 0;
    // Opens the staff profile of user from the screen that holds context.
    virtual void viewUserDetail(QWidget *context, const User &user) = 0;
};

} // namespace zara::campaigns
