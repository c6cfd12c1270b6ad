#pragma once

#include "core/screens/features/shell_feature.h"

namespace zara {

// The tickets feature as the shell wires it in.
ShellFeature ticketsShellFeature();

} // namespace zara
