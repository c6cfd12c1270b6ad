#pragma once

#include "core/screens/features/shell_feature.h"

namespace zara {

// The account menu as the shell wires it in: its module and the Menu tab by name.
ShellFeature menuShellFeature();

} // namespace zara
