#pragma once

#include "dashboard/home/home_load.h"
#include "data/models/daily_tasks.h"
#include "data/models/dashboard_summary.h"
#include "data/models/language_type.h"
#include "data/models/mqtt_model.h"
#include "data/models/sip_account.h"

#include <functional>
#include <optional>

class QObject;
class QWidget;

namespace zara {
struct Authentication;
}

namespace zara::dashboard {

// The summary figures and today's tasks that the sign-in flow loaded; the record defaults (no
// badge, no open task) until it has. The switchboard account of the preloads, when there is one.
struct LegacyHomeFigures
{
    DashboardSummary summary;
    DailyTasks dailyTasks;
    bool loaded = false;
    std::optional<SipAccount> sip;
};

// What the home screen asks of the application shell and of the state machines above it; the
// shell implements it over its own state machines and navigation.
class HomeShell
{
public:
    virtual ~HomeShell();

    virtual void loadFontSize() = 0;
    virtual void load(HomeLoad load) = 0;
    virtual void setLanguage(LanguageType language) = 0;
    // Connect the real-time client with this configuration.
    virtual void connectRealtime(const MqttModel &configuration) = 0;
    // Tab selection on the app-wide event bus.
    virtual void changeTab(int index) = 0;
    virtual void goToInternalChat(int conversationId) = 0;
    virtual void goToChat() = 0;
    // Fetch the social conversation and show it on the Home tab's stack.
    virtual void openSocialConversation(int conversationId) = 0;
    // Pop the Home tab's stack to its first screen and show the campaign's phone-stock list.
    virtual void openCampaign(int campaignId) = 0;

    // The older statistics home page: its figures and their later changes, the app-wide record
    // changes (tickets and tasks updated or created elsewhere) and the reload that answers them
    // (the signed-in user, then the preloads). A shell without them offers nothing.
    virtual LegacyHomeFigures legacyFigures() const { return {}; }
    // Calls back when the figures or the preloads (the switchboard account) change.
    virtual void listenLegacyFigures(QObject *, std::function<void()>) {}
    // The user's own profile, from the avatar of the older home page.
    virtual void viewUserDetail(QWidget *, const Authentication &) {}
    virtual void listenRecordChanges(QObject *, std::function<void()>) {}
    virtual void refreshUserAndPreloads() {}
};

} // namespace zara::dashboard
