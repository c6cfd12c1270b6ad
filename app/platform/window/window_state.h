#pragma once

namespace zara {

// The size state of a top-level window as the desktop shows it.
enum class WindowState { Normal, Minimized, Maximized, FullScreen };

} // namespace zara
