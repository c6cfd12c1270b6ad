#pragma once

#include "core/screens/features/shell_feature.h"

namespace zara {

// The bookings feature as the shell wires it in.
ShellFeature bookingsShellFeature();

} // namespace zara
