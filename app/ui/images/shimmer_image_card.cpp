/*
 * Paints a loading card with a centred icon. The constructor sets up the icons and the
 * width-driven size policy; each paint then takes the band's position from ShimmerSheen, so all
 * cards agree without sharing state themselves.
 */
#include "ui/images/shimmer_image_card.h"

#include "ui/assets/kit_assets.h"
#include "ui/images/images_icons.h"
#include "ui/images/images_style.h"
#include "ui/images/shimmer_sheen.h"
#include "ui/motion/frame_ticker.h"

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
    return ShimmerSheen::phase();
}

QSize ShimmerImageCard::sizeHint() const
{
    // The hint follows the current width but does not go below 100, so a card not yet laid out
    // still asks for a usable square.
    const int side = qMax(width(), 100);
    return {side, side};
}

void ShimmerImageCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The card stays at the top: 200 by 300 paints a 200 by 200 box, while 200 by 150 paints the
    // full 200 by 150.
    const int side = qMin(width(), height());
    const QRectF box(0, 0, width(), side);
    QPainterPath path;
    const double r = m_sy(ImagesStyle::shimmerRadius);
    path.addRoundedRect(box, r, r);
    ShimmerSheen::paint(painter, path, box, AppColors::of(ImagesStyle::shimmerGrey));
    const double icon = m_sy(ImagesStyle::shimmerIcon);
    KitAssets::paint(painter,
                     QRectF(box.center() - QPointF(icon / 2, icon / 2), QSizeF(icon, icon)),
                     QString::fromLatin1(ImagesIcons::imageRounded),
                     AppColors::withOpacity(AppColors::black, ImagesStyle::shimmerIconOpacity));
}

} // namespace zara
