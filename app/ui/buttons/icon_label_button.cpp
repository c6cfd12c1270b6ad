/*
 * Lays out and paints a row with a picture slot followed by one line of text. Heights and the
 * icon's size go through one unit, the side gaps through the other, and labelRect gives the text
 * area that both the shortening and the drawing use. The size hint is measured from the full
 * label, while painting works from the width the row really got.
 */
#include "ui/buttons/icon_label_button.h"

#include "ui/assets/kit_assets.h"
#include "ui/buttons/buttons_style.h"
#include "ui/theme/app_colors.h"
#include "ui/theme/app_fonts.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

namespace zara {

IconLabelButton::IconLabelButton(RelativeUnit sy, RelativeUnit sx, Options options, QWidget *parent)
    : TapFeedbackWidget(Feedback::Ripple, parent)
    , m_sy(std::move(sy))
    , m_sx(std::move(sx))
    , m_options(std::move(options))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Taken from m_options because the options parameter has already been moved from.
    setOnTap(m_options.onTap);
}

QFont IconLabelButton::labelFont() const
{
    return AppFonts::inter(m_sy(ButtonsStyle::rowLabelSize), ButtonsStyle::rowLabelWeight);
}

QRectF IconLabelButton::labelRect() const
{
    // With both units at 1:1 the label starts at 20 + 32 + 8 = 60, and a row 300 wide leaves it
    // 300 - 60 - 20 = 220.
    const double left =
        m_sx(ButtonsStyle::rowSide) + m_sy(ButtonsStyle::rowIcon) + m_sx(ButtonsStyle::rowIconGap);
    return QRectF(left, m_sy(ButtonsStyle::rowPaddingY),
                  width() - left - m_sx(ButtonsStyle::rowSide),
                  height() - 2 * m_sy(ButtonsStyle::rowPaddingY));
}

QString IconLabelButton::shownLabel() const
{
    return QFontMetricsF(labelFont())
        .elidedText(m_options.label, Qt::ElideRight, labelRect().width());
}

QSize IconLabelButton::sizeHint() const
{
    const double text = QFontMetricsF(labelFont()).horizontalAdvance(m_options.label);
    // The taller of icon and text decides the height, so a large font grows the row.
    const double h = std::max(m_sy(ButtonsStyle::rowIcon), QFontMetricsF(labelFont()).height()) +
                     2 * m_sy(ButtonsStyle::rowPaddingY);
    return {int(std::ceil(2 * m_sx(ButtonsStyle::rowSide) + m_sy(ButtonsStyle::rowIcon) +
                          m_sx(ButtonsStyle::rowIconGap) + text)),
            int(std::ceil(h))};
}

void IconLabelButton::paintContent(QPainter &p)
{
    const double s = m_sy(ButtonsStyle::rowIcon);
    const QRectF glyph(m_sx(ButtonsStyle::rowSide), (height() - s) / 2, s, s);
    if (!m_options.icon.isEmpty()) {
        KitAssets::paint(p, glyph, m_options.icon, AppColors::of(ButtonsStyle::rowContent));
    } else if (!m_options.image.isEmpty()) {
        // A picture keeps its proportions at the icon's height.
        const QSizeF natural = KitAssets::naturalSize(m_options.image);
        // An empty natural size falls back to a square, which also avoids dividing by a zero
        // height.
        const double w = natural.isEmpty() ? s : s * natural.width() / natural.height();
        KitAssets::paint(p, QRectF(glyph.topLeft(), QSizeF(w, s)), m_options.image,
                         AppColors::of(ButtonsStyle::rowContent));
    }
    p.setFont(labelFont());
    p.setPen(AppColors::of(ButtonsStyle::rowContent));
    p.drawText(labelRect(), Qt::AlignVCenter | Qt::AlignLeft, shownLabel());
}

} // namespace zara
