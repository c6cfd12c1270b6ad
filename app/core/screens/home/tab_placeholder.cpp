/*
 * Builds a tab's root widget around a navigator of its own, in which each generated route shows a
 * ScreenPlaceholder, whatever route name is asked for.
 */
#include "core/screens/home/tab_placeholder.h"

#include "core/screens/navigation/custom_navigator_observer.h"
#include "core/screens/navigation/screen_placeholder.h"
#include "core/screens/navigation/screen_registry.h"
#include "ui/navigation/navigator.h"
#include "ui/navigation/page_route.h"

#include <QVBoxLayout>

namespace zara {

TabPlaceholder::TabPlaceholder(const QString &pageKey, NavigatorKey *innerKey, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(pageKey);
    Navigator::Options options;
    options.key = innerKey;
    options.observers.push_back(std::make_shared<CustomNavigatorObserver>());
    // For the page key "ChatSocial" the name is "tab.ChatSocial". The route lambda keeps its own
    // copy, because it can run long after this constructor has returned.
    const QString screenName = QLatin1String(screen_names::tabPrefix) + pageKey;
    options.onGenerateRoute = [screenName](const RouteSettings &settings) -> Route * {
        return new PageRoute(new ScreenPlaceholder(screenName), settings);
    };
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_navigator = new Navigator(std::move(options), this);
    layout->addWidget(m_navigator);
}

} // namespace zara
