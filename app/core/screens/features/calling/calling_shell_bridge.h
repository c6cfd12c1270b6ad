#pragma once

#include "calling/screens/calling_shell.h"

#include <QObject>
#include <QPointer>
#include <functional>

namespace zara {

class ProviderScope;

// The shell's side of the calling tab: the signed-in user and rights from AuthenticationBloc,
// real-time call messages from MQTTBloc, call ends from the call session (which follows the
// WebSocket path's agent as it comes and goes), the current call, the app-wide bus, the
// outgoing-call procedure of its providers and the URL launcher. It serves the tab root
// "tab.Calling".
class CallingShellBridge final : public QObject, public calling::CallingShell
{
public:
    explicit CallingShellBridge(ProviderScope *scope, QObject *parent = nullptr);
    ~CallingShellBridge() override;

    // Registers "tab.Calling".
    static void registerScreens();
    // The tab root: its own navigator whose first page is the calling page.
    static QWidget *createTab(ProviderScope *scope);

    qint64 signedInUserId() const override;
    void listenRealtimeCalls(QObject *context, std::function<void(qint64)> onCall) override;
    void listenCallEnds(QObject *context, std::function<void(QByteArray)> onEnd) override;
    void resetCurrentCall(const QByteArray &callId) override;
    void loadContacts() override;
    void showDialPad(QWidget *context) override;
    calling::MyCallCardPorts cardPorts() override;
    calling::PhonebookPorts phonebookPorts() override;
    QUrl webPageUrl() const override;
    void openUrl(const QUrl &url) override;
    void goToInternalChat(int conversationId) override;
    void changeTab(int index) override;
    void goToChat() override;
    void openSocialConversation(QWidget *context, int conversationId) override;

private:
    template <typename T> std::shared_ptr<T> optional() const;

    ProviderScope *m_scope;
};

} // namespace zara
