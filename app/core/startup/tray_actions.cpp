/*
 * Ties the tray icon's signals to the window and to the end of the program. A click and the "show"
 * key both go through trayFocusLater, which spawns focusApp because that routine pauses and a
 * signal handler cannot wait for it. Hiding acts at once, and "exit" hands over to ProgramExit.
 */
#include "core/startup/tray_actions.h"

#include "core/startup/program_exit.h"
#include "platform/guarded_zone.h"
#include "platform/tray/tray_icon.h"
#include "platform/window/window_manager.h"

#include <QDebug>
#include <chrono>
#include <qcoro/qcorotimer.h>

namespace zara {

namespace {
void trayFocusLater(const std::shared_ptr<WindowManager> &window)
{
    spawn(
        [window]() -> QCoro::Task<> {
            auto focusing = TrayActions::focusApp(window);
            co_await focusing;
        },
        QStringLiteral("tray focus"));
}
} // namespace

void TrayActions::attach(std::shared_ptr<TrayIcon> tray, std::shared_ptr<WindowManager> window)
{
    if (!tray || !window)
        return;
    // A weak pointer, since a shared one held in the connection would keep the window alive as
    // long as the tray.
    std::weak_ptr<WindowManager> weak = window;
    QObject::connect(tray.get(), &TrayIcon::clicked, window.get(), [weak] {
        if (auto target = weak.lock())
            trayFocusLater(target);
    });
    QObject::connect(tray.get(), &TrayIcon::itemChosen, window.get(), [weak](const QString &key) {
        if (auto target = weak.lock())
            onMenuItem(target, key);
    });
}

void TrayActions::onMenuItem(const std::shared_ptr<WindowManager> &window, const QString &key)
{
    // Keys are compared in lower case, so "Exit" and "exit" choose the same action.
    const QString chosen = key.toLower();
    if (chosen == QLatin1String("show")) {
        trayFocusLater(window);
    } else if (chosen == QLatin1String("hide")) {
        window->hide();
    } else if (chosen == QLatin1String("exit")) {
        ProgramExit::start();
    } else {
        qInfo().noquote() << QStringLiteral("Unknown tray action: ") + chosen;
    }
}

QCoro::Task<> TrayActions::focusApp(std::shared_ptr<WindowManager> window)
{
    window->show();
    // Undoes the setSkipTaskbar(true) that WindowHandler::onWindowClose applies when the window is
    // closed.
    window->setSkipTaskbar(false);
    co_await QCoro::sleepFor(std::chrono::milliseconds(100));
    window->setAlwaysOnTop(true);
    window->setAlwaysOnTop(false);
    window->focus();
}

} // namespace zara
