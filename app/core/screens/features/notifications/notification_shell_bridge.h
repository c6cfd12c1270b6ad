#pragma once

#include "notifications/screens/notification_shell.h"

#include <memory>

class QWidget;

namespace zara {

class ProviderScope;

// The shell's side of the notification centre: the rights of the signed-in user from
// AuthenticationBloc, the openings through the app-wide bus and the CoreController, the
// connectivity checker; the tab's calls go over the feature's repositories, the read-all on the
// session's server. It serves the tab root "tab.Notifications".
class NotificationShellBridge final : public notifications::NotificationShell
{
public:
    explicit NotificationShellBridge(ProviderScope *scope);

    // Registers "tab.Notifications".
    static void registerScreens();
    // The tab over the providers of scope (the home shell's).
    static QWidget *createTab(ProviderScope *scope);

    Permissions permissions() const override;
    void changeIndex(int index) override;
    void goToSocialChat(int conversationId) override;
    void goToInternalChat(int chatId) override;
    void goToCampaign(int campaignId) override;
    void openFeedbackDetail(QWidget *context, int ticketId) override;
    void markNotificationAsRead(const Notification &notification) override;
    QCoro::Task<bool> isOnline() override;

private:
    template <typename T> std::shared_ptr<T> optional() const;

    ProviderScope *m_scope;
};

} // namespace zara
