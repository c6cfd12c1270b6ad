#pragma once

#include "auth/bloc/authentication_state.h"
#include "data/models/language_type.h"
#include "menu/screens/menu_screens_setup.h"

#include <QVariantMap>
#include <QWidget>

class QComboBox;
class QLabel;
class QScrollArea;
class QToolButton;
class QVBoxLayout;

namespace zara {
class BoxButton;
class MyNetworkAvatar;
} // namespace zara

namespace zara::menu {

// The menu tab's page: who is signed in, the server last entered at sign-in, the interface
// language and font size, the utilities (call settings, Base64 pictures, the debug log, the
// older home page, the user information) and the logout button. Logout asks for confirmation,
// asks the session to log out at the backend and, once the session has ended, has the shell
// close everything and show the login page; a failed logout keeps the session and says so.
class MenuMain final : public QWidget
{
    Q_OBJECT
public:
    explicit MenuMain(MenuTabSetup setup, QWidget *parent = nullptr);

    // Builds the page again in the installed language.
    void rebuild();

    // A push message that the user opened (its data map). Nothing delivers them on this desktop;
    // where a platform does, its stream calls this.
    void handleMessageOpenedApp(const QVariantMap &data);

    // What the page does (its controls call these).
    void changeLanguage(LanguageType language);
    void confirmLogout();
    void sendDebugLog();
    void openAvatar();
    void openUserInformation();
    void openLegacyHome();
    void convertBase64();

    // The controls, for tests.
    QToolButton *fontSizeMinus() const { return m_minus; }
    QToolButton *fontSizePlus() const { return m_plus; }
    QLabel *fontSizeLabel() const { return m_fontSize; }
    QComboBox *languageBox() const { return m_language; }
    BoxButton *logoutButton() const { return m_logout; }
    // The utility rows by their labels, in order.
    QStringList utilityLabels() const;

    // "Sending new log at " and the local time in ISO 8601 form, with microseconds when they
    // are not all zero.
    static QString debugLogMessage();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void onSession(const AuthenticationState &state);
    void showUser();
    void showSettings();
    void push(QWidget *page);
    QWidget *buildSettings(QWidget *parent);
    QWidget *buildUtilities(QWidget *parent);
    void onScrolled(int value);

    MenuTabSetup m_setup;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_avatarBox = nullptr;
    MyNetworkAvatar *m_avatar = nullptr;
    QLabel *m_fullName = nullptr;
    QLabel *m_username = nullptr;
    QComboBox *m_language = nullptr;
    QToolButton *m_minus = nullptr;
    QToolButton *m_plus = nullptr;
    QLabel *m_fontSize = nullptr;
    QVBoxLayout *m_utilities = nullptr;
    BoxButton *m_logout = nullptr;
    bool m_loggingOut = false;
};

} // namespace zara::menu
