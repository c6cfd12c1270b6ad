#pragma once

#include "ui/sizing/relative_unit.h"

namespace zara {

// Relative units for a screen made by name, before it is in a window: they read the active
// window (or the first one shown) at each call; plain pixels when there is none. vertical picks
// sy, else sx.
RelativeUnit activeWindowUnit(bool vertical);

} // namespace zara
