/*
 * Shared steps for every window manager: initialisation that finishes at once, and start-up
 * preparation built wholly from the virtual setters.
 */
#include "platform/window/window_manager.h"

namespace zara {

WindowManager::~WindowManager() = default;

QCoro::Task<> WindowManager::ensureInitialized()
{
    co_return;
}

QCoro::Task<> WindowManager::waitUntilReadyToShow(WindowOptions options)
{
    // Goes first so that the size and centring below act on a normal window, not a maximised one.
    restoreNormal();
    setTitleBarStyle(options.titleBarStyle, options.windowButtonVisibility);
    if (options.size.isValid())
        setSize(options.size);
    setSkipTaskbar(options.skipTaskbar);
    // Centred after sizing, since the middle position depends on the final size.
    if (options.center)
        center();
    co_return;
}

} // namespace zara
