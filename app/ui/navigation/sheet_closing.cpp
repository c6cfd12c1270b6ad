/*
 * Finds the route that shows a widget by searching outward through nested navigators, then closes
 * it in the way its place in the stack calls for.
 */
#include "ui/navigation/sheet_closing.h"

#include "ui/navigation/navigator.h"

#include <QWidget>

namespace zara {

Route *SheetClosing::routeOf(const QWidget *widget)
{
    // Each further search starts at the navigator's parent, so the walk moves outward; a navigator
    // without a parent ends it.
    for (Navigator *navigator = Navigator::of(widget); navigator;
         navigator = navigator->parentWidget() ? Navigator::of(navigator->parentWidget())
                                               : nullptr) {
        for (Route *route : navigator->routes()) {
            QWidget *view = route->view();
            if (view && (view == widget || view->isAncestorOf(widget)))
                return route;
        }
    }
    return nullptr;
}

bool SheetClosing::close(const QWidget *widget)
{
    Route *route = routeOf(widget);
    if (!route || !route->isActive())
        return false;
    Navigator *navigator = route->navigator();
    // A pop takes the top route, so a covered one is removed by its pointer.
    if (route->isCurrent())
        navigator->pop();
    else
        navigator->removeRoute(route);
    return true;
}

} // namespace zara
