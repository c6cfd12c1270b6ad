/*
 * Paints a rounded card with the screen's name centred on it. The name is kept only as the
 * widget's object name, which the constructor sets and paintEvent reads back, so a changed object
 * name shows at the next repaint.
 */
#include "shared_screens/feature_placeholder.h"

#include "shared_screens/shared_screens_style.h"
#include "ui/theme/app_fonts.h"

#include <QPainter>

namespace zara {

FeaturePlaceholder::FeaturePlaceholder(const QString &screenName, int minimumHeight,
                                       QWidget *parent)
    : QWidget(parent)
{
    setObjectName(screenName);
    setMinimumHeight(minimumHeight);
}

void FeaturePlaceholder::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The card is filled without an outline; drawText needs a pen, so one is set after the fill.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgba(shared_screens_style::placeholderFill));
    painter.drawRoundedRect(QRectF(rect()), shared_screens_style::cardRadius,
                            shared_screens_style::cardRadius);
    painter.setPen(QColor::fromRgba(shared_screens_style::grey));
    painter.setFont(AppFonts::inter(shared_screens_style::placeholderTextSize,
                                    shared_screens_style::placeholderTextWeight));
    painter.drawText(rect(), Qt::AlignCenter, objectName());
}

} // namespace zara
