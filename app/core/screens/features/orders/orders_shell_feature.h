#pragma once

#include "core/screens/features/shell_feature.h"

namespace zara {

// The orders feature as the shell wires it in.
ShellFeature ordersShellFeature();

} // namespace zara
