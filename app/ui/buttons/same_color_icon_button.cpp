/*
 * Shows a glyph on a pale disc of the same colour, with an optional caption beneath. Colours are
 * worked out from the disabled flag whenever they are asked for, so nothing stored has to be
 * updated when it changes. Sizes build on each other: the glyph sets the circle, circle and
 * caption set the hint, and circleRect places the disc for both the painting and the press
 * feedback.
 */
#include "ui/buttons/same_color_icon_button.h"

#include "ui/assets/kit_assets.h"
#include "ui/buttons/buttons_style.h"
#include "ui/theme/app_colors.h"
#include "ui/theme/app_fonts.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

namespace zara {

SameColorIconButton::SameColorIconButton(RelativeUnit sy, Options options, QWidget *parent)
    : TapFeedbackWidget(Feedback::Ripple, parent)
    , m_sy(std::move(sy))
    , m_options(std::move(options))
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setOnTap(m_options.onTap);
}

void SameColorIconButton::setDisabled(bool disabled)
{
    m_options.disabled = disabled;
    // Called after the flag is stored, since acceptsTaps reads it. The geometry needs no update,
    // as no size depends on the flag.
    refreshInteraction();
}

bool SameColorIconButton::acceptsTaps() const
{
    return hasOnTap() && !m_options.disabled;
}

QColor SameColorIconButton::baseColor() const
{
    return m_options.color.value_or(AppColors::of(AppColors::brand));
}

QColor SameColorIconButton::circleColor() const
{
    return AppColors::withOpacity(baseColor(), m_options.disabled
                                                   ? ButtonsStyle::sameCircleDisabledOpacity
                                                   : ButtonsStyle::sameCircleOpacity);
}

QColor SameColorIconButton::glyphColor() const
{
    return AppColors::withOpacity(baseColor(),
                                  m_options.disabled ? ButtonsStyle::sameDisabledOpacity : 1.0);
}

QColor SameColorIconButton::captionColor() const
{
    // The caption does not follow the base colour; it is black unless given its own.
    const QColor base = m_options.labelColor.value_or(AppColors::of(AppColors::black));
    return AppColors::withOpacity(base,
                                  m_options.disabled ? ButtonsStyle::sameDisabledOpacity : 1.0);
}

double SameColorIconButton::glyphSize() const
{
    // The scale applies to the default only; a given icon size is final.
    return m_options.iconSize.value_or(m_sy(ButtonsStyle::sameGlyph) * m_options.scale);
}

double SameColorIconButton::circleDiameter() const
{
    // The padding scales even when the icon size is given. At a 1:1 unit and scale 1.5 the default
    // is 48 + 2 * 8 * 1.5 = 72, while an icon size of 20 gives 20 + 24 = 44.
    return glyphSize() + 2 * m_sy(ButtonsStyle::samePadding) * m_options.scale;
}

QFont SameColorIconButton::captionFont() const
{
    return AppFonts::inter(
        m_options.labelSize.value_or(m_sy(ButtonsStyle::sameCaption) * m_options.scale),
        ButtonsStyle::sameCaptionWeight);
}

QSize SameColorIconButton::sizeHint() const
{
    const double d = circleDiameter();
    double w = d;
    double h = d;
    if (!m_options.label.isEmpty()) {
        const QFontMetricsF metrics(captionFont());
        // A caption wider than the circle widens the button, and circleRect then centres the
        // circle over it.
        w = std::max(w, metrics.horizontalAdvance(m_options.label));
        h += metrics.height();
    }
    return {int(std::ceil(w)), int(std::ceil(h))};
}

QRectF SameColorIconButton::circleRect() const
{
    // The column is aligned to its bottom: the caption at the foot, the circle above it.
    const double d = circleDiameter();
    const double caption = m_options.label.isEmpty() ? 0.0 : QFontMetricsF(captionFont()).height();
    // In a widget 60 x 70 with a circle of 48 and a caption 12 high, the circle starts at x = 6
    // and y = 70 - 12 - 48 = 10.
    return {(width() - d) / 2, height() - caption - d, d, d};
}

QPainterPath SameColorIconButton::feedbackShape() const
{
    QPainterPath path;
    path.addEllipse(circleRect());
    return path;
}

void SameColorIconButton::paintContent(QPainter &p)
{
    const QRectF circle = circleRect();
    p.setPen(Qt::NoPen);
    p.setBrush(circleColor());
    p.drawEllipse(circle);
    const double s = glyphSize();
    const QRectF glyph(circle.center() - QPointF(s / 2, s / 2), QSizeF(s, s));
    KitAssets::paint(p, glyph, m_options.icon.isEmpty() ? m_options.image : m_options.icon,
                     glyphColor());
    if (!m_options.label.isEmpty()) {
        p.setFont(captionFont());
        p.setPen(captionColor());
        // Spans the full width, not just the circle's, so that a long caption has the room
        // sizeHint reserved.
        p.drawText(QRectF(0, circle.bottom(), width(), height() - circle.bottom()),
                   Qt::AlignHCenter | Qt::AlignTop, m_options.label);
    }
}

} // namespace zara
