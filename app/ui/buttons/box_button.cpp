/*
 * Draws a rounded button whose content is bouncing dots, a label or an icon, in that order of
 * precedence, and reports its size to the layout. The options hold the whole state: setters alter
 * them and end in one common step that brings animation, interaction and layout in line. Size hint
 * and painting choose the content by the same precedence, so a change to one has to be made in the
 * other.
 */
#include "ui/buttons/box_button.h"

#include "ui/assets/kit_assets.h"
#include "ui/buttons/buttons_style.h"
#include "ui/buttons/three_bounce.h"
#include "ui/motion/ui_clock.h"
#include "ui/theme/app_colors.h"
#include "ui/theme/app_fonts.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

namespace zara {

BoxButton::BoxButton(std::function<void()> onTap, RelativeUnit sx, RelativeUnit sy)
    : BoxButton(std::move(onTap), std::move(sx), std::move(sy), Options{})
{
}

BoxButton::BoxButton(std::function<void()> onTap, RelativeUnit sx, RelativeUnit sy, Options options,
                     QWidget *parent)
    : TapFeedbackWidget(Feedback::Ripple, parent)
    , m_sx(std::move(sx))
    , m_sy(std::move(sy))
    , m_options(std::move(options))
{
    // Reads m_options, not the parameter, which has been moved from by now. A given width is
    // binding, while a width taken from the content may be stretched or squeezed by the layout.
    setSizePolicy(m_options.width ? QSizePolicy::Fixed : QSizePolicy::Preferred,
                  QSizePolicy::Fixed);
    // Set before changed(), because acceptsTaps() depends on whether a handler is present.
    setOnTap(std::move(onTap));
    changed();
}

void BoxButton::setLoading(bool loading)
{
    m_options.loading = loading;
    changed();
}

void BoxButton::setButtonEnabled(bool enabled)
{
    m_options.enabled = enabled;
    changed();
}

void BoxButton::setLabel(const QString &label)
{
    m_options.label = label;
    changed();
}

// Every setter has to end here. Loading and label both affect sizeHint(), so the layout must be
// told to ask again.
void BoxButton::changed()
{
    setAnimating(m_options.loading);
    refreshInteraction();
    updateGeometry();
}

// A button that is loading refuses taps even while enabled, so an action in progress is not
// started twice by tapping.
bool BoxButton::acceptsTaps() const
{
    return hasOnTap() && !m_options.loading && m_options.enabled;
}

// A border makes the button an outline without fill, whichever platform option is set. The enabled
// state does not change the fill.
QColor BoxButton::fillColor() const
{
    if (m_options.borderColor)
        return AppColors::of(AppColors::transparent);
    return AppColors::of(m_options.isDesktop ? AppColors::brand : AppColors::boxButtonFill);
}

// Disabling multiplies the colour's own opacity rather than replacing it, so a translucent border
// colour becomes fainter still.
QColor BoxButton::contentColor() const
{
    const QColor base = m_options.borderColor.value_or(AppColors::of(AppColors::white));
    return AppColors::withOpacity(
        base, m_options.enabled ? base.alphaF() : base.alphaF() * ButtonsStyle::boxDisabledOpacity);
}

QFont BoxButton::labelFont() const
{
    return AppFonts::inter(m_sy(ButtonsStyle::boxLabelSize), ButtonsStyle::boxLabelWeight);
}

// The visible box without its margin; sizeHint() adds the same margins back.
QRectF BoxButton::boxRect() const
{
    return QRectF(rect()).marginsRemoved(m_options.margin);
}

QSize BoxButton::sizeHint() const
{
    double contentWidth = 0;
    if (m_options.loading)
        contentWidth = ThreeBounce::sizeFor(m_sy(ButtonsStyle::boxDots)).width();
    else if (!m_options.label.isEmpty())
        contentWidth = QFontMetricsF(labelFont()).horizontalAdvance(m_options.label);
    else
        contentWidth = m_sy(ButtonsStyle::boxIcon);
    const QMarginsF &m = m_options.margin;
    // A given width stands for the box including its side padding; only the margins come on top.
    // Width 120 with margins of 8 left and right asks for 136.
    const double w = m_options.width.value_or(contentWidth + 2 * m_sx(ButtonsStyle::boxSide)) +
                     m.left() + m.right();
    const double h = m_sy(ButtonsStyle::boxHeight) + m.top() + m.bottom();
    return {int(std::ceil(w)), int(std::ceil(h))};
}

QPainterPath BoxButton::feedbackShape() const
{
    QPainterPath path;
    const double corner = m_sy(ButtonsStyle::boxFeedbackCorner);
    path.addRoundedRect(boxRect(), corner, corner);
    return path;
}

void BoxButton::paintContent(QPainter &p)
{
    const QRectF box = boxRect();
    const double radius = m_sy(ButtonsStyle::boxCorner);
    QPainterPath shape;
    shape.addRoundedRect(box, radius, radius);
    p.fillPath(shape, fillColor());
    if (m_options.borderColor) {
        const double line = m_sy(ButtonsStyle::boxBorder);
        QPen pen(AppColors::withOpacity(
            *m_options.borderColor, m_options.enabled ? ButtonsStyle::boxBorderOpacity
                                                      : ButtonsStyle::boxBorderDisabledOpacity));
        pen.setWidthF(line);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        // With a line of 2 the path moves in by 1, so the outer edge of the stroke meets the edge
        // of the box.
        const double half = line / 2; // the pen is centred on the edge
        p.drawRoundedRect(box.adjusted(half, half, -half, -half), radius, radius);
    }
    const double side = m_sx(ButtonsStyle::boxSide);
    // Only the sides are inset; the content keeps the full height and is centred in it.
    const QRectF content = box.adjusted(side, 0, -side, 0);
    if (m_options.loading) {
        // The dots take the colour at its own opacity, so they do not fade when the button is
        // disabled.
        const QColor dots = m_options.borderColor.value_or(AppColors::of(AppColors::white));
        ThreeBounce::paint(p, content, m_sy(ButtonsStyle::boxDots), dots,
                           UiClock::global().nowMs());
    } else if (!m_options.label.isEmpty()) {
        p.setFont(labelFont());
        p.setPen(contentColor());
        p.drawText(content, Qt::AlignCenter, m_options.label);
    } else if (!m_options.icon.isEmpty()) {
        const double s = m_sy(ButtonsStyle::boxIcon);
        const QRectF iconBox(content.center() - QPointF(s / 2, s / 2), QSizeF(s, s));
        // Without a border the icon stays white whatever the state.
        const QColor tint =
            m_options.borderColor ? contentColor() : AppColors::of(AppColors::white);
        KitAssets::paint(p, iconBox, m_options.icon, tint);
    }
}

} // namespace zara
