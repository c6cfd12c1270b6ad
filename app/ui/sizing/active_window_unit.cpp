/*
 * Returns a unit function that looks up its window afresh at each call, so a result may change
 * when another window becomes active.
 */
#include "ui/sizing/active_window_unit.h"

#include "ui/sizing/static_relative_builder.h"

#include <QApplication>

namespace zara {

RelativeUnit activeWindowUnit(bool vertical)
{
    return [vertical](double v) {
        QWidget *window = QApplication::activeWindow();
        // The loop matters only without an active window: the first visible top-level widget is
        // taken and later ones no longer pass the test.
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (!window && top->isVisible())
                window = top;
        }
        if (!window)
            return v;
        StaticRelativeBuilder units(window);
        return vertical ? units.sy(v) : units.sx(v);
    };
}

} // namespace zara
