#pragma once

#include "ui/navigation/route_completion.h"
#include "ui/navigation/route_settings.h"

#include <QObject>
#include <QPointer>
#include <QRectF>
#include <functional>
#include <memory>

class QPainter;
class QPixmap;
class QWidget;

namespace zara {

class Navigator;

// Which way a route's transition runs: entering on a push (t from 0 to 1), leaving on a pop
// (t from 1 to 0), or following the user's edge drag (t follows the pointer).
enum class TransitionPhase { Entering, Leaving, Dragged };

// One entry of a navigator's stack: a page or a dialog. The navigator makes the route's view
// when it installs the route, keeps it while the route is on the stack and destroys route and
// view when the route leaves. Subclasses decide how the view is made, whether it hides what lies
// below (opaque), and how its entrance is drawn.
class Route : public QObject
{
    Q_OBJECT
public:
    explicit Route(RouteSettings settings = {});
    ~Route() override;

    const RouteSettings &settings() const { return m_settings; }
    void setSettings(RouteSettings settings) { m_settings = std::move(settings); }
    // The settings' name, or the route's class name when it has none.
    QString name() const;

    Navigator *navigator() const;
    bool isActive() const;
    bool isCurrent() const;
    bool isFirst() const;

    // The view shown for the route; null until the route is installed on a navigator.
    QWidget *view() const { return m_view; }

    // Whether pops that the user asks for (Escape, a barrier tap, the edge drag, maybePop) may
    // close the route. Pops made by the code (pop, popUntil) always do. A refused request calls
    // the pop-invoked callback with false.
    bool canUserPop() const { return m_canUserPop; }
    void setCanUserPop(bool canPop) { m_canUserPop = canPop; }
    void setOnPopInvoked(std::function<void(bool didPop)> callback);

    virtual bool opaque() const { return true; }
    virtual bool barrierDismissible() const { return false; }
    virtual int transitionDurationMs() const { return 0; }
    virtual int reverseTransitionDurationMs() const { return transitionDurationMs(); }
    // Whether the user can pop the route by dragging from the left edge.
    virtual bool popGestureEnabled() const { return false; }

    std::shared_ptr<RouteCompletion> completion() const { return m_completion; }

protected:
    // Makes the route's view, a child of the navigator that fills it.
    virtual QWidget *createView(QWidget *navigator) = 0;

    // Draws one frame of the route's entrance over the routes below it (t is 0 before it
    // entered and 1 once it is fully in). The default draws the view as it is.
    virtual void paintTransition(QPainter &painter, const QPixmap &view, const QRectF &area,
                                 double t, TransitionPhase phase) const;

    // Whether the route moves aside while next is pushed over it, and how it is drawn then
    // (t is next's entrance value).
    virtual bool movesWhenCoveredBy(const Route *next) const;
    virtual void paintCovered(QPainter &painter, const QPixmap &view, const QRectF &area, double t,
                              TransitionPhase phase) const;

    // Called once the view exists and has its place on the stack.
    virtual void didInstall() {}

private:
    friend class Navigator;

    RouteSettings m_settings;
    QPointer<Navigator> m_navigator;
    QPointer<QWidget> m_view;
    QPointer<QWidget> m_focusBefore;
    bool m_canUserPop = true;
    std::function<void(bool)> m_onPopInvoked;
    std::shared_ptr<RouteCompletion> m_completion = std::make_shared<RouteCompletion>();
};

} // namespace zara
