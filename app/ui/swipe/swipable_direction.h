#pragma once

namespace zara {

// Which edge a Swipable's offset is measured from: `start` moves the child rightwards from the
// left edge, `end` leftwards from the right edge.
enum class SwipableDirection { start, end };

} // namespace zara
