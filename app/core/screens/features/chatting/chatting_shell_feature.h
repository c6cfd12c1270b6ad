#pragma once

#include "core/screens/features/shell_feature.h"

namespace zara {

// The chatting feature as the shell wires it in.
ShellFeature chattingShellFeature();

} // namespace zara
