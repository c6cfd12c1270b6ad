#pragma once

namespace zara {

// The app's life-cycle states as the desktop shell reports them.
enum class AppLifecycle { resumed, inactive, hidden, paused, detached };

} // namespace zara
