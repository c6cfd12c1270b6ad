#include "ui/buttons/icon_label_button.h"

#include "ui/assets/kit_assets.h"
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
    setOnTap(m_options.onTap);
}

QFont IconLabelButton::labelFont() const
{
    return AppFonts::inter(m_sy(16), 500);
}

QRectF IconLabelButton::labelRect() const
{
    const double left = m_sx(20) + m_sy(32) + m_sx(8);
    return QRectF(left, m_sy(12), width() - left - m_sx(20), height() - 2 * m_sy(12));
}

QString IconLabelButton::shownLabel() const
{
    return QFontMetricsF(labelFont())
        .elidedText(m_options.label, Qt::ElideRight, labelRect().width());
}

QSize IconLabelButton::sizeHint() const
{
    const double text = QFontMetricsF(labelFont()).horizontalAdvance(m_options.label);
    const double h = std::max(m_sy(32), QFontMetricsF(labelFont()).height()) + 2 * m_sy(12);
    return {int(std::ceil(2 * m_sx(20) + m_sy(32) + m_sx(8) + text)), int(std::ceil(h))};
}

void IconLabelButton::paintContent(QPainter &p)
{
    const double s = m_sy(32);
    const QRectF glyph(m_sx(20), (height() - s) / 2, s, s);
    if (!m_options.icon.isEmpty()) {
        KitAssets::paint(p, glyph, m_options.icon, AppColors::of(AppColors::black));
    } else if (!m_options.image.isEmpty()) {
        // A picture keeps its proportions at a height of 32 units.
        const QSizeF natural = KitAssets::naturalSize(m_options.image);
        const double w = natural.isEmpty() ? s : s * natural.width() / natural.height();
        KitAssets::paint(p, QRectF(glyph.topLeft(), QSizeF(w, s)), m_options.image,
                         AppColors::of(AppColors::black));
    }
    p.setFont(labelFont());
    p.setPen(AppColors::of(AppColors::black));
    p.drawText(labelRect(), Qt::AlignVCenter | Qt::AlignLeft, shownLabel());
}

} // namespace zara
