/*
 * Paints a white panel with its shadow behind a child widget. The constructor derives the room for
 * the shadow from the shadow's extent and adds it to the top margin; panelRect() cuts off the same
 * strip, so painting and layout agree on where the panel starts.
 */
#include "ui/sizing/shadow_container.h"

#include "ui/sizing/sizing_style.h"
#include "ui/theme/app_colors.h"

#include <QPainter>
#include <QVBoxLayout>
#include <cmath>

namespace zara {

ShadowContainer::ShadowContainer(QWidget *child, QWidget *parent)
    : QWidget(parent)
    , m_child(child)
    , m_shadow{AppColors::withOpacity(AppColors::black, SizingStyle::panelShadowOpacity),
               QPointF(0, SizingStyle::panelShadowOffsetY), SizingStyle::panelShadowBlur, 0}
{
    // Rounded up, so a fractional extent is not clipped at the widget's top edge.
    m_shadowRoom = int(std::ceil(m_shadow.extent()));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, m_shadowRoom + SizingStyle::panelTop, 0,
                               SizingStyle::panelBottom);
    layout->addWidget(child);
}

QRect ShadowContainer::panelRect() const
{
    return rect().adjusted(0, m_shadowRoom, 0, 0);
}

QPainterPath ShadowContainer::panelShape() const
{
    // QRectF is needed here: its right() and bottom() are the true edges, while those of QRect lie
    // one pixel short.
    const QRectF r = panelRect();
    // Limited by the panel's size: a panel 400 wide and 60 high gets radius 60, so the arc ends at
    // the bottom edge, not below it.
    const double radius = std::min({SizingStyle::panelCorner, r.width(), r.height()});
    QPainterPath path;
    path.moveTo(r.topLeft());
    path.lineTo(r.right() - radius, r.top());
    // Starts at the top of the circle (90 degrees) and sweeps clockwise to the right edge.
    path.arcTo(QRectF(r.right() - 2 * radius, r.top(), 2 * radius, 2 * radius), 90, -90);
    path.lineTo(r.bottomRight());
    path.lineTo(r.bottomLeft());
    path.closeSubpath();
    return path;
}

void ShadowContainer::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPainterPath shape = panelShape();
    // The shadow goes first so that the panel's fill covers whatever part falls inside it.
    m_shadow.paint(p, shape);
    p.fillPath(shape, AppColors::of(AppColors::white));
}

} // namespace zara
