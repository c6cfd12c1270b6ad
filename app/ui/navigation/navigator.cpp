/*
 * Keeps a stack of routes, whose views are child widgets of the navigator, and animates the
 * changes between them. Pushes and pops first finish a running transition, then change m_routes
 * and call beginTransition(); routes taken off wait in m_leaving until endTransition() disposes of
 * them. While a transition runs, the moving views are parked outside the visible area and
 * TransitionLayer paints pictures of them. An application-wide event filter turns a drag from the
 * left edge into the same kind of transition, with the pointer setting the progress instead of the
 * clock.
 */
#include "ui/navigation/navigator.h"

#include "ui/motion/clock_animation.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <algorithm>

namespace zara {

namespace {

// Shared by all navigators of the process; when set, beginTransition() goes straight to
// endTransition().
bool g_instant = false;
constexpr int kEdgeWidth = 20; // where an edge drag may start
constexpr int kDragSlop = 8;   // horizontal travel before a press becomes a drag
// Dynamic property that marks a parked view, so that resizeEvent() keeps it out of sight instead
// of filling the navigator with it.
const char *const kParked = "zaraParkedView";

} // namespace

// Draws the frames of a running transition over the routes and takes the input meanwhile.
class Navigator::TransitionLayer final : public QWidget
{
public:
    explicit TransitionLayer(Navigator *navigator)
        : QWidget(navigator)
        , m_navigator(navigator)
    {
        // A hidden layer takes no mouse events; beginTransition() and dragStarted() show it,
        // endTransition() hides it again.
        hide();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        auto &transition = m_navigator->m_transition;
        if (!transition)
            return;
        QPainter p(this);
        // 1 means that the moving page is fully in place, 0 that it is gone: entering runs from 0
        // to 1, leaving from 1 to 0, and a drag sets the value directly.
        const double t = m_navigator->m_animation->value();
        const QRectF area = rect();
        const TransitionPhase phase = transition->gesture   ? TransitionPhase::Dragged
                                      : transition->forward ? TransitionPhase::Entering
                                                            : TransitionPhase::Leaving;
        // The page moving aside is drawn as it was when the transition began: one picture of it
        // for every frame (again only when its size changed). The entering page is drawn live.
        if (Route *covered = transition->covered; covered && covered->view()) {
            QWidget *view = covered->view();
            // A grabbed picture is measured in device pixels, so the view's size is scaled before
            // comparing: 400 x 300 at a ratio of 2 must match a picture of 800 x 600.
            const QSize pixels = (QSizeF(view->size()) * view->devicePixelRatioF()).toSize();
            if (transition->coveredShot.isNull() || transition->coveredShot.size() != pixels)
                transition->coveredShot = view->grab();
            covered->paintCovered(p, transition->coveredShot, area, t, phase);
        }
        if (Route *route = transition->route; route && route->view())
            route->paintTransition(p, route->view()->grab(), area, t, phase);
    }

    // Accepted events do not travel on to the navigator or its parents, so a click during a
    // transition has no effect.
    void mousePressEvent(QMouseEvent *event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent *event) override { event->accept(); }

private:
    Navigator *m_navigator;
};

Navigator *NavigatorKey::currentState() const
{
    return m_navigator;
}

Navigator *NavigatorObserver::navigator() const
{
    return m_navigator;
}

Navigator::Navigator(QWidget *parent)
    : Navigator(Options{}, parent)
{
}

// The animation and the layer must exist before the first route is installed, because install()
// ends in restack(), which raises the layer. The initial route goes onto the stack without a
// transition, and the observers are added before it so that they hear of it, as a push with no
// previous route.
Navigator::Navigator(Options options, QWidget *parent)
    : QWidget(parent)
    , m_onGenerateRoute(std::move(options.onGenerateRoute))
    , m_animation(new ClockAnimation(this))
    , m_layer(new TransitionLayer(this))
{
    connect(m_animation, &ClockAnimation::valueChanged, m_layer, qOverload<>(&QWidget::update));
    connect(m_animation, &ClockAnimation::finished, this, &Navigator::endTransition);
    qApp->installEventFilter(this);
    if (options.key) {
        if (options.key->m_navigator && options.key->m_navigator != this)
            qWarning("Navigator key %s is already in use", qPrintable(options.key->label()));
        options.key->m_navigator = this;
    }
    for (auto &observer : options.observers)
        addObserver(std::move(observer));
    if (m_onGenerateRoute) {
        if (Route *first = m_onGenerateRoute(RouteSettings{options.initialRoute, {}})) {
            // A route that has no name takes the requested one but keeps its own arguments;
            // pushNamed() sets both.
            if (first->settings().name.isEmpty())
                first->setSettings(
                    RouteSettings{options.initialRoute, first->settings().arguments});
            install(first);
            m_routes.push_back(first);
            restack();
            updateVisibility();
            first->didInstall();
            notifyPush(first, nullptr);
        }
    }
}

Navigator::~Navigator()
{
    qApp->removeEventFilter(this);
    // The animation, the layer and the routes are child objects and are deleted later, by the base
    // classes. The observers are shared and may outlive the navigator, so their pointers to it are
    // cleared.
    m_animation->stop();
    m_transition.reset();
    for (auto &observer : m_observers)
        observer->m_navigator = nullptr;
    // Waiters of routes still on the stack resume with an empty result when the routes go.
}

Navigator *Navigator::of(const QWidget *context)
{
    for (const QWidget *w = context; w; w = w->parentWidget()) {
        if (auto *navigator = qobject_cast<Navigator *>(const_cast<QWidget *>(w)))
            return navigator;
    }
    return nullptr;
}

// Walks all the way up and keeps the last match, so nested navigators give the outermost one; of()
// stops at the nearest. Both start with the context itself and return null when nothing matches.
Navigator *Navigator::rootOf(const QWidget *context)
{
    Navigator *root = nullptr;
    for (const QWidget *w = context; w; w = w->parentWidget()) {
        if (auto *navigator = qobject_cast<Navigator *>(const_cast<QWidget *>(w)))
            root = navigator;
    }
    return root;
}

void Navigator::setInstantTransitions(bool instant)
{
    g_instant = instant;
}

bool Navigator::instantTransitions()
{
    return g_instant;
}

void Navigator::addObserver(std::shared_ptr<NavigatorObserver> observer)
{
    if (!observer)
        return;
    observer->m_navigator = this;
    m_observers.push_back(std::move(observer));
}

void Navigator::insertOverlay(QWidget *entry)
{
    if (!entry)
        return;
    // An entry inserted again is listed once and moves to the top. A widget that gets a new parent
    // is hidden by Qt, so a new entry stays invisible until it is shown.
    removeOverlay(entry);
    entry->setParent(this);
    m_overlays.push_back(entry);
    entry->raise();
}

void Navigator::removeOverlay(QWidget *entry)
{
    // Entries whose widget has been deleted are dropped along the way. The removed widget itself
    // is neither hidden nor deleted, and the navigator stays its parent.
    m_overlays.erase(
        std::remove_if(m_overlays.begin(), m_overlays.end(),
                       [entry](const QPointer<QWidget> &e) { return !e || e == entry; }),
        m_overlays.end());
}

// ---- stack operations ----------------------------------------------------------------------

bool Navigator::isPushable(const Route *route, const char *operation)
{
    if (route && !route->m_navigator)
        return true;
    qWarning("Navigator::%s: the route is missing or already on a navigator", operation);
    return false;
}

// A QCoro task starts running at once, so the stack has already changed when the call returns and
// what is left to await is the result. The completion is fetched up front so that the wait does
// not go through the route, which is disposed of after it leaves the stack.
QCoro::Task<QVariant> Navigator::push(Route *route)
{
    if (!isPushable(route, "push"))
        co_return QVariant();
    auto completion = route->completion();
    finishRunningTransition();
    Route *previous = topRoute();
    // Taken before the new route is added: these are the pages that updateVisibility() may keep on
    // show beneath the moving one.
    std::vector<QPointer<Route>> below(m_routes.begin(), m_routes.end());
    install(route);
    m_routes.push_back(route);
    // A previous route that does not move aside is not parked; it stays in place and shows beneath
    // the layer.
    Route *covered = previous && previous->movesWhenCoveredBy(route) ? previous : nullptr;
    beginTransition(route, true, covered, route->transitionDurationMs(), std::move(below));
    // Comes after beginTransition(), which has made the view visible, so that a route can give its
    // view the focus here, as DialogRoute does.
    route->didInstall();
    notifyPush(route, previous);
    Q_EMIT routesChanged();
    // A named awaiter: GCC 12 destroys a temporary in a co_await expression twice.
    RouteCompletion::Awaiter awaiter{completion};
    co_return co_await awaiter;
}

QCoro::Task<QVariant> Navigator::pushNamed(const QString &name, QVariant arguments)
{
    Route *route = m_onGenerateRoute ? m_onGenerateRoute(RouteSettings{name, arguments}) : nullptr;
    if (!route) {
        qWarning("Navigator::pushNamed: no route for %s", qPrintable(name));
        co_return QVariant();
    }
    if (route->settings().name.isEmpty())
        route->setSettings(RouteSettings{name, arguments});
    co_return co_await push(route);
}

QCoro::Task<QVariant> Navigator::pushReplacement(Route *route, QVariant result)
{
    if (!isPushable(route, "pushReplacement"))
        co_return QVariant();
    auto completion = route->completion();
    finishRunningTransition();
    // Still includes the route about to be replaced, so its page remains on show until the new one
    // has arrived.
    std::vector<QPointer<Route>> below(m_routes.begin(), m_routes.end());
    Route *old = topRoute();
    install(route);
    // The old route's waiter gets the result now, while the route itself stays in m_leaving until
    // the transition ends. On an empty stack there is no old route, and observers are given null
    // for it.
    if (old) {
        m_routes.pop_back();
        old->m_completion->complete(result);
        m_leaving.push_back(old);
    }
    m_routes.push_back(route);
    Route *covered = old && old->movesWhenCoveredBy(route) ? old : nullptr;
    beginTransition(route, true, covered, route->transitionDurationMs(), std::move(below));
    route->didInstall();
    // Observers are called from a copy of the list, because one that adds another observer
    // meanwhile would invalidate the iteration.
    for (auto &observer : std::vector(m_observers))
        observer->didReplace(route, old);
    Q_EMIT routesChanged();
    // A named awaiter: GCC 12 destroys a temporary in a co_await expression twice.
    RouteCompletion::Awaiter awaiter{completion};
    co_return co_await awaiter;
}

QCoro::Task<QVariant> Navigator::pushAndRemoveUntil(Route *route, RoutePredicate predicate)
{
    if (!isPushable(route, "pushAndRemoveUntil"))
        co_return QVariant();
    auto completion = route->completion();
    finishRunningTransition();
    Route *previous = topRoute();
    std::vector<QPointer<Route>> below(m_routes.begin(), m_routes.end());
    install(route);
    m_routes.push_back(route);
    std::vector<Route *> removed;
    // Looks at the route just below the new one until the predicate accepts it; without a
    // predicate everything below goes. With A, B, C on the stack, D pushed and a predicate that
    // accepts A, first C and then B are removed, which leaves A and D.
    while (m_routes.size() > 1) {
        Route *candidate = m_routes[m_routes.size() - 2];
        if (predicate && predicate(candidate))
            break;
        m_routes.erase(m_routes.end() - 2);
        candidate->m_completion->complete({});
        m_leaving.push_back(candidate);
        removed.push_back(candidate);
    }
    Route *covered = previous && previous->movesWhenCoveredBy(route) ? previous : nullptr;
    beginTransition(route, true, covered, route->transitionDurationMs(), std::move(below));
    route->didInstall();
    notifyPush(route, previous);
    Route *remaining = m_routes.size() > 1 ? m_routes[m_routes.size() - 2] : nullptr;
    for (Route *r : removed) {
        for (auto &observer : std::vector(m_observers))
            observer->didRemove(r, remaining);
    }
    Q_EMIT routesChanged();
    // A named awaiter: GCC 12 destroys a temporary in a co_await expression twice.
    RouteCompletion::Awaiter awaiter{completion};
    co_return co_await awaiter;
}

// Takes the top route off for pop(), popUntil() and dragEnded(); the stack must not be empty. The
// route is not deleted here but put in m_leaving, so the caller has to see to it that
// endTransition() follows. By the time the observers and the route's own callback run, the stack
// already shows the new top.
Route *Navigator::detachTop(const QVariant &result)
{
    Route *route = m_routes.back();
    m_routes.pop_back();
    route->m_completion->complete(result);
    m_leaving.push_back(route);
    Route *newTop = topRoute();
    for (auto &observer : std::vector(m_observers))
        observer->didPop(route, newTop);
    if (route->m_onPopInvoked)
        route->m_onPopInvoked(true);
    return route;
}

// Does not ask canUserPop(), which maybePop() does for pops that come from the user.
void Navigator::pop(QVariant result)
{
    if (m_routes.size() <= 1) {
        qWarning("Navigator::pop: the first route is never popped");
        return;
    }
    finishRunningTransition();
    Route *route = detachTop(result);
    Route *newTop = topRoute();
    Route *covered = newTop && newTop->movesWhenCoveredBy(route) ? newTop : nullptr;
    beginTransition(route, false, covered, route->reverseTransitionDurationMs(),
                    {m_routes.begin(), m_routes.end()});
    // Done after beginTransition(), which has made the page below visible again. With an instant
    // transition the route has been disposed of by now, but deleteLater() keeps the object alive
    // until control is back in the event loop.
    if (route->m_focusBefore && route->m_focusBefore->isVisible())
        route->m_focusBefore->setFocus(Qt::OtherFocusReason);
    Q_EMIT routesChanged();
}

bool Navigator::maybePop(QVariant result)
{
    Route *top = topRoute();
    if (!top)
        return false;
    // Checked before canPop(), so a route that refuses user pops is told of the attempt even when
    // there is nothing to go back to.
    if (!top->canUserPop()) {
        if (top->m_onPopInvoked)
            top->m_onPopInvoked(false);
        return false;
    }
    if (!canPop())
        return false;
    pop(std::move(result));
    return true;
}

// Popping A, B, C, D until B detaches D and C: D is animated over B, while C is hidden at once and
// disposed of together with D at the end. Without a predicate the loop stops at the first route.
// If the top already matches, no signal is sent, though a running transition has been finished.
void Navigator::popUntil(const RoutePredicate &predicate)
{
    finishRunningTransition();
    Route *first = nullptr;
    while (m_routes.size() > 1 && !(predicate && predicate(topRoute()))) {
        Route *route = detachTop({});
        if (!first)
            first = route;
    }
    if (!first)
        return;
    // Only the route that was on top is seen leaving; the others go with it.
    Route *newTop = topRoute();
    Route *covered = newTop && newTop->movesWhenCoveredBy(first) ? newTop : nullptr;
    beginTransition(first, false, covered, first->reverseTransitionDurationMs(),
                    {m_routes.begin(), m_routes.end()});
    Q_EMIT routesChanged();
}

void Navigator::popUntilFirst()
{
    popUntil([this](const Route *route) { return !m_routes.empty() && route == m_routes.front(); });
}

// Swaps a route at any depth of the stack without a transition. The iterator found first stays
// usable because neither finishRunningTransition() nor install() adds to or removes from m_routes.
void Navigator::replace(Route *oldRoute, Route *newRoute)
{
    auto it = std::find(m_routes.begin(), m_routes.end(), oldRoute);
    if (it == m_routes.end() || !newRoute || newRoute->m_navigator) {
        qWarning("Navigator::replace: the old route is not on the stack or the new one is taken");
        return;
    }
    finishRunningTransition();
    install(newRoute);
    *it = newRoute;
    oldRoute->m_completion->complete({});
    dispose(oldRoute);
    // Needed although install() has restacked: at that point the new route was not yet in
    // m_routes, so its view was not put in its place.
    restack();
    updateVisibility();
    newRoute->didInstall();
    for (auto &observer : std::vector(m_observers))
        observer->didReplace(newRoute, oldRoute);
    Q_EMIT routesChanged();
}

// The top route leaves with its transition, one further down disappears without any.
void Navigator::closeRoute(Route *route)
{
    Navigator *navigator = route ? route->navigator() : nullptr;
    if (!navigator)
        return;
    if (navigator->topRoute() == route)
        navigator->pop();
    else
        navigator->removeRoute(route);
}

void Navigator::removeRoute(Route *route)
{
    auto it = std::find(m_routes.begin(), m_routes.end(), route);
    if (it == m_routes.end() || m_routes.size() == 1) {
        qWarning("Navigator::removeRoute: the route is not on the stack or is the only one");
        return;
    }
    finishRunningTransition();
    // Read before the erase, which invalidates the iterator; null when the bottom route is
    // removed.
    Route *previous = it == m_routes.begin() ? nullptr : *(it - 1);
    m_routes.erase(it);
    route->m_completion->complete({});
    dispose(route);
    updateVisibility();
    for (auto &observer : std::vector(m_observers))
        observer->didRemove(route, previous);
    Q_EMIT routesChanged();
}

void Navigator::notifyPush(Route *route, Route *previous)
{
    for (auto &observer : std::vector(m_observers))
        observer->didPush(route, previous);
}

// ---- views -----------------------------------------------------------------------------------

void Navigator::install(Route *route)
{
    // Makes the navigator the route's owner and builds its view, still hidden, but leaves the
    // change of m_routes to the caller. The focused widget is noted before the view exists, so
    // that pop() can return the focus to it.
    route->m_navigator = this;
    route->setParent(this);
    route->m_focusBefore = QApplication::focusWidget();
    QWidget *view = route->createView(this);
    view->setParent(this);
    view->setGeometry(rect());
    view->hide();
    route->m_view = view;
    restack();
}

void Navigator::dispose(Route *route)
{
    // The view disappears now, but both objects are deleted later: replace() and removeRoute()
    // still pass the route to the observers after this call.
    if (QWidget *view = route->view()) {
        view->hide();
        view->deleteLater();
    }
    route->deleteLater();
}

void Navigator::restack()
{
    // Each raise() puts a widget above those raised before it, so the order of the loops is the
    // order on screen: leaving pages at the bottom, then the stack, the transition layer, and the
    // overlays on top.
    for (auto &route : m_leaving) {
        if (route && route->view())
            route->view()->raise();
    }
    for (Route *route : m_routes) {
        if (route->view())
            route->view()->raise();
    }
    m_layer->raise();
    for (auto &entry : m_overlays) {
        if (entry)
            entry->raise();
    }
}

void Navigator::updateVisibility()
{
    std::vector<Route *> shown;
    if (m_transition) {
        // During a transition m_routes is not enough: a replaced or removed route is no longer in
        // it, yet its page must show until the new one covers it.
        for (auto &route : m_transition->below) {
            if (route)
                shown.push_back(route);
        }
        if (m_transition->route)
            shown.push_back(m_transition->route);
    } else {
        shown = m_routes;
    }
    auto hideAll = [&](Route *route) {
        if (route && route->view() && std::find(shown.begin(), shown.end(), route) == shown.end())
            route->view()->hide();
    };
    for (Route *route : m_routes)
        hideAll(route);
    for (auto &route : m_leaving)
        hideAll(route);
    bool covered = false;
    // Goes from the top down and hides whatever lies beneath the first opaque page. With a dialog
    // over B over A, both pages opaque, the dialog and B show and A is hidden.
    for (auto it = shown.rbegin(); it != shown.rend(); ++it) {
        Route *route = *it;
        if (QWidget *view = route->view())
            view->setVisible(!covered);
        // True for the moving page in either direction, leaving as well as entering. It does not
        // count as covering, since the page beneath is seen while it moves.
        const bool entering = m_transition && m_transition->route == route;
        if (route->opaque() && !entering)
            covered = true;
    }
}

void Navigator::park(QWidget *view)
{
    // Out of sight but still visible, so that the transition layer can draw it live.
    view->setProperty(kParked, true);
    // For a navigator 400 wide the view stands at x = 900, past the right edge, and at full size,
    // so that its picture fits the layer.
    view->setGeometry(QRect(QPoint(width() * 2 + 100, 0), size()));
    view->show();
}

void Navigator::unpark(QWidget *view)
{
    view->setProperty(kParked, false);
    view->setGeometry(rect());
}

void Navigator::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    auto place = [this](Route *route) {
        if (!route || !route->view())
            return;
        if (route->view()->property(kParked).toBool())
            route->view()->setGeometry(QRect(QPoint(width() * 2 + 100, 0), size()));
        else
            route->view()->setGeometry(rect());
    };
    for (Route *route : m_routes)
        place(route);
    for (auto &route : m_leaving)
        place(route);
    m_layer->setGeometry(rect());
}

// ---- transitions -----------------------------------------------------------------------------

void Navigator::beginTransition(Route *route, bool forward, Route *covered, int durationMs,
                                std::vector<QPointer<Route>> below)
{
    // Without animation endTransition() does all the work: it disposes of the leaving routes,
    // orders the views and sets their visibility.
    if (g_instant || durationMs <= 0) {
        m_transition.reset();
        endTransition();
        return;
    }
    m_transition = Transition{route, forward, covered, false, std::move(below)};
    park(route->view());
    if (covered)
        park(covered->view());
    m_layer->setGeometry(rect());
    m_layer->show();
    restack();
    updateVisibility();
    // The start value is set explicitly because the animation still holds the end value of the
    // previous transition. When it finishes, its signal calls endTransition().
    m_animation->setValue(forward ? 0.0 : 1.0);
    m_animation->animateTo(forward ? 1.0 : 0.0, durationMs);
}

void Navigator::endTransition()
{
    if (m_transition) {
        // Copied and cleared first, so that updateVisibility() below goes by the stack and no
        // longer by the transition.
        const Transition transition = *m_transition;
        m_transition.reset();
        if (transition.route && transition.route->view())
            unpark(transition.route->view());
        if (transition.covered && transition.covered->view())
            unpark(transition.covered->view());
    }
    m_drag.reset();
    m_layer->hide();
    // The routes are moved out before they are disposed of, and clear() puts the moved-from list
    // in a known state. After a drag that was let go too early the list is empty, so the page is
    // simply back in place.
    auto leaving = std::move(m_leaving);
    m_leaving.clear();
    for (auto &route : leaving) {
        if (route)
            dispose(route);
    }
    restack();
    updateVisibility();
}

void Navigator::finishRunningTransition()
{
    if (!m_transition)
        return;
    if (m_transition->gesture && !m_animation->isRunning()) {
        // A drag still under the finger: the page stays.
        m_animation->setValue(1.0);
    }
    m_animation->stop();
    // Where the moving route ends up depends on the lists: in m_leaving it is disposed of, in
    // m_routes it fills the navigator again.
    endTransition();
}

// ---- edge drag -------------------------------------------------------------------------------

bool Navigator::edgeDragAvailable() const
{
    // A route that refuses user pops cannot be dragged at all, and unlike in maybePop() its
    // callback is not told.
    const Route *top = topRoute();
    return !m_transition && top && top->view() && top->popGestureEnabled() && canPop() &&
           top->canUserPop() && isVisible();
}

bool Navigator::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove &&
        type != QEvent::MouseButtonRelease)
        return false;
    // The release sent by cancelPress() passes through this filter too. Without the flag it would
    // be taken for the end of the drag and swallowed before the control saw it.
    if (m_sendingCancel)
        return false;
    auto *mouse = static_cast<QMouseEvent *>(event);
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget)
        return false;

    if (type == QEvent::MouseButtonPress) {
        // An ignored press travels up to the parents as a copy; it is the same press.
        if (m_drag && m_drag->receiver && m_drag->start == mouse->globalPosition() &&
            (widget == m_drag->receiver || widget->isAncestorOf(m_drag->receiver)))
            return false;
        m_drag.reset();
        if (mouse->button() != Qt::LeftButton || !edgeDragAvailable())
            return false;
        QWidget *view = topRoute()->view();
        // A press on an overlay is outside the top route's view and starts no drag.
        if (widget != view && !view->isAncestorOf(widget))
            return false;
        // Mapped from global coordinates, since the event's own position is relative to the widget
        // that got it. Columns 0 to 19 of the navigator count as the edge.
        const QPoint local = mapFromGlobal(mouse->globalPosition().toPoint());
        if (local.x() < 0 || local.x() >= kEdgeWidth)
            return false;
        m_drag = Drag{widget, mouse->globalPosition(), false};
        return false; // the press goes on to the control under it
    }
    if (!m_drag)
        return false;
    const QPointF delta = mouse->globalPosition() - m_drag->start;
    // Part of the width covered: 100 of 400 gives 0.25, and a move to the left of the start gives
    // 0.
    const double fraction = width() > 0 ? qBound(0.0, delta.x() / width(), 1.0) : 0.0;
    if (type == QEvent::MouseMove) {
        if (!m_drag->active) {
            // A move of (8, 3) starts the drag. One of (8, 10) is mostly vertical and goes on to
            // the control, but a later move may still start it.
            if (delta.x() < kDragSlop || delta.x() < std::abs(delta.y()))
                return false;
            m_drag->active = true;
            cancelPress();
            dragStarted();
        }
        dragMoved(fraction);
        return true;
    }
    // Release
    const bool active = m_drag->active;
    if (active)
        dragEnded(fraction);
    m_drag.reset();
    // The release of a real drag is swallowed, as the control has already had one from
    // cancelPress(); that of a plain click goes through.
    return active;
}

void Navigator::cancelPress()
{
    // The control that took the press sees it released far away, so it does not count a tap.
    QWidget *target = m_drag ? m_drag->receiver.data() : nullptr;
    if (!target)
        return;
    const QPointF away(-100000, -100000);
    QMouseEvent release(QEvent::MouseButtonRelease, away, target->mapToGlobal(away), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    m_sendingCancel = true;
    QApplication::sendEvent(target, &release);
    m_sendingCancel = false;
}

// Sets up the same state as beginTransition() but starts no animation: the value is at 1 and
// follows the pointer from there. The route stays in m_routes, because the drag may yet be given
// up, and is therefore left out of the pages below it.
void Navigator::dragStarted()
{
    Route *route = topRoute();
    Route *below = m_routes.size() > 1 ? m_routes[m_routes.size() - 2] : nullptr;
    Route *covered = below && below->movesWhenCoveredBy(route) ? below : nullptr;
    m_transition = Transition{route, false, covered, true, {m_routes.begin(), m_routes.end() - 1}};
    park(route->view());
    if (covered)
        park(covered->view());
    m_layer->setGeometry(rect());
    m_layer->show();
    restack();
    updateVisibility();
    m_animation->setValue(1.0);
}

void Navigator::dragMoved(double fraction)
{
    m_animation->setValue(1.0 - fraction);
    m_layer->update();
}

void Navigator::dragEnded(double fraction)
{
    if (!m_transition)
        return;
    Route *route = m_transition->route;
    const int duration = g_instant ? 0 : (route ? route->reverseTransitionDurationMs() : 0);
    // More than half the width is needed: in a navigator 400 wide, 200 pixels bring the page back
    // and 201 pop it. The comparison with the top route makes sure that detachTop() takes off the
    // page that was dragged.
    if (route && fraction > 0.5 && route == topRoute()) {
        // The stack changes as soon as the pointer is released, with an empty result for the
        // waiter; the animation then carries the page from where it was let go, and
        // endTransition() disposes of it.
        detachTop({});
        Q_EMIT routesChanged();
        m_animation->animateTo(0.0, duration);
    } else {
        m_animation->animateTo(1.0, duration);
    }
}

} // namespace zara
