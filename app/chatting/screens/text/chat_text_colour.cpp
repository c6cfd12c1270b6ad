#include "chatting/screens/text/chat_text_colour.h"

#include <QPalette>
#include <QWidget>

namespace zara::chatting {

void ChatTextColour::apply(QWidget *widget, QRgb colour)
{
    QPalette palette = widget->palette();
    const QColor c = QColor::fromRgba(colour);
    palette.setColor(QPalette::WindowText, c);
    palette.setColor(QPalette::Text, c);
    widget->setPalette(palette);
}

} // namespace zara::chatting
