/*
 * Colours text through a copy of the widget's own palette, and uses that to build labels that take
 * their text literally.
 */
#include "chatting/screens/text/chat_text_colour.h"

#include "ui/text/plain_label.h"

#include <QLabel>
#include <QPalette>
#include <QWidget>

namespace zara::chatting {

void ChatTextColour::apply(QWidget *widget, QRgb colour)
{
    QPalette palette = widget->palette();
    const QColor c = QColor::fromRgba(colour);
    // Both roles are set because widgets differ in the one they draw with: a QLabel uses
    // WindowText, input fields use Text.
    palette.setColor(QPalette::WindowText, c);
    palette.setColor(QPalette::Text, c);
    widget->setPalette(palette);
}

QLabel *ChatTextColour::plainLabel(const QString &text, const QFont &font, QRgb colour,
                                   QWidget *parent)
{
    auto *label = new PlainLabel(text, parent);
    label->setFont(font);
    label->setTextFormat(Qt::PlainText);
    apply(label, colour);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

} // namespace zara::chatting
