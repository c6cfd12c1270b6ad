#pragma once

#include "core/screens/features/shell_feature.h"

namespace zara {

// The outbound campaign feature as the shell wires it in.
ShellFeature campaignsShellFeature();

} // namespace zara
