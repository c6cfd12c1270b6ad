#pragma once

namespace zara {

// When a field shows its validator's error: only when asked (validate()), on every change, or on
// every change once the user has edited it.
enum class AutovalidateMode { disabled, always, onUserInteraction };

} // namespace zara
