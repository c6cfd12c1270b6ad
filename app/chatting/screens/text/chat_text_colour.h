#pragma once

#include <QtGlobal>

class QFont;
class QLabel;
class QString;
class QWidget;

namespace zara::chatting {

// Colours texts through the widget's palette: rows of long lists are built while scrolling, and
// a style sheet per label costs a style pass of its own.
struct ChatTextColour final
{
    static void apply(QWidget *widget, QRgb colour);
    // A one-colour label of plain text (names and messages that people write are shown as
    // written, never as markup) that lets clicks through to the row around it.
    static QLabel *plainLabel(const QString &text, const QFont &font, QRgb colour, QWidget *parent);
};

} // namespace zara::chatting
