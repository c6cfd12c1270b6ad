#pragma once

#include "dashboard/home/home_startup.h"
#include "data/models/language_type.h"
#include "platform/localization/localization_scope.h"

#include <QDate>
#include <QWidget>

namespace zara {
class ConnectivityChecker;
class DialPort;
class Navigator;
class NavigatorKey;
class Preferences;
} // namespace zara

namespace zara::dashboard {

class HomeScreen;
class HomeShell;

// What the shell hands the Home tab.
struct HomeTabSetup
{
    HomeShell *shell = nullptr;
    DialPort *dialPort = nullptr;
    HomeStartup::LaunchLinkSource launchLink;
    Preferences *preferences = nullptr;
    HomeStartup::SignedInUser user;
    // The text tables of the shell and of every module, installed for the tab's language.
    LocalizationsDelegates delegates;
    QDate today = QDate::currentDate();
    // Asked before the campaign card opens a phone-stock list.
    std::shared_ptr<ConnectivityChecker> connectivity;
    // The key of the tab's navigation stack, so that the shell can reach it (may be null).
    NavigatorKey *navigatorKey = nullptr;
};

// The Home tab's root: its own navigation stack, whose first screen is the home screen, and its
// language. Screens opened from home are pushed onto it.
class HomeTab final : public QWidget
{
public:
    HomeTab(HomeTabSetup setup, QWidget *parent = nullptr);

    HomeScreen *homeScreen() const { return m_home; }

    // "en" for English, "vi" otherwise; installs the text tables again.
    void setLanguage(LanguageType language);
    // The tab's navigation stack; its first route is the home screen.
    Navigator *navigator() const { return m_navigator; }
    // Pushes a screen with the slide-to-left transition.
    void push(QWidget *screen);
    // Closes every screen above the home screen.
    void popToFirst();
    int depth() const;

private:
    LocalizationsDelegates m_delegates;
    Navigator *m_navigator;
    HomeScreen *m_home;
};

// The Home tab for the shell's page registry (route "home").
QWidget *createHomeTab(HomeTabSetup setup, QWidget *parent = nullptr);

} // namespace zara::dashboard
