#include "ui/images/shimmer_image_card.h"

#include "ui/assets/kit_assets.h"
#include "ui/images/images_icons.h"
#include "ui/images/images_style.h"
#include "ui/motion/frame_ticker.h"
#include "ui/motion/ui_clock.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace zara {

ShimmerImageCard::ShimmerImageCard(RelativeUnit sy, QWidget *parent)
    : QWidget(parent)
    , m_sy(std::move(sy))
{
    ImagesIcons::init();
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    m_ticker = new FrameTicker(this);
}

double ShimmerImageCard::phase() const
{
    const qint64 now = UiClock::global().nowMs();
    return double(now % ImagesStyle::shimmerPeriodMs) / ImagesStyle::shimmerPeriodMs;
}

QSize ShimmerImageCard::sizeHint() const
{
    const int side = qMax(width(), 100);
    return {side, side};
}

void ShimmerImageCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const int side = qMin(width(), height());
    const QRectF box(0, 0, width(), side);
    const QColor grey = AppColors::of(ImagesStyle::shimmerGrey);
    // The sheen: grey, grey, white, grey, grey, slid across by the phase.
    const double shift = (phase() * 2 - 1) * box.width();
    QLinearGradient sheen(box.topLeft() + QPointF(shift, 0), box.bottomRight() + QPointF(shift, 0));
    sheen.setColorAt(0.0, grey);
    sheen.setColorAt(0.35, grey);
    sheen.setColorAt(0.5, Qt::white);
    sheen.setColorAt(0.65, grey);
    sheen.setColorAt(1.0, grey);
    QPainterPath path;
    const double r = m_sy(ImagesStyle::shimmerRadius);
    path.addRoundedRect(box, r, r);
    painter.fillPath(path, grey);
    painter.fillPath(path, sheen);
    const double icon = m_sy(ImagesStyle::shimmerIcon);
    KitAssets::paint(painter,
                     QRectF(box.center() - QPointF(icon / 2, icon / 2), QSizeF(icon, icon)),
                     QString::fromLatin1(ImagesIcons::imageRounded),
                     AppColors::withOpacity(AppColors::black, ImagesStyle::shimmerIconOpacity));
}

} // namespace zara
