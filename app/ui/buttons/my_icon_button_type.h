#pragma once

namespace zara {

// The press feedback of MyIconButton: fade (nearly every use) or ink ripple.
enum class MyIconButtonType { opacity, inkWell };

} // namespace zara
