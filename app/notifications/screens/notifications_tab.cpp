/*
 * Gives the centre a navigator of its own, so that further pages stack inside this tab; the
 * callback ignores the route's name and builds a centre for any route.
 */
#include "notifications/screens/notifications_tab.h"

#include "notifications/screens/notifications_main.h"
#include "ui/navigation/navigator.h"
#include "ui/navigation/page_route.h"

#include <QVBoxLayout>

namespace zara::notifications {

NotificationsTab::NotificationsTab(NotificationsSetup setup, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Notifications"));
    Navigator::Options options;
    options.key = setup.navigatorKey;
    // Captured by value, because the callback outlives this constructor.
    options.onGenerateRoute = [setup](const RouteSettings &settings) -> Route * {
        return new PageRoute(new NotificationsMain(setup), settings);
    };
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *navigator = new Navigator(std::move(options), this);
    m_navigator = navigator;
    layout->addWidget(navigator);
}

NotificationsMain *NotificationsTab::centre() const
{
    // Searches all descendants of the navigator; null when no centre is among them.
    return m_navigator->findChild<NotificationsMain *>();
}

} // namespace zara::notifications
