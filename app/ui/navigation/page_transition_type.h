#pragma once

namespace zara {

// How a page pushed with PageTransition enters.
enum class PageTransitionType {
    fade,
    rotate,
    size,
    position,
    slideToLeft,
    slideToRight,
    slideToTop,
    slideToBottom,
    slideAndFadeToLeft,
};

} // namespace zara
