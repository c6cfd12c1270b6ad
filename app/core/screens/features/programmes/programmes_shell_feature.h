#pragma once

#include "core/screens/features/shell_feature.h"

namespace zara {

// The gift campaign feature as the shell wires it in.
ShellFeature programmesShellFeature();

} // namespace zara
