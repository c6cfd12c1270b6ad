#pragma once

#include "ui/toast/my_toast.h"

#include <QString>
#include <functional>

namespace zara::chatting {

// How the conversation's actions report an outcome: a short toast, a failure when success is
// false. Empty means the application's toasts.
using ChatActionToast = std::function<void(const QString &text, bool success)>;

inline ChatActionToast orAppToast(ChatActionToast toast)
{
    if (toast)
        return toast;
    return [](const QString &text, bool success) {
        MyToast::show(text, success ? MyToastType::success : MyToastType::fail);
    };
}

} // namespace zara::chatting
