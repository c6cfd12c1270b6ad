#include "shared_screens/feature_placeholder.h"

#include "dashboard/screens/dashboard_style.h"
#include "ui/theme/app_fonts.h"

#include <QPainter>

namespace zara::dashboard {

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
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgba(dashboard_style::placeholderFill));
    painter.drawRoundedRect(QRectF(rect()), dashboard_style::cardRadius,
                            dashboard_style::cardRadius);
    painter.setPen(QColor::fromRgba(dashboard_style::grey));
    painter.setFont(AppFonts::inter(dashboard_style::placeholderTextSize,
                                    dashboard_style::placeholderTextWeight));
    painter.drawText(rect(), Qt::AlignCenter, objectName());
}

} // namespace zara::dashboard
