#pragma once

#include "ui/sizing/relative_unit.h"

#include <QString>
#include <functional>

class QStackedWidget;
class QWidget;

namespace zara {
class LazyListView;
class ErrorView;
} // namespace zara

namespace zara::chatting {

// What the internal and the social conversation lists share.
namespace chat_list {

// A plain white panel.
QWidget *whitePanel(QWidget *parent);

// The conversation pane's welcome: the logo over greeting, centred. A greetingPx above 0 sizes
// the greeting's font.
QWidget *welcomeView(QWidget *parent, const RelativeUnit &sx, const QString &greeting,
                     int greetingPx = 0);

// The list's stacked area: the conversation list, its shimmer while loading and the empty view
// with its reload button.
struct Area
{
    QStackedWidget *stack = nullptr;
    LazyListView *list = nullptr;
    QWidget *shimmer = nullptr;
    ErrorView *empty = nullptr;
};
Area makeArea(QWidget *parent, const RelativeUnit &sy, const RelativeUnit &sx,
              std::function<QWidget *(int)> rowBuilder, std::function<void()> reload);

// Gives list count rows, keeping where it is scrolled to.
void recount(LazyListView *list, int count);

// Shades the row of the chosen conversation.
void markChosen(QWidget *row);

} // namespace chat_list

} // namespace zara::chatting
