#include "chatting/screens/cards/unread_badge.h"

#include "ui/theme/app_fonts.h"

#include <QPainter>

namespace zara::chatting {

UnreadBadge::UnreadBadge(const QString &text, int diameter, double fontSize, QRgb fill,
                         QRgb textColour, QWidget *parent)
    : QWidget(parent)
    , m_text(text)
    , m_diameter(diameter)
    , m_fontSize(fontSize)
    , m_fill(fill)
    , m_textColour(textColour)
{
    setObjectName(QStringLiteral("unreadBadge"));
    setFixedSize(diameter, diameter);
    setAccessibleName(text);
}

void UnreadBadge::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgba(m_fill));
    painter.drawEllipse(rect());
    // Shrink the text until it fits inside the circle's inner square.
    const double inner = m_diameter * 0.7;
    double size = m_fontSize;
    QFont font = AppFonts::inter(size, 500);
    while (size > 4 && QFontMetricsF(font).horizontalAdvance(m_text) > inner) {
        size -= 0.5;
        font = AppFonts::inter(size, 500);
    }
    painter.setFont(font);
    painter.setPen(QColor::fromRgba(m_textColour));
    painter.drawText(rect(), Qt::AlignCenter, m_text);
}

} // namespace zara::chatting
