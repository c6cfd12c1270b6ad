/*
 * Paints a centred glyph inside a padded square and gives the ripple of its base class a circular
 * shape; the glyph can be swapped later without a change of size.
 */
#include "ui/text_fields/round_icon_button.h"

#include "ui/assets/kit_assets.h"

#include <QPainter>
#include <cmath>

namespace zara {

RoundIconButton::RoundIconButton(QString glyph, double glyphSize, double padding,
                                 std::optional<QColor> tint, QWidget *parent)
    : TapFeedbackWidget(Feedback::Ripple, parent)
    , m_glyph(std::move(glyph))
    , m_glyphSize(glyphSize)
    , m_padding(padding)
    , m_tint(tint)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void RoundIconButton::setGlyph(const QString &glyph)
{
    m_glyph = glyph;
    update();
}

QSize RoundIconButton::sizeHint() const
{
    // Rounded up so that the padding is not cut: 20 with 8.25 on each side is 36.5, giving 37.
    const int side = int(std::ceil(m_glyphSize + 2 * m_padding));
    return {side, side};
}

QPainterPath RoundIconButton::feedbackShape() const
{
    QPainterPath path;
    // The shorter side sets the diameter, so the ripple stays a circle in a stretched button.
    const double d = std::min(width(), height());
    path.addEllipse(QRectF((width() - d) / 2, (height() - d) / 2, d, d));
    return path;
}

void RoundIconButton::paintContent(QPainter &p)
{
    const QRectF box((width() - m_glyphSize) / 2, (height() - m_glyphSize) / 2, m_glyphSize,
                     m_glyphSize);
    KitAssets::paint(p, box, m_glyph, m_tint);
}

} // namespace zara
