#pragma once

#include "spa/screens/spa_screens_deps.h"

#include <functional>

class QWidget;

namespace zara::spa {

// Registers the spa screens that the dashboard opens by name: "BookingSpa" (the stores and day
// picker, which opens the room calendars, the booking form and the slot lists itself). Each
// screen is made with the dependencies as deps answers them then, around the widget it opens
// from.
class SpaScreens final
{
public:
    using DepsSource = std::function<SpaScreensDeps(QWidget *context)>;

    static void install(DepsSource deps);
    static void uninstall();
};

} // namespace zara::spa
