/*
 * Runs the start-up steps for the main window and the tray against recording implementations, then
 * reads back the resulting state and the list of calls. The window tests cover the order of the
 * set-up calls and what a close request does afterwards. The tray tests cover the icon, the menu
 * with its item signal, and an icon that is refused. Both steps are tasks, so each test awaits
 * them before it looks at the result.
 */
#include "core/await_error.h"
#include "core/console_capture.h"
#include "core/startup/desktop_setup.h"
#include "platform/tray/recording_tray_icon.h"
#include "platform/window/recording_window_manager.h"
#include "support/async.h"
#include "support/call_recorder.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace zara;
using test::ConsoleCapture;
using zara::test::CallRecorder;

TEST(DesktopSetup, WindowComesUpNormalCentredAndNoSmallerThanItsStartSize)
{
    // Whatever state the window was left in, the outcome has to be the same normal window.
    for (WindowState left : {WindowState::Normal, WindowState::Maximized, WindowState::Minimized,
                             WindowState::FullScreen}) {
        SCOPED_TRACE(static_cast<int>(left));
        auto window = std::make_shared<RecordingWindowManager>();
        window->setWindowStateForTest(left);
        test::await(DesktopSetup::prepareWindow(window));
        // Focus is the last call of the sequence, so once it is seen the size, position and
        // visibility checked below are in place too.
        ASSERT_TRUE(test::waitUntil([&] { return window->isFocused(); }));

        EXPECT_EQ(window->windowState(), WindowState::Normal);
        EXPECT_EQ(window->size(), QSize(500, 700));
        EXPECT_EQ(window->minimumSize(), QSize(500, 700));
        EXPECT_TRUE(window->isCentered());
        EXPECT_TRUE(window->isResizable());
        EXPECT_TRUE(window->isVisible());
        EXPECT_FALSE(window->isSkipTaskbar());
        EXPECT_EQ(window->titleBarStyle(), TitleBarStyle::Normal);
        // Normal state and geometry are set before the window is shown, then it is focused.
        const QStringList calls = window->calls();
        EXPECT_LT(calls.indexOf(QStringLiteral("restoreNormal")),
                  calls.indexOf(QStringLiteral("setSize 500x700")));
        // Centring depends on the size, so a resize after it would leave the window off centre.
        EXPECT_LT(calls.indexOf(QStringLiteral("setSize 500x700")),
                  calls.indexOf(QStringLiteral("center")));
        EXPECT_LT(calls.indexOf(QStringLiteral("center")), calls.indexOf(QStringLiteral("show")));
        EXPECT_EQ(calls.last(), QStringLiteral("focus"));
    }
}

TEST(DesktopSetup, ClosingTheWindowHidesItAndTakesItOffTheTaskbar)
{
    ConsoleCapture console;
    auto window = std::make_shared<RecordingWindowManager>();
    test::await(DesktopSetup::prepareWindow(window));
    // The window has to be showing first; otherwise the check that closing hides it would also
    // hold for a window that never appeared.
    ASSERT_TRUE(test::waitUntil([&] { return window->isVisible(); }));

    window->requestClose();
    // Checked without waiting, so the hiding has to happen inside requestClose() itself.
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(window->isSkipTaskbar());
    EXPECT_TRUE(ConsoleCapture::has(
        QStringLiteral("Window close event received, hiding window instead of closing.")));
}

TEST(DesktopSetup, TrayGetsItsIconAndTheVietnameseMenu)
{
    auto tray = std::make_shared<RecordingTrayIcon>();
    test::await(DesktopSetup::prepareTray(tray));

    // Compares the whole list: the icon is set first, then the menu, and nothing else is called.
    EXPECT_EQ(tray->calls(), QStringList({QStringLiteral("setIcon ") + tray->iconPath(),
                                          QStringLiteral("setContextMenu")}));
    QFile icon(tray->iconPath());
    ASSERT_TRUE(icon.open(QIODevice::ReadOnly)) << tray->iconPath().toStdString();
    EXPECT_TRUE(tray->iconPath().endsWith(QStringLiteral("assets/trays_icon/tray_windows.ico")));
    // The length is given because the text starts with a zero byte; without it the QByteArray
    // would be empty.
    EXPECT_TRUE(icon.read(4) == QByteArray("\0\0\1\0", 4)); // an icon file

    using Type = TrayMenuItem::Type;
    // Order, keys, labels and flags all count in the comparison. The separator has an empty key
    // and an empty label.
    const QList<TrayMenuItem> expected = {
        {QStringLiteral("show"), Type::Normal, QStringLiteral("Hiển thị cửa sổ"), true},
        {QStringLiteral("hide"), Type::Normal, QStringLiteral("Ẩn cửa sổ"), true},
        {QString(), Type::Separator, QString(), false},
        {QStringLiteral("exit"), Type::Normal, QStringLiteral("Thoát"), true},
    };
    EXPECT_EQ(tray->contextMenu(), expected);

    CallRecorder<const QString &> chosen;
    QObject::connect(tray.get(), &TrayIcon::itemChosen, chosen.callback());
    EXPECT_TRUE(tray->choose(QStringLiteral("hide")));
    EXPECT_FALSE(tray->choose(QString())); // the separator cannot be chosen
    // One entry only: choosing the separator returned false and sent no signal.
    EXPECT_EQ(chosen.calls, QStringList{QStringLiteral("hide")});
}

TEST(DesktopSetup, RefusedTrayIconFailsTheStep)
{
    auto tray = std::make_shared<RecordingTrayIcon>();
    tray->failSetIcon();
    // The refusal travels out of the awaited task as an exception, and its message ends with the
    // icon's path.
    EXPECT_EQ(test::awaitErrorMessage(DesktopSetup::prepareTray(tray)),
              "Tray icon refused: " + DesktopSetup::trayIconPath().toStdString());
    // The menu comes after the icon, so a refused icon ends the step before any menu is set.
    EXPECT_TRUE(tray->contextMenu().isEmpty());
}
