#pragma once

#include "core/screens/features/shell_feature.h"

namespace zara {

// The calling feature as the shell wires it in.
ShellFeature callingShellFeature();

} // namespace zara
