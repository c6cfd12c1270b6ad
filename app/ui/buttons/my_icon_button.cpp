/*
 * Draws a glyph, its backing shape and an optional shadow, or only the busy dots while loading. A
 * non-empty icon wins over the image, and that same test picks the default size, padding, tint and
 * shape. sizeHint and decoratedRect each add up glyph, padding and shadow room, so a change to one
 * has to be matched in the other.
 */
#include "ui/buttons/my_icon_button.h"

#include "ui/assets/kit_assets.h"
#include "ui/buttons/buttons_style.h"
#include "ui/buttons/three_bounce.h"
#include "ui/motion/ui_clock.h"
#include "ui/theme/app_colors.h"
#include "ui/theme/box_shadow.h"

#include <QPainter>
#include <cmath>

namespace zara {

// The base class is initialised before the members, so options.type is read while options is still
// intact.
MyIconButton::MyIconButton(RelativeUnit sy, Options options, QWidget *parent)
    : TapFeedbackWidget(
          options.type == MyIconButtonType::inkWell ? Feedback::Ripple : Feedback::Fade, parent)
    , m_sy(std::move(sy))
    , m_options(std::move(options))
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setOnTap(m_options.onTap);
    // Goes through setLoading although m_options already holds the flag, so that a button created
    // as loading also switches the animation on.
    setLoading(m_options.loading);
}

void MyIconButton::setLoading(bool loading)
{
    // Stored first, because acceptsTaps and sizeHint read it. The geometry is refreshed at the end
    // since the hint differs between the dots and the normal content.
    m_options.loading = loading;
    setAnimating(loading);
    refreshInteraction();
    updateGeometry();
}

bool MyIconButton::acceptsTaps() const
{
    return hasOnTap() && !m_options.loading;
}

QColor MyIconButton::fillColor() const
{
    if (m_options.plain)
        return Qt::transparent;
    const QColor standard = AppColors::of(AppColors::iconButtonFill);
    const bool ink = m_options.type == MyIconButtonType::inkWell;
    // An inkWell icon without a shadow has no fill of its own, as paintContent lays any given
    // background under the whole button. An inkWell picture keeps the standard fill for the same
    // reason, and its given background shows only as that surface.
    if (!m_options.icon.isEmpty()) {
        if (ink && !m_options.shadow)
            return Qt::transparent;
        return m_options.backgroundColor.value_or(standard);
    }
    return ink ? standard : m_options.backgroundColor.value_or(standard);
}

std::optional<QColor> MyIconButton::glyphColor() const
{
    if (!m_options.icon.isEmpty()) {
        const QRgb fallback = m_options.plain ? AppColors::black : AppColors::white;
        return m_options.color.value_or(AppColors::of(fallback));
    }
    // Without a given colour a picture stays untinted, whereas an icon gets a fallback tint.
    return m_options.color;
}

QSizeF MyIconButton::glyphSize() const
{
    if (!m_options.icon.isEmpty()) {
        // A given size is used as it stands; only the default goes through the relative unit.
        const double s = m_options.size.value_or(m_sy(ButtonsStyle::iconGlyph));
        return {s, s};
    }
    const double h = m_options.size.value_or(m_sy(ButtonsStyle::iconPicture));
    const QSizeF natural = KitAssets::naturalSize(m_options.image);
    // Width follows the picture's proportions: an 80 x 40 picture at h = 40 is 80 wide. An empty
    // natural size gives a square and avoids a division by zero.
    const double w = natural.isEmpty() ? h : h * natural.width() / natural.height();
    return {w, h};
}

QMarginsF MyIconButton::paddingOrDefault() const
{
    if (m_options.padding)
        return *m_options.padding;
    const double p =
        m_sy(m_options.icon.isEmpty() ? ButtonsStyle::picturePadding : ButtonsStyle::iconPadding);
    return {p, p, p, p};
}

double MyIconButton::shadowRoom() const
{
    if (!m_options.shadow || m_options.plain)
        return 0;
    // Blur and spread must equal those of the shadow drawn in paintContent, or the room kept here
    // no longer fits it.
    return BoxShadow{AppColors::of(AppColors::black),
                     {},
                     m_sy(ButtonsStyle::shadowBlur),
                     m_sy(ButtonsStyle::shadowSpread)}
        .extent();
}

QRectF MyIconButton::decoratedRect() const
{
    const QSizeF glyph = glyphSize();
    const QMarginsF pad = m_options.plain ? QMarginsF() : paddingOrDefault();
    const QSizeF box(glyph.width() + pad.left() + pad.right(),
                     glyph.height() + pad.top() + pad.bottom());
    const QRectF inner = QRectF(rect()).marginsRemoved(m_options.margin);
    const double room = shadowRoom();
    // Centred horizontally; the column is as short as its content and starts at the top.
    return {inner.left() + (inner.width() - box.width()) / 2, inner.top() + room, box.width(),
            box.height()};
}

QSize MyIconButton::sizeHint() const
{
    const QMarginsF &m = m_options.margin;
    // While loading, the hint covers the dots and the margins alone, without padding, shadow room
    // or bottom gap.
    if (m_options.loading) {
        const QSizeF dots = ThreeBounce::sizeFor(m_sy(ButtonsStyle::iconDots));
        return {int(std::ceil(dots.width() + m.left() + m.right())),
                int(std::ceil(dots.height() + m.top() + m.bottom()))};
    }
    const QSizeF glyph = glyphSize();
    const QMarginsF pad = m_options.plain ? QMarginsF() : paddingOrDefault();
    const double bottomGap = m_options.plain ? 0 : m_sy(ButtonsStyle::iconBottomGap);
    const double room = shadowRoom();
    const double w = glyph.width() + pad.left() + pad.right() + 2 * room + m.left() + m.right();
    // The gap is added at the bottom only. A default icon at a 1:1 unit, with no margin or shadow,
    // is 28 + 2 * 4 = 36 wide and 36 + 4 = 40 high.
    const double h =
        glyph.height() + pad.top() + pad.bottom() + bottomGap + 2 * room + m.top() + m.bottom();
    return {int(std::ceil(w)), int(std::ceil(h))};
}

void MyIconButton::paintContent(QPainter &p)
{
    const QRectF inner = QRectF(rect()).marginsRemoved(m_options.margin);
    if (m_options.loading) {
        const QColor dots = m_options.color.value_or(AppColors::of(AppColors::iconButtonFill));
        ThreeBounce::paint(p, inner, m_sy(ButtonsStyle::iconDots), dots, UiClock::global().nowMs());
        return;
    }
    if (m_options.type == MyIconButtonType::inkWell && m_options.backgroundColor)
        p.fillRect(inner, *m_options.backgroundColor); // the material surface
    const QRectF box = decoratedRect();
    if (!m_options.plain) {
        QPainterPath shape;
        if (!m_options.icon.isEmpty()) {
            // The shorter side sets the diameter, so uneven padding gives a smaller centred circle
            // instead of an ellipse.
            const double d = std::min(box.width(), box.height());
            shape.addEllipse(QRectF(box.center() - QPointF(d / 2, d / 2), QSizeF(d, d)));
        } else {
            const double corner = m_sy(ButtonsStyle::pictureCorner);
            shape.addRoundedRect(box, corner, corner);
        }
        // Painted before the fill, so that the shape lies on top of its shadow.
        if (m_options.shadow)
            BoxShadow{AppColors::of(AppColors::buttonShadow),
                      {},
                      m_sy(ButtonsStyle::shadowBlur),
                      m_sy(ButtonsStyle::shadowSpread)}
                .paint(p, shape);
        p.fillPath(shape, fillColor());
    }
    const QMarginsF pad = m_options.plain ? QMarginsF() : paddingOrDefault();
    // Placed by the left and top padding, not centred, so uneven padding shifts the glyph within
    // its box.
    const QRectF glyph(box.left() + pad.left(), box.top() + pad.top(), glyphSize().width(),
                       glyphSize().height());
    const QString &picture = m_options.icon.isEmpty() ? m_options.image : m_options.icon;
    KitAssets::paint(p, glyph, picture, glyphColor());
}

} // namespace zara
