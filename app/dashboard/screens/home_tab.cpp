/*
 * Sets up the Home tab: it installs the text tables, builds the home screen with its start-up, and
 * puts a navigator over both whose first route is that screen. The setup's shell, dial port and
 * preferences are dereferenced in the constructor, so they must not be null.
 */
#include "dashboard/screens/home_tab.h"

#include "dashboard/home/home_shell.h"
#include "dashboard/screens/home_screen.h"
#include "shared_screens/appbar_main1.h"
#include "ui/navigation/navigator.h"
#include "ui/navigation/page_route.h"
#include "ui/navigation/page_transition.h"
#include "ui/navigation/page_transition_type.h"

#include <QVBoxLayout>

namespace zara::dashboard {

HomeTab::HomeTab(HomeTabSetup setup, QWidget *parent)
    : QWidget(parent)
    , m_delegates(std::move(setup.delegates))
{
    setObjectName(QStringLiteral("Dashboard"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Uses m_delegates because setup.delegates has already been moved from. Vietnamese applies
    // until setLanguage is called.
    LocalizationScope::install(this, QLocale(QStringLiteral("vi")), m_delegates);
    auto startup = std::make_unique<HomeStartup>(
        *setup.shell, *setup.dialPort, std::move(setup.launchLink), *setup.preferences, setup.user);
    // Created before the navigator, whose route callback wraps this same screen whatever route is
    // asked for.
    m_home = new HomeScreen(std::move(startup), setup.today);
    m_home->setConnectivity(setup.connectivity);
    // The bell opens the notification centre's tab.
    m_home->appBar()->setOnBellTapped(
        [shell = setup.shell] { shell->changeTab(AppbarMain1::notificationsTabIndex); });
    Navigator::Options options;
    options.key = setup.navigatorKey;
    options.onGenerateRoute = [this](const RouteSettings &settings) -> Route * {
        return new PageRoute(m_home, settings);
    };
    m_navigator = new Navigator(options, this);
    layout->addWidget(m_navigator);
}

void HomeTab::setLanguage(LanguageType language)
{
    LocalizationScope::install(
        this, QLocale(language == LanguageType::en ? QStringLiteral("en") : QStringLiteral("vi")),
        m_delegates);
}

void HomeTab::push(QWidget *screen)
{
    auto pushing = m_navigator->push(new PageTransition(screen, PageTransitionType::slideToLeft));
    // The result a closed screen returns is ignored.
    QCoro::connect(std::move(pushing), this, [](const QVariant &) {});
}

void HomeTab::popToFirst()
{
    m_navigator->popUntilFirst();
}

int HomeTab::depth() const
{
    // Counts the home screen too: with two screens pushed above it the depth is 3.
    return int(m_navigator->routes().size());
}

QWidget *createHomeTab(HomeTabSetup setup, QWidget *parent)
{
    return new HomeTab(std::move(setup), parent);
}

} // namespace zara::dashboard
