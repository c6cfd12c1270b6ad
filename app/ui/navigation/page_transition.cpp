/*
 * Draws single frames of a page's entrance or exit from a pixmap of the page and a progress t,
 * where 0 is not yet in and 1 is fully in. The type picks the path, and an exit takes the same
 * path with t falling. For pages that slide in from the right, the phase also picks an easing
 * curve, and the page being covered uses that same curve. No state is kept between frames, so each
 * one depends only on its arguments, the route's type and rectangles, and the navigator's place in
 * its window.
 */
#include "ui/navigation/page_transition.h"

#include "ui/motion/curves.h"
#include "ui/navigation/navigator.h"
#include "ui/theme/app_colors.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace zara {

namespace {

constexpr double kCardRadius = 32.0;

// The slide-in curve: eased on the way in, mirrored on the way out, linear under the finger.
double slideProgress(double t, TransitionPhase phase)
{
    switch (phase) {
    case TransitionPhase::Entering:
        return Curve::linearToEaseOut().transform(t);
    case TransitionPhase::Leaving:
        // On the way out t falls from 1 to 0, so 1 - t is the share already done. At t = 0.75 the
        // curve is read at 0.25 and its value is taken off 1.
        return 1.0 - Curve::easeInToLinear().transform(1.0 - t);
    case TransitionPhase::Dragged:
        break;
    }
    // Unchanged t moves the page in proportion to the drag; easing would let it slip from under
    // the pointer.
    return t;
}

QRectF lerp(const QRectF &a, const QRectF &b, double t)
{
    return {a.x() + (b.x() - a.x()) * t, a.y() + (b.y() - a.y()) * t,
            a.width() + (b.width() - a.width()) * t, a.height() + (b.height() - a.height()) * t};
}

} // namespace

PageTransition::PageTransition(QWidget *child, PageTransitionType type, RouteSettings settings,
                               std::optional<QRectF> begin, std::optional<QRectF> end)
    : PageRoute(child, std::move(settings))
    , m_type(type)
    , m_begin(begin)
    , m_end(end)
{
}

bool PageTransition::slidesFromRight() const
{
    return m_type == PageTransitionType::slideToLeft ||
           m_type == PageTransitionType::slideAndFadeToLeft;
}

bool PageTransition::popGestureEnabled() const
{
    return slidesFromRight();
}

bool PageTransition::movesWhenCoveredBy(const Route *next) const
{
    // The page above is tested by class alone; its type plays no part.
    return slidesFromRight() && qobject_cast<const PageTransition *>(next) != nullptr;
}

void PageTransition::paintCovered(QPainter &painter, const QPixmap &view, const QRectF &area,
                                  double t, TransitionPhase phase) const
{
    // With an area 900 wide, progress 0.5 shifts the page 150 to the left and progress 1 shifts it
    // 300.
    const double shift = -area.width() / 3.0 * slideProgress(t, phase);
    painter.drawPixmap(area.topLeft() + QPointF(shift, 0), view);
}

void PageTransition::paintTransition(QPainter &painter, const QPixmap &view, const QRectF &area,
                                     double t, TransitionPhase phase) const
{
    const double w = area.width();
    const double h = area.height();
    // The restore at the end undoes the opacity, clip and transform that the cases set, including
    // those of paintPosition.
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    switch (m_type) {
    case PageTransitionType::slideToLeft:
    case PageTransitionType::slideAndFadeToLeft: {
        // The page's left edge: at progress 0 it lies on the area's right edge, and with w = 400
        // progress 0.75 leaves it 100 short of its place.
        const double x = area.left() + (1.0 - slideProgress(t, phase)) * w;
        // A faint shadow along the entering page's left edge.
        QLinearGradient shade(x - 10, 0, x, 0);
        shade.setColorAt(0, AppColors::of(AppColors::transparent));
        shade.setColorAt(1, AppColors::of(AppColors::pageEdgeShade));
        painter.fillRect(QRectF(x - 10, area.top(), 10, h), shade);
        // Set after the shadow is filled, so only the page fades, and by plain t rather than the
        // eased progress.
        if (m_type == PageTransitionType::slideAndFadeToLeft)
            painter.setOpacity(t);
        painter.drawPixmap(QPointF(x, area.top()), view);
        break;
    }
    case PageTransitionType::slideToRight:
        painter.drawPixmap(area.topLeft() + QPointF((-1.0 + t) * w, 0), view);
        break;
    case PageTransitionType::slideToTop:
        painter.drawPixmap(area.topLeft() + QPointF(0, (1.0 - t) * h), view);
        break;
    case PageTransitionType::slideToBottom:
        painter.drawPixmap(area.topLeft() + QPointF(0, (-1.0 + t) * h), view);
        break;
    case PageTransitionType::fade:
        painter.setOpacity(t);
        painter.drawPixmap(area.topLeft(), view);
        break;
    case PageTransitionType::size: {
        // The page keeps its layout; a band centred vertically grows from nothing to full.
        const double band = h * t;
        // With h = 800 and t = 0.25 the band is 200 high and starts 300 below the top.
        painter.setClipRect(QRectF(area.left(), area.top() + (h - band) / 2, w, band));
        painter.drawPixmap(area.topLeft(), view);
        break;
    }
    case PageTransitionType::rotate: {
        const double scale = Curve::fastOutSlowIn().transform(t);
        // Moving the origin to the centre and back makes the page turn and grow about its middle;
        // the full turn leaves it upright at t = 1.
        painter.translate(area.center());
        painter.rotate(360.0 * t);
        painter.scale(scale, scale);
        painter.translate(-area.center());
        painter.drawPixmap(area.topLeft(), view);
        break;
    }
    case PageTransitionType::position:
        paintPosition(painter, view, area, t);
        break;
    }
    painter.restore();
}

void PageTransition::paintPosition(QPainter &painter, const QPixmap &view, const QRectF &area,
                                   double t) const
{
    // begin and end are window rectangles; the painter works in the navigator's coordinates.
    QPointF offset;
    // This is the window's origin seen from the navigator: if the navigator lies 60 below it, the
    // offset is -60 and a rectangle at window y 100 is drawn at 40.
    if (const Navigator *nav = navigator())
        offset = nav->mapFrom(nav->window(), QPoint(0, 0));
    // A missing rectangle falls back to the full area.
    const QRectF from = m_begin ? m_begin->translated(offset) : area;
    const QRectF to = m_end ? m_end->translated(offset) : area;
    const QRectF rect = lerp(from, to, Curve::fastOutSlowIn().transform(t));
    // The corners turn square only on the last frame, so that the page then fills its rectangle.
    const double radius = t < 1.0 ? kCardRadius : 0.0;
    QPainterPath card;
    card.addRoundedRect(rect, radius, radius);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(t);
    painter.fillPath(card, Qt::black);
    painter.setClipPath(card);
    // The source rectangle counts the pixmap's own pixels, so the whole page is scaled into rect
    // at any device pixel ratio.
    painter.drawPixmap(rect, view, QRectF(view.rect()));
}

} // namespace zara
