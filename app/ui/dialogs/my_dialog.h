#pragma once

class QWidget;

namespace zara {

class Route;

// Holder of the busy indicator used while a record is fetched before a screen opens.
class MyDialog final
{
public:
    // Opens the busy indicator (three brand-coloured dots in a small white box) on the nearest
    // navigator of context, which it covers; neither a click on the barrier nor Escape closes
    // it. Returns at once with its route; the caller pops that navigator once when its request
    // ends. Answers null when no navigator holds context.
    static Route *showLoaderDialog(QWidget *context);
};

} // namespace zara
