#pragma once

#include "dashboard/home/home_shell.h"
#include "platform/sip/dial_port.h"

#include <QObject>
#include <QPointer>

class QWidget;

namespace zara {

class ProviderScope;

namespace dashboard {
class HomeTab;
}

// The shell's side of the Home tab: what the home screen asks of the shell (loads, language, the
// real-time connection, tab changes, conversations, dialling) goes to the shell's state machines,
// and the app-wide states the home screen follows (language, configuration, SIP account, the
// user's permissions, real-time campaign messages, sign-out) are handed on to it.
class HomeTabBridge final : public QObject, public dashboard::HomeShell, public DialPort
{
public:
    explicit HomeTabBridge(ProviderScope *scope, QObject *parent = nullptr);

    // Makes the Home tab over the providers of scope (the home shell's); the tab owns its bridge.
    static QWidget *createTab(ProviderScope *scope);

    void loadFontSize() override;
    void load(dashboard::HomeLoad load) override;
    void setLanguage(LanguageType language) override;
    void connectRealtime(const MqttModel &configuration) override;
    void changeTab(int index) override;
    void goToInternalChat(int conversationId) override;
    void goToChat() override;
    void openSocialConversation(int conversationId) override;
    void openCampaign(int campaignId) override;
    void dial(const QString &number) override;
    dashboard::LegacyHomeFigures legacyFigures() const override;
    void listenLegacyFigures(QObject *receiver, std::function<void()> changed) override;
    void viewUserDetail(QWidget *context, const Authentication &user) override;
    void listenRecordChanges(QObject *receiver, std::function<void()> changed) override;
    void refreshUserAndPreloads() override;

    // Registers the older statistics home page by name ("HomeMain") over scope's providers.
    static void registerLegacyHome(ProviderScope *scope);

private:
    template <typename T> std::shared_ptr<T> optional() const;
    void follow(dashboard::HomeTab *tab);

    ProviderScope *m_scope;
    QPointer<dashboard::HomeTab> m_tab;
};

} // namespace zara
