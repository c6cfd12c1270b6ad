#pragma once

#include "ui/toast/my_toast_type.h"

#include <QString>

class QWidget;

namespace zara {

// The one way the application tells the user that something succeeded or failed without
// interrupting the work: a small white card near the bottom of the main navigator with a status
// icon and a text, drawn in that navigator's overlay (above its pages and the sheets and dialogs
// of the tabs inside them). Toasts queue: one shows at a time, each for its full duration; it
// fades in over 350 ms, fades out from the end of its duration and is gone 350 ms later, when
// the next one appears. A long toast has a close button that removes it at once.
class MyToast final
{
public:
    static constexpr int kFadeMs = 350;
    static constexpr int kShortMs = 4000;
    static constexpr int kLongMs = 8000;

    // Binds the toasts to the navigator that holds context (the main navigator; context may be
    // the navigator itself) and sizes them from the window's relative units. Called once at
    // start-up, before any toast.
    static MyToast create(QWidget *context);

    // Queues a toast; returns at once. icon (a kit glyph path) replaces the status icon.
    static void show(const QString &text, MyToastType type = MyToastType::success,
                     MyToastDurationType durationType = MyToastDurationType::short_,
                     const QString &icon = {});

    // The toast on screen (its card), or null.
    static QWidget *current();
    // How many toasts wait behind the one on screen.
    static int waiting();
    // Forgets the binding and every toast (the application's end, tests).
    static void reset();

private:
    MyToast() = default;
};

} // namespace zara
