#pragma once

#include <QtGlobal>

class QWidget;

namespace zara::chatting {

// Colours texts through the widget's palette: rows of long lists are built while scrolling, and
// a style sheet per label costs a style pass of its own.
struct ChatTextColour final
{
    static void apply(QWidget *widget, QRgb colour);
};

} // namespace zara::chatting
