#pragma once

#include "menu/menu_shell.h"

#include <QObject>
#include <memory>

namespace zara {

class ProviderScope;

// The shell's side of the account menu: the settings are the shell's LanguageBloc, FontSizeBloc
// and the preloaded SIP account; logout, user reload and the session's reset go to the session's
// AuthenticationBloc; the real-time client and the chat cache are the shell's; the call settings
// and conversations open through its CoreController; the debug log is the shared logger's.
class MenuShellBridge final : public QObject, public menu::MenuShell
{
public:
    explicit MenuShellBridge(ProviderScope *scope, QObject *parent = nullptr);

    // Makes the Menu tab over the providers of scope (the home shell's).
    static QWidget *createTab(ProviderScope *scope);
    // Registers the tab under its name ("tab.Menu").
    static void registerScreens();

    menu::MenuSettings settings() const override;
    void listenSettings(QObject *receiver, std::function<void()> changed) override;
    void setLanguage(LanguageType language) override;
    void increaseFontSize() override;
    void decreaseFontSize() override;
    void openCallSettings(QWidget *context) override;
    QCoro::Task<bool> sendDebugLog(QString message) override;
    void logOut() override;
    void completeLogout(QWidget *context) override;
    void refreshUser() override;
    void openInternalChat(int chatId) override;
    void goToChat() override;
    QCoro::Task<> openSocialChat(QWidget *context, int conversationId) override;

private:
    template <typename T> std::shared_ptr<T> optional() const;

    ProviderScope *m_scope;
    bool m_loggedOut = false;
};

} // namespace zara
