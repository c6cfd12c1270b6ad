/*
 * Paints a short rounded bar in the middle of a row that takes the full width at a fixed height.
 */
#include "ui/sheets/drag_handle.h"

#include "ui/sheets/sheets_style.h"

#include <QPainter>

namespace zara {

DragHandle::DragHandle(QWidget *parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(SheetsStyle::handleHeight);
}

QSize DragHandle::sizeHint() const
{
    return {SheetsStyle::handleWidth, SheetsStyle::handleHeight};
}

void DragHandle::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(AppColors::withOpacity(AppColors::black, SheetsStyle::handleOpacity));
    // Dividing by 2.0 keeps half pixels: in a row 360 wide, a bar of 45 starts at 157.5. In a
    // narrower row both ends are cut equally.
    const QRectF bar((width() - SheetsStyle::handleWidth) / 2.0, 0, SheetsStyle::handleWidth,
                     SheetsStyle::handleHeight);
    p.drawRoundedRect(bar, SheetsStyle::handleRadius, SheetsStyle::handleRadius);
}

} // namespace zara
