#pragma once

class QWidget;

namespace zara {

class Route;

// Helpers for contents that close the sheet (or page) that shows them.
struct SheetClosing final
{
    // The route whose view holds widget, on the nearest navigator; null when none does.
    static Route *routeOf(const QWidget *widget);

    // Closes the route that shows widget with one pop when it is on top, or removes it from
    // under the routes above it. Answers whether it was still there to close.
    static bool close(const QWidget *widget);
};

} // namespace zara
