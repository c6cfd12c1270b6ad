#pragma once

#include "data/models/language_type.h"

#include <QString>
#include <functional>
#include <qcoro/qcorotask.h>

class QObject;
class QWidget;

namespace zara::menu {

// The display settings and the one preload that the menu shows, as the shell holds them.
struct MenuSettings
{
    LanguageType language = LanguageType::vi;
    double fontSize = 16;
    // A SIP account with every field filled is preloaded: the call settings are offered.
    bool hasCallSettings = false;
};

// What the account menu asks of the shell: the app-wide settings (language, font size), the
// call settings sheet, the debug log, the session's logout and user reload, and opening the
// conversations a push message names. The shell implements it (its menu bridge) and hands it to
// the menu tab.
class MenuShell
{
public:
    virtual ~MenuShell();

    virtual MenuSettings settings() const = 0;
    // changed runs after every later change of the settings, for as long as receiver lives.
    virtual void listenSettings(QObject *receiver, std::function<void()> changed) = 0;
    virtual void setLanguage(LanguageType language) = 0;
    virtual void increaseFontSize() = 0;
    virtual void decreaseFontSize() = 0;

    virtual void openCallSettings(QWidget *context) = 0;
    // Posts message (with the current call stack) to the remote log collector as a handled
    // exception; answers whether the collector took it.
    virtual QCoro::Task<bool> sendDebugLog(QString message) = 0;

    // Asks the session to log out at the backend (the session's states tell how it ended).
    virtual void logOut() = 0;
    // Once the backend confirmed the logout (or the session was dropped otherwise): closes the
    // real-time connection, empties the chat cache, resets the features and the current call,
    // puts the login page in place of the whole navigation and resets the session. Runs once;
    // later calls do nothing.
    virtual void completeLogout(QWidget *context) = 0;
    virtual void refreshUser() = 0;

    // Push routing: the internal chat tab with that chat, or the customer conversation.
    virtual void openInternalChat(int chatId) = 0;
    virtual void goToChat() = 0;
    virtual QCoro::Task<> openSocialChat(QWidget *context, int conversationId) = 0;
};

} // namespace zara::menu
