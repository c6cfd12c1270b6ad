#pragma once

#include <QPointer>

namespace zara {

class Navigator;
class Route;

// Hears of every change of a navigator's stack, synchronously, after the stack has changed:
// didPop's navigator()->canPop() already answers for the stack without the popped route.
class NavigatorObserver
{
public:
    virtual ~NavigatorObserver() = default;

    // The navigator the observer is installed on (null before and after).
    Navigator *navigator() const;

    virtual void didPush(Route *route, Route *previousRoute) { (void)route, (void)previousRoute; }
    virtual void didPop(Route *route, Route *previousRoute) { (void)route, (void)previousRoute; }
    virtual void didRemove(Route *route, Route *previousRoute) { (void)route, (void)previousRoute; }
    virtual void didReplace(Route *newRoute, Route *oldRoute) { (void)newRoute, (void)oldRoute; }

private:
    friend class Navigator;
    QPointer<Navigator> m_navigator;
};

} // namespace zara
