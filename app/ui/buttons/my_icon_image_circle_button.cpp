/*
 * Paints a picture of fixed relative size in the middle of the widget, over an ellipse when a
 * background colour was given. The circle is the whole widget rectangle, so it is round only while
 * the widget is square, as the size hint asks.
 */
#include "ui/buttons/my_icon_image_circle_button.h"

#include "ui/assets/kit_assets.h"
#include "ui/buttons/buttons_style.h"

#include <QPainter>
#include <cmath>

namespace zara {

MyIconImageCircleButton::MyIconImageCircleButton(RelativeUnit sy, std::function<void()> onTap,
                                                 QString image,
                                                 std::optional<QColor> backgroundColor,
                                                 QWidget *parent)
    : TapFeedbackWidget(Feedback::Ripple, parent)
    , m_sy(std::move(sy))
    , m_image(std::move(image))
    , m_backgroundColor(backgroundColor)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setOnTap(std::move(onTap));
}

QSize MyIconImageCircleButton::sizeHint() const
{
    // Rounded once and used for both sides, which keeps the hint square.
    const int d = int(std::ceil(m_sy(ButtonsStyle::circle)));
    return {d, d};
}

QPainterPath MyIconImageCircleButton::feedbackShape() const
{
    QPainterPath path;
    const double corner = m_sy(ButtonsStyle::circleFeedback);
    // The corner of 80 units is more than half of the 72 unit side; Qt limits it to half, so the
    // outline comes out round.
    path.addRoundedRect(rect(), corner, corner);
    return path;
}

void MyIconImageCircleButton::paintContent(QPainter &p)
{
    const QRectF box = rect();
    if (m_backgroundColor) {
        p.setPen(Qt::NoPen);
        p.setBrush(*m_backgroundColor);
        p.drawEllipse(box);
    }
    const double s = m_sy(ButtonsStyle::circlePicture);
    KitAssets::paint(p, QRectF(box.center() - QPointF(s / 2, s / 2), QSizeF(s, s)), m_image);
}

} // namespace zara
