#pragma once

#include "core/screens/features/shell_feature.h"

namespace zara {

// The tasks feature as the shell wires it in.
ShellFeature tasksShellFeature();

} // namespace zara
