/*
 * Answers where a route stands on its navigator's stack and supplies its name and plain drawing.
 * The position queries read the stack anew on each call, so they follow its changes. Destroying a
 * route completes its completion with an empty value.
 */
#include "ui/navigation/route.h"

#include "ui/navigation/navigator.h"

#include <QPainter>
#include <QPixmap>

namespace zara {

Route::Route(RouteSettings settings)
    : m_settings(std::move(settings))
{
}

Route::~Route()
{
    // A route that never reached a navigator, or whose navigator is going away, still answers
    // whoever waits for it.
    m_completion->complete({});
}

Navigator *Route::navigator() const
{
    return m_navigator;
}

QString Route::name() const
{
    if (!m_settings.name.isEmpty())
        return m_settings.name;
    QString type = QString::fromLatin1(metaObject()->className());
    // "zara::PageRoute" gives "PageRoute"; without a colon the search answers -1 and the whole
    // name is kept.
    return type.mid(type.lastIndexOf(QLatin1Char(':')) + 1);
}

bool Route::isActive() const
{
    if (!m_navigator)
        return false;
    // Having a navigator is not enough: the route must still be found on its stack.
    const auto &routes = m_navigator->routes();
    return std::find(routes.begin(), routes.end(), this) != routes.end();
}

bool Route::isCurrent() const
{
    return m_navigator && m_navigator->topRoute() == this;
}

bool Route::isFirst() const
{
    // The empty check comes first because front() is undefined on an empty vector.
    return m_navigator && !m_navigator->routes().empty() && m_navigator->routes().front() == this;
}

void Route::setOnPopInvoked(std::function<void(bool)> callback)
{
    m_onPopInvoked = std::move(callback);
}

void Route::paintTransition(QPainter &painter, const QPixmap &view, const QRectF &area, double,
                            TransitionPhase) const
{
    // Progress is ignored, so the view is drawn fully in place on every frame.
    painter.drawPixmap(area.topLeft(), view);
}

bool Route::movesWhenCoveredBy(const Route *) const
{
    return false;
}

void Route::paintCovered(QPainter &painter, const QPixmap &view, const QRectF &area, double,
                         TransitionPhase) const
{
    painter.drawPixmap(area.topLeft(), view);
}

} // namespace zara
