#pragma once

#include "core/screens/features/shell_feature.h"

namespace zara {

// The customers feature as the shell wires it in.
ShellFeature customersShellFeature();

} // namespace zara
