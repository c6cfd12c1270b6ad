#pragma once

#include "core/screens/features/shell_feature.h"

namespace zara {

// The notification centre as the shell wires it in.
ShellFeature notificationsShellFeature();

} // namespace zara
