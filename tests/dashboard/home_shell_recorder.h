/*
 * Stands in for the shell and the dial port in home screen tests by turning each request into a
 * line of text in calls, which tests compare as a whole list. Requests that a test wants to act on
 * go further after being recorded: loads to dashboardScope and onLoad, realtime configurations to
 * onConnect. Two members work the other way: a test sets figures for the home screen to read, and
 * can run recordChanged to report a change.
 */
#pragma once

#include "auth/models/authentication.h"
#include "dashboard/home/home_feature_loads.h"
#include "dashboard/home/home_shell.h"
#include "platform/provider_scope.h"
#include "platform/sip/dial_port.h"

#include <QString>
#include <QStringList>

namespace zara::test {

// Writes down, in order, what the home screen asks of the shell and of the dial port; given the
// dashboard's registry, it also sends the dashboard's own loads there, as the shell does.
class HomeShellRecorder final : public dashboard::HomeShell, public DialPort
{
public:
    void loadFontSize() override { calls << QStringLiteral("LoadFontSize"); }
    void load(dashboard::HomeLoad load) override
    {
        // Indexed by the numeric value of HomeLoad, so the entries must stay in the enumerators'
        // order, one for each.
        static const char *names[] = {
            "FetchPersonalDashboard", "GetTicketItemsEvent",   "FetchConfirmUserList",
            "GetTaskItemsEvent",      "FetchCampaignsNew",     "FetchCampaignsFormMqtt",
            "GetOrderItemsEvent",     "GetCustomerItemsEvent", "GetBookingItemsEvent"};
        calls << QString::fromLatin1(names[int(load)]);
        if (dashboardScope)
            dashboard::sendDashboardLoad(*dashboardScope, load);
        if (onLoad)
            onLoad(load);
    }
    void setLanguage(LanguageType language) override
    {
        calls << QStringLiteral("SetLanguageEvent ") + toText(language);
    }
    void connectRealtime(const MqttModel &configuration) override
    {
        calls << QStringLiteral("MQTTConnect ") + configuration.data.topic;
        // Called without a check, which is why onConnect starts as a function that does nothing;
        // calling an empty std::function throws. onLoad starts empty and is tested first.
        onConnect(configuration);
    }
    void changeTab(int index) override { calls << QStringLiteral("changeIndex %1").arg(index); }
    void goToInternalChat(int id) override
    {
        calls << QStringLiteral("goToInternalChat %1").arg(id);
    }
    void goToChat() override { calls << QStringLiteral("goToChat"); }
    void openSocialConversation(int id) override
    {
        calls << QStringLiteral("openSocialConversation %1").arg(id);
    }
    void openCampaign(int id) override { calls << QStringLiteral("openCampaign %1").arg(id); }
    void dial(const QString &number) override { calls << QStringLiteral("dial ") + number; }
    dashboard::LegacyHomeFigures legacyFigures() const override { return figures; }
    void listenRecordChanges(QObject *, std::function<void()> changed) override
    {
        // Keeps just the latest callback and ignores the listener object, so a test must not run
        // it once that listener is gone.
        recordChanged = std::move(changed);
    }
    void refreshUserAndPreloads() override { calls << QStringLiteral("refreshUserAndPreloads"); }
    void viewUserDetail(QWidget *, const Authentication &user) override
    {
        calls << QStringLiteral("viewUserDetail %1 ").arg(user.id) + user.username;
    }

    std::function<void(const MqttModel &)> onConnect = [](const MqttModel &) {};
    // The loads of other features, where a test serves them.
    std::function<void(dashboard::HomeLoad)> onLoad;
    QStringList calls;
    // Not owned. While it is null, loads are recorded but not sent to a registry.
    ProviderScope *dashboardScope = nullptr;
    dashboard::LegacyHomeFigures figures;
    std::function<void()> recordChanged;
};

} // namespace zara::test
