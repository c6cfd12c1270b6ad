#pragma once

#include "core/screens/features/shell_feature.h"

namespace zara {

// The spa booking feature as the shell wires it in.
ShellFeature spaShellFeature();

} // namespace zara
