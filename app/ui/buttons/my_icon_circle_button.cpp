/*
 * Paints a circle, or whatever the decoration callback draws in its place, and then the icon over
 * it. All sizes come from diameter: the hint adds the margins to it, circleRect centres it in the
 * space inside them, and the icon takes half of it.
 */
#include "ui/buttons/my_icon_circle_button.h"

#include "ui/assets/kit_assets.h"
#include "ui/buttons/buttons_style.h"
#include "ui/theme/app_colors.h"

#include <QPainter>
#include <cmath>

namespace zara {

MyIconCircleButton::MyIconCircleButton(RelativeUnit sy, Options options, QWidget *parent)
    : TapFeedbackWidget(Feedback::Ripple, parent)
    , m_sy(std::move(sy))
    , m_options(std::move(options))
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setOnTap(m_options.onTap);
}

double MyIconCircleButton::diameter() const
{
    // A given size is used unscaled; the default goes through the relative unit.
    return m_options.size.value_or(m_sy(ButtonsStyle::circle));
}

QSize MyIconCircleButton::sizeHint() const
{
    const QMarginsF &m = m_options.margin;
    const double d = diameter();
    return {int(std::ceil(d + m.left() + m.right())), int(std::ceil(d + m.top() + m.bottom()))};
}

QRectF MyIconCircleButton::circleRect() const
{
    const QRectF inner = QRectF(rect()).marginsRemoved(m_options.margin);
    const double d = diameter();
    return {inner.center() - QPointF(d / 2, d / 2), QSizeF(d, d)};
}

QPainterPath MyIconCircleButton::feedbackShape() const
{
    // The ripple is clipped to a radius equal to the diameter: the square's corners round off.
    QPainterPath path;
    path.addRoundedRect(circleRect(), diameter(), diameter());
    return path;
}

void MyIconCircleButton::paintContent(QPainter &p)
{
    const QRectF circle = circleRect();
    if (m_options.decoration) {
        // The callback gets the circle's square in widget coordinates, and the border and
        // background options are not used.
        m_options.decoration(p, circle);
    } else {
        p.setPen(Qt::NoPen);
        if (m_options.whiteBorder)
            p.setPen(
                QPen(AppColors::of(ButtonsStyle::circleBorderColor), ButtonsStyle::circleBorder));
        p.setBrush(m_options.backgroundColor.value_or(
            AppColors::withOpacity(AppColors::black, ButtonsStyle::circleShade)));
        // Pulled in by half a pixel on each side, because the 1 wide pen is centred on the outline
        // and would otherwise reach outside the square.
        p.drawEllipse(circle.adjusted(0.5, 0.5, -0.5, -0.5));
    }
    const double s = diameter() / 2;
    // A diameter of 72 gives an icon of 36, starting 18 left of and 18 above the centre.
    const QRectF glyph(circle.center() - QPointF(s / 2, s / 2), QSizeF(s, s));
    KitAssets::paint(p, glyph, m_options.icon, m_options.color.value_or(Qt::white));
}

} // namespace zara
