/*
 * Drives the window manager and the tray icon against real Qt widgets and checks both the widget's
 * state and the signals that listeners get. A window test builds a QWidget, wraps it in a manager
 * and sends commands through the manager, then compares the two views of the same window. Start
 * options are awaited before the first show, so the window appears with its final geometry. The
 * tray tests go the other way as well: they trigger the menu's actions as a user would and expect
 * the item's key back.
 */
#include "platform/widgets/qt_tray_icon.h"
#include "platform/widgets/qt_window_manager.h"
#include "support/async.h"
#include "support/call_recorder.h"
#include "support/test_environment.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QWidget>
#include <gtest/gtest.h>

using namespace zara;
using zara::test::CallRecorder;

namespace {
WindowOptions startOptions()
{
    WindowOptions options;
    options.size = QSize(500, 700);
    options.center = true;
    return options;
}
} // namespace

TEST(QtWindowManager, StartGeometryFromAnyLeftOverState)
{
    // Each entry is a member function that puts the bare widget into a state before the manager
    // exists, so the manager has to undo a state it did not set itself.
    const struct
    {
        const char *name;
        void (QWidget::*show)();
    } cases[] = {{"normal", &QWidget::showNormal},
                 {"maximized", &QWidget::showMaximized},
                 {"minimized", &QWidget::showMinimized},
                 {"full screen", &QWidget::showFullScreen}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the manager, which is given its address, so the manager is destroyed
        // first.
        QWidget window;
        window.resize(300, 200);
        (window.*c.show)();
        QtWindowManager manager(&window);
        test::await(manager.waitUntilReadyToShow(startOptions()));
        manager.setMinimumSize(QSize(500, 700));
        manager.setResizable(true);
        manager.show();

        EXPECT_EQ(manager.windowState(), WindowState::Normal);
        EXPECT_EQ(window.size(), QSize(500, 700));
        const QRect area = window.screen()->availableGeometry();
        // Centres are whole pixels, so rounding may put them one apart. The available area leaves
        // out space reserved by the desktop, such as a taskbar.
        EXPECT_LE(qAbs(window.geometry().center().x() - area.center().x()), 1);
        EXPECT_LE(qAbs(window.geometry().center().y() - area.center().y()), 1);

        // Never smaller than the start size, larger is fine.
        window.resize(300, 300);
        EXPECT_EQ(window.size(), QSize(500, 700));
        window.resize(640, 800);
        EXPECT_EQ(window.size(), QSize(640, 800));
    }
}

TEST(QtWindowManager, CloseCommandIsToldAndOnlyPreventedWhenAsked)
{
    for (bool prevent : {true, false}) {
        SCOPED_TRACE(prevent);
        QWidget window;
        QtWindowManager manager(&window);
        manager.setPreventClose(prevent);
        manager.show();
        int requests = 0;
        QObject::connect(&manager, &WindowManager::closeRequested, [&] { ++requests; });

        // QWidget::close() returns whether the close event was accepted, so it is false when
        // closing is prevented. The request is counted in both cases, and before close() returns,
        // since no event loop runs in between.
        EXPECT_EQ(window.close(), !prevent);
        EXPECT_EQ(requests, 1);
        EXPECT_EQ(manager.isVisible(), prevent);
    }
}

TEST(QtWindowManager, ShowHideAndTaskbarLeaveTheWindowWhereItWas)
{
    QWidget window;
    QtWindowManager manager(&window);
    QStringList events;
    QObject::connect(&manager, &WindowManager::shown, [&] { events << QStringLiteral("shown"); });
    QObject::connect(&manager, &WindowManager::hidden, [&] { events << QStringLiteral("hidden"); });
    manager.setSize(QSize(500, 700));
    manager.show();
    manager.setAlwaysOnTop(true);
    manager.setAlwaysOnTop(false);
    // Qt hides a widget whenever its window flags change, so a change made that way needs a new
    // show. Whatever happens inside, listeners must see only the three transitions caused by show,
    // hide and show.
    manager.setSkipTaskbar(true);
    EXPECT_TRUE(manager.isVisible());
    EXPECT_TRUE(manager.isSkipTaskbar());
    manager.hide();
    manager.setSkipTaskbar(false);
    manager.show();
    EXPECT_TRUE(manager.isVisible());
    EXPECT_EQ(window.size(), QSize(500, 700));
    EXPECT_EQ(events, QStringList({QStringLiteral("shown"), QStringLiteral("hidden"),
                                   QStringLiteral("shown")}));
}

TEST(QtTrayIcon, IconMustBeAReadableImage)
{
    QtTrayIcon tray;
    const QString folder = test::homeDir();
    // Plain text under an .ico name: the content has to decide, not the extension.
    QFile text(QDir(folder).filePath(QStringLiteral("not_an_icon.ico")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("plain text");
    text.close();

    EXPECT_THROW(tray.setIcon(QDir(folder).filePath(QStringLiteral("missing.ico"))),
                 std::runtime_error);
    EXPECT_THROW(tray.setIcon(text.fileName()), std::runtime_error);
    EXPECT_TRUE(tray.iconPath().isEmpty());

    const QString icon = qEnvironmentVariable("ZARA_SOURCE_DIR") +
                         QStringLiteral("/assets/trays_icon/tray_windows.ico");
    ASSERT_TRUE(QFile::exists(icon));
    tray.setIcon(icon);
    EXPECT_EQ(tray.iconPath(), icon);
}

TEST(QtTrayIcon, MenuFollowsTheItemsAndReportsChoicesByKey)
{
    QtTrayIcon tray;
    using Type = TrayMenuItem::Type;
    tray.setContextMenu({{QStringLiteral("show"), Type::Normal, QStringLiteral("Show"), true},
                         TrayMenuItem::separator(),
                         {QStringLiteral("later"), Type::Normal, QStringLiteral("Later"), false},
                         {QStringLiteral("exit"), Type::Normal, QStringLiteral("Exit"), true}});
    CallRecorder<const QString &> chosen;
    QObject::connect(&tray, &TrayIcon::itemChosen, chosen.callback());

    const QList<QAction *> actions = tray.menu()->actions();
    ASSERT_EQ(actions.size(), 4);
    EXPECT_EQ(actions[0]->text(), QStringLiteral("Show"));
    EXPECT_TRUE(actions[1]->isSeparator());
    EXPECT_FALSE(actions[2]->isEnabled());
    // Triggered in the reverse of menu order, so the recorded list shows the order of choices. It
    // holds the keys "exit" and "show", not the labels "Exit" and "Show".
    actions[3]->trigger();
    actions[0]->trigger();
    EXPECT_EQ(chosen.calls, QStringList({QStringLiteral("exit"), QStringLiteral("show")}));

    // A new menu replaces the old one entirely.
    tray.setContextMenu({{QStringLiteral("hide"), Type::Normal, QStringLiteral("Hide"), true}});
    ASSERT_EQ(tray.menu()->actions().size(), 1);
    tray.menu()->actions().first()->trigger();
    EXPECT_EQ(chosen.calls.last(), QStringLiteral("hide"));
}
