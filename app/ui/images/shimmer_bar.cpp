/*
 * Paints a loading bar over part of the widget's width. The height is fixed once at construction,
 * and the band's position is read from ShimmerSheen at each paint, so the bar stores no animation
 * progress.
 */
#include "ui/images/shimmer_bar.h"

#include "ui/images/images_style.h"
#include "ui/images/shimmer_sheen.h"
#include "ui/motion/frame_ticker.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace zara {

ShimmerBar::ShimmerBar(RelativeUnit sy, double widthFactor, QWidget *parent)
    : QWidget(parent)
    , m_sy(std::move(sy))
    , m_widthFactor(std::clamp(widthFactor, 0.0, 1.0))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(qRound(m_sy(ImagesStyle::shimmerBarHeight)));
    m_ticker = new FrameTicker(this);
}

QRectF ShimmerBar::barRect() const
{
    // With a factor of 0.6, a widget 200 wide gets a bar 120 wide at its left; the rest stays
    // unpainted.
    return QRectF(0, 0, width() * m_widthFactor, height());
}

QSize ShimmerBar::sizeHint() const
{
    return {100, qRound(m_sy(ImagesStyle::shimmerBarHeight))};
}

void ShimmerBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = barRect();
    QPainterPath path;
    const double r = box.height() / 4;
    path.addRoundedRect(box, r, r);
    ShimmerSheen::paint(painter, path, box, AppColors::of(ImagesStyle::shimmerBarGrey));
}

} // namespace zara
