/*
 * Holds two helpers for painted surfaces: one fills a rounded rectangle, the other strips a line
 * edit down so that a frame painted behind it shows through.
 */
#include "ui/theme/rounded_card.h"

#include "ui/theme/app_colors.h"
#include "ui/theme/app_fonts.h"

#include <QLineEdit>
#include <QPainter>

namespace zara {

QPainterPath fillRoundedCard(QPainter &painter, const QRectF &box, double radius,
                             const QColor &fill)
{
    // The painter keeps antialiasing on after the call, which also smooths a border stroked along
    // the returned path.
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(box, radius, radius);
    painter.fillPath(shape, fill);
    return shape;
}

void setUpFramelessEdit(QLineEdit *edit, double fontSize, const QString &hint)
{
    edit->setFrame(false);
    edit->setFont(AppFonts::inter(fontSize, 400));
    edit->setPlaceholderText(hint);
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Text, Qt::black);
    palette.setColor(QPalette::PlaceholderText, AppColors::withOpacity(AppColors::black, 0.4));
    palette.setColor(QPalette::Base, Qt::transparent);
    edit->setPalette(palette);
}

} // namespace zara
