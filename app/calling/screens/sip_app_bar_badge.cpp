/*
 * Measures and paints a two-line, right-aligned badge, with the status text at the top and the
 * alias below it. Both functions take their fonts and offsets from CallingStyle, so a change to
 * one must be matched in the other or the text no longer fits the measured size.
 */
#include "calling/screens/sip_app_bar_badge.h"

#include "calling/screens/calling_style.h"
#include "ui/theme/app_fonts.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace zara::calling {

QSize sipAppBarBadgeSize(const QString &alias, const QString &status)
{
    const QFontMetricsF aliasMetrics(AppFonts::inter(CallingStyle::appBarAliasFont));
    const QFontMetricsF statusMetrics(AppFonts::inter(CallingStyle::appBarStatusFont));
    // The wider of the two texts sets the width: 80.2 and 60 with a right margin of 6 make 86.2,
    // rounded up to 87.
    const double width =
        std::max(aliasMetrics.horizontalAdvance(alias), statusMetrics.horizontalAdvance(status)) +
        CallingStyle::appBarRight;
    // The alias starts lower, so its bottom edge alone gives the height.
    return QSize(int(std::ceil(width)),
                 int(std::ceil(CallingStyle::appBarAliasTop + aliasMetrics.height())));
}

void paintSipAppBarBadge(QWidget &badge, const QString &alias, const QString &status,
                         QColor statusColor)
{
    QPainter p(&badge);
    p.setRenderHint(QPainter::Antialiasing);
    const double right = badge.width() - CallingStyle::appBarRight;
    p.setFont(AppFonts::inter(CallingStyle::appBarAliasFont));
    p.setPen(QColor::fromRgba(CallingStyle::appBarAliasColor));
    p.drawText(QRectF(0, CallingStyle::appBarAliasTop, right, badge.height()),
               Qt::AlignRight | Qt::AlignTop, alias);
    p.setFont(AppFonts::inter(CallingStyle::appBarStatusFont));
    p.setPen(statusColor);
    p.drawText(QRectF(0, 0, right, badge.height()), Qt::AlignRight | Qt::AlignTop, status);
}

} // namespace zara::calling
