/*
 * Paints a filled disc with a tinted picture in its middle, both centred in the widget whatever
 * its size. The feedback shape and the painted disc compute the same rectangle separately, so they
 * have to be changed together.
 */
#include "ui/buttons/same_color_icon_button_second.h"

#include "ui/assets/kit_assets.h"
#include "ui/buttons/buttons_style.h"
#include "ui/theme/app_colors.h"

#include <QPainter>
#include <cmath>

namespace zara {

SameColorIconButtonSecond::SameColorIconButtonSecond(RelativeUnit sy, Options options,
                                                     QWidget *parent)
    : TapFeedbackWidget(Feedback::Ripple, parent)
    , m_sy(std::move(sy))
    , m_options(std::move(options))
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setOnTap(m_options.onTap);
}

double SameColorIconButtonSecond::diameter() const
{
    // The scale covers glyph and padding alike: at a 1:1 unit and scale 1.5 this is (32 + 2 * 8) *
    // 1.5 = 72.
    return (m_sy(ButtonsStyle::sameGlyph) + 2 * m_sy(ButtonsStyle::samePadding)) * m_options.scale;
}

QSize SameColorIconButtonSecond::sizeHint() const
{
    const int d = int(std::ceil(diameter()));
    return {d, d};
}

QPainterPath SameColorIconButtonSecond::feedbackShape() const
{
    QPainterPath path;
    const double d = diameter();
    path.addEllipse(QRectF((width() - d) / 2, (height() - d) / 2, d, d));
    return path;
}

void SameColorIconButtonSecond::paintContent(QPainter &p)
{
    const double d = diameter();
    const QRectF circle((width() - d) / 2, (height() - d) / 2, d, d);
    p.setPen(Qt::NoPen);
    p.setBrush(AppColors::of(ButtonsStyle::sameSecondFill));
    p.drawEllipse(circle);
    // Scaled like the diameter, so the picture keeps two thirds of the disc at each scale.
    const double s = m_sy(ButtonsStyle::sameGlyph) * m_options.scale;
    KitAssets::paint(p, QRectF(circle.center() - QPointF(s / 2, s / 2), QSizeF(s, s)),
                     m_options.image, AppColors::of(AppColors::slate));
}

} // namespace zara
