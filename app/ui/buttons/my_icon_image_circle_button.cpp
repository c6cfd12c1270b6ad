#include "ui/buttons/my_icon_image_circle_button.h"

#include "ui/assets/kit_assets.h"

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
    const int d = int(std::ceil(m_sy(72)));
    return {d, d};
}

QPainterPath MyIconImageCircleButton::feedbackShape() const
{
    QPainterPath path;
    path.addRoundedRect(rect(), m_sy(80), m_sy(80));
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
    const double s = m_sy(32);
    KitAssets::paint(p, QRectF(box.center() - QPointF(s / 2, s / 2), QSizeF(s, s)), m_image);
}

} // namespace zara
