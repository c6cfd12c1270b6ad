/*
 * Checks how the main window moves between shown, hidden and minimised, with its taskbar entry
 * followed as a separate state. Closing hides the window and drops the entry. The tray menu and
 * bringToFront() bring back only the window, while a left click on the tray or the desktop's
 * restore brings back both. The last two tests run the real event loop and read its exit code to
 * see that the application ends.
 */
#include "host/host_tray_menu.h"
#include "host/main_window.h"
#include "platform/tray/recording_tray_icon.h"
#include "platform/window/window_manager.h"
#include "support/async.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QTimer>
#include <gtest/gtest.h>

using namespace zara;
using zara::test::waitUntil;

namespace {

struct Shown
{
    bool visible;
    bool inTaskbar;
};

Shown shown(const MainWindow &window)
{
    return {window.isVisible(), !window.windowManager()->isSkipTaskbar()};
}

// Finds an entry of the open tray menu by its exact text. The result is null when no menu is open
// or no entry matches.
QAction *menuAction(HostTrayMenu &menu, const QString &text)
{
    if (!menu.openMenu())
        return nullptr;
    for (QAction *action : menu.openMenu()->actions()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

} // namespace

TEST(MainWindow, StartsTitledAtItsStartGeometry)
{
    MainWindow window;
    EXPECT_EQ(window.windowTitle(), "ZARA App");
    EXPECT_EQ(window.size(), QSize(500, 700));
    EXPECT_EQ(window.pos(), QPoint(10, 10));
}

TEST(MainWindow, ClosingHidesToTheTrayAndTheTrayBringsItBack)
{
    MainWindow window;
    RecordingTrayIcon tray;
    HostTrayMenu trayMenu(tray, window);
    int appHeardClose = 0;
    QObject::connect(window.windowManager().get(), &WindowManager::closeRequested,
                     [&] { ++appHeardClose; });
    window.show();

    EXPECT_FALSE(window.close()) << "the close command must not close the window";
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(window.windowManager()->isSkipTaskbar());
    EXPECT_EQ(appHeardClose, 0) << "the host keeps the close command for itself";

    // "Hiện cửa sổ" shows the window, still without a taskbar entry.
    tray.rightClick();
    // The menu may not exist yet right after the click, so wait for it before reading its actions.
    ASSERT_TRUE(waitUntil([&] { return trayMenu.openMenu() != nullptr; }));
    // Separators become "|", so one comparison covers labels, order and grouping.
    const QStringList items = [&] {
        QStringList texts;
        for (QAction *a : trayMenu.openMenu()->actions())
            texts << (a->isSeparator() ? QStringLiteral("|") : a->text());
        return texts;
    }();
    EXPECT_EQ(items, (QStringList{"Hiện cửa sổ", "|", "Thoát"}));
    menuAction(trayMenu, "Hiện cửa sổ")->trigger();
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(shown(window).inTaskbar);

    // A left click gives the taskbar entry back.
    window.close();
    tray.click();
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(shown(window).inTaskbar);
}

TEST(MainWindow, MinimisingResetsTheSizeAndRestoringRaisesWithTaskbarEntry)
{
    MainWindow window;
    window.show();
    // Differs from the 500 x 700 start size, so the reset on minimising can be seen.
    window.resize(800, 900);
    window.close(); // hidden in the tray, no taskbar entry
    // Leaves the window visible without a taskbar entry, so the entry found after the restore can
    // only come from the restore itself.
    window.bringToFront();
    ASSERT_TRUE(window.isVisible());
    ASSERT_FALSE(shown(window).inTaskbar);

    window.setWindowState(Qt::WindowMinimized);
    EXPECT_EQ(window.size(), QSize(500, 700));

    window.setWindowState(Qt::WindowNoState); // the desktop's restore command
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(shown(window).inTaskbar);
    EXPECT_EQ(window.size(), QSize(500, 700));

    // Bringing a minimised window forward restores it but leaves the taskbar entry alone.
    window.close();
    window.bringToFront();
    window.setWindowState(Qt::WindowMinimized);
    window.bringToFront();
    EXPECT_FALSE(window.isMinimized());
    EXPECT_FALSE(shown(window).inTaskbar);
}

TEST(MainWindow, ExitFromTheTrayMenuEndsTheEventLoopWithZero)
{
    MainWindow window;
    RecordingTrayIcon tray;
    HostTrayMenu trayMenu(tray, window);
    window.show();

    // Queued so that it runs inside exec(); an exit requested before the loop starts would have no
    // effect.
    QTimer::singleShot(0, [&] {
        tray.rightClick();
        // If the menu or the entry is missing nothing is triggered, and the loop ends with 99
        // instead of 0.
        if (QAction *exit = menuAction(trayMenu, "Thoát"))
            exit->trigger();
    });
    QTimer::singleShot(5000, [] { QCoreApplication::exit(99); }); // bound the test
    EXPECT_EQ(QCoreApplication::exec(), 0);
}

TEST(MainWindow, WithoutATrayClosingEndsTheEventLoopWithZero)
{
    MainWindow window;
    bool trayShown = false;
    // The window is given a callback and not a value, so changing trayShown later changes what the
    // next close does.
    window.setTrayShown([&] { return trayShown; });
    window.show();

    QTimer::singleShot(0, [&] { window.close(); });
    QTimer::singleShot(5000, [] { QCoreApplication::exit(99); }); // bound the test
    EXPECT_EQ(QCoreApplication::exec(), 0);

    // With a tray the same close only hides the window.
    trayShown = true;
    window.show();
    EXPECT_FALSE(window.close());
    EXPECT_FALSE(window.isVisible());
}
