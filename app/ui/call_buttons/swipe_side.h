#pragma once

namespace zara {

// Which way the incoming-call knob was last dragged.
enum class SwipeSide { none, left, right };

} // namespace zara
