#pragma once

#include <QString>
#include <functional>

namespace zara::chatting {

// How the chat state machines show a short toast (success false: as a failure). The shell, which
// owns the toasts, registers one in the service locator; without it the texts go nowhere.
struct ChatToastSink
{
    std::function<void(const QString &text, bool success)> show;
};

} // namespace zara::chatting
