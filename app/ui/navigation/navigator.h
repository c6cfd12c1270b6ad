#pragma once

#include "ui/navigation/navigator_key.h"
#include "ui/navigation/navigator_observer.h"
#include "ui/navigation/route.h"

#include <QPixmap>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>
#include <vector>

namespace zara {

class ClockAnimation;

// A stack of routes shown in one widget: the top page (and the dialogs over it) is visible, the
// pages below are kept alive but hidden. Routes enter and leave with their transitions; push
// answers, through its task, the value the route was popped with. Above the routes lies the
// overlay layer (toasts). Navigators nest: the root one fills the window, the main one sits in a
// page of the root one, and each tab of the shell has its own.
class Navigator : public QWidget
{
    Q_OBJECT
public:
    using RouteFactory = std::function<Route *(const RouteSettings &)>;
    using RoutePredicate = std::function<bool(const Route *)>;

    struct Options
    {
        NavigatorKey *key = nullptr;
        std::vector<std::shared_ptr<NavigatorObserver>> observers;
        // Makes the route for a name: the first route (named initialRoute) and pushNamed.
        RouteFactory onGenerateRoute;
        QString initialRoute = QStringLiteral("/");
    };

    explicit Navigator(QWidget *parent = nullptr);
    explicit Navigator(Options options, QWidget *parent = nullptr);
    ~Navigator() override;

    // The nearest navigator that holds context (context itself when it is one), or null.
    static Navigator *of(const QWidget *context);
    // The outermost navigator that holds context, or null.
    static Navigator *rootOf(const QWidget *context);

    const std::vector<Route *> &routes() const { return m_routes; }
    Route *topRoute() const { return m_routes.empty() ? nullptr : m_routes.back(); }
    // Whether a pop would leave a route on the stack.
    bool canPop() const { return m_routes.size() > 1; }
    bool isTransitioning() const { return m_transition.has_value(); }

    // Pushes a route (the navigator takes it) and answers the value it is popped with.
    QCoro::Task<QVariant> push(Route *route);
    QCoro::Task<QVariant> pushNamed(const QString &name, QVariant arguments = {});
    // Pushes route and removes the current top, which completes with result.
    QCoro::Task<QVariant> pushReplacement(Route *route, QVariant result = {});
    // Pushes route, then removes the routes below it until predicate holds for one.
    QCoro::Task<QVariant> pushAndRemoveUntil(Route *route, RoutePredicate predicate);

    // Pops the top route with result (ignored when only one route is left).
    void pop(QVariant result = {});
    // Pops the top route unless it refuses user pops or is the only one; answers whether it
    // popped.
    bool maybePop(QVariant result = {});
    // Pops until predicate holds for the top route.
    void popUntil(const RoutePredicate &predicate);
    // Pops until the first route is on top.
    void popUntilFirst();
    // Replaces a route of the stack without a transition.
    void replace(Route *oldRoute, Route *newRoute);
    // Removes a route from the stack without a transition.
    void removeRoute(Route *route);
    // Closes a route wherever it is: one pop when it is on top, else it is taken out from under
    // the routes above it. Nothing when it is gone or on no navigator.
    static void closeRoute(Route *route);

    void addObserver(std::shared_ptr<NavigatorObserver> observer);

    // The overlay layer: entries lie above every route of this navigator, in insertion order,
    // and position themselves. The navigator takes them as children.
    void insertOverlay(QWidget *entry);
    void removeOverlay(QWidget *entry);

    // Transitions of every navigator take no time while set (tests).
    static void setInstantTransitions(bool instant);
    static bool instantTransitions();

Q_SIGNALS:
    void routesChanged();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    class TransitionLayer;

    struct Transition
    {
        QPointer<Route> route;              // whose entrance is drawn
        bool forward = true;                // push (0 to 1) or pop (1 to 0)
        QPointer<Route> covered;            // drawn moving aside, when it does
        bool gesture = false;               // driven by the edge drag
        std::vector<QPointer<Route>> below; // shown under the route meanwhile
        QPixmap coveredShot;                // the covered page as the transition found it
    };

    struct Drag
    {
        QPointer<QWidget> receiver; // the control that took the press
        QPointF start;              // global position of the press
        bool active = false;        // past the slop: the page follows the pointer
    };

    // A route can be pushed when it exists and is on no navigator yet; otherwise warns.
    static bool isPushable(const Route *route, const char *operation);
    void install(Route *route);
    void dispose(Route *route);
    void disposeLater(Route *route);
    void restack();
    void updateVisibility();
    Route *detachTop(const QVariant &result);
    void beginTransition(Route *route, bool forward, Route *covered, int durationMs,
                         std::vector<QPointer<Route>> below);
    void endTransition();
    void finishRunningTransition();
    void park(QWidget *view);
    void unpark(QWidget *view);
    void notifyPush(Route *route, Route *previous);

    // Edge drag: a left-button press within the left edge of a page that allows it, moved to
    // the right, drags the page; released past half the width it pops.
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool edgeDragAvailable() const;
    void cancelPress();
    void dragStarted();
    void dragMoved(double fraction);
    void dragEnded(double fraction);

    std::vector<Route *> m_routes;
    std::vector<QPointer<Route>> m_leaving; // off the stack, waiting for their exit to end
    std::vector<std::shared_ptr<NavigatorObserver>> m_observers;
    std::vector<QPointer<QWidget>> m_overlays;
    RouteFactory m_onGenerateRoute;
    std::optional<Transition> m_transition;
    ClockAnimation *m_animation;
    TransitionLayer *m_layer;
    std::optional<Drag> m_drag;
    bool m_sendingCancel = false;
};

} // namespace zara
