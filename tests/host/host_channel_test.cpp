/*
 * Exercises both directions of the zara.channel method channel between the host and the app. Calls
 * made at the app end of a messenger link reach the handler that the host registered, which raises
 * the main window or answers not implemented. In the other direction, a launch argument picked
 * from a list is sent by the host and recorded by a handler at the app end. Each case builds its
 * own link, so no message carries over.
 */
#include "host/host_channel.h"
#include "host/main_window.h"
#include "platform/channels/messenger_link.h"
#include "platform/channels/method_channel.h"
#include "platform/window/window_manager.h"
#include "support/async.h"

#include <gtest/gtest.h>

using namespace zara;
using zara::test::await;

TEST(HostChannel, ShowMainWindowRaisesTheWindowOtherMethodsAreNotImplemented)
{
    MessengerLink link;
    MainWindow window;
    HostChannel::registerOn(link.hostSide(), window);
    MethodChannel app(QStringLiteral("zara.channel"), &link.appSide());

    window.show();
    window.close(); // hidden in the tray

    const MethodResult hide = await(app.invokeMethod(QStringLiteral("hideMainWindow")));
    EXPECT_TRUE(hide.isNotImplemented());
    EXPECT_FALSE(window.isVisible());
    // Method names match by exact case: a capital S is enough to make the call unknown.
    EXPECT_TRUE(await(app.invokeMethod(QStringLiteral("ShowMainWindow"))).isNotImplemented());

    const MethodResult show =
        await(app.invokeMethod(QStringLiteral("showMainWindow"), QStringLiteral("ignored")));
    ASSERT_TRUE(show.isSuccess());
    EXPECT_FALSE(show.value.isValid());
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.windowManager()->isSkipTaskbar()) << "still without a taskbar entry";

    // A minimised window still counts as visible in Qt, so this part checks isMinimized() instead.
    window.setWindowState(Qt::WindowMinimized);
    EXPECT_TRUE(await(app.invokeMethod(QStringLiteral("showMainWindow"))).isSuccess());
    EXPECT_FALSE(window.isMinimized());
}

TEST(HostChannel, TheOpenChatArgumentIsSentOnce)
{
    // The match may sit inside an argument, which is then sent whole, and case matters. With
    // several matches the last one wins: "open_chat=1", "b", "open_chat=2" sends "open_chat=2".
    const struct
    {
        QStringList arguments;
        QString sent; // empty: nothing is sent
    } cases[] = {
        {{}, {}},
        {{"--flag", "Xin chào"}, {}},
        {{"open_cha"}, {}},
        {{"a", "zara://x?open_chat=42&b=1"}, "zara://x?open_chat=42&b=1"},
        {{"open_chat=1", "b", "open_chat=2"}, "open_chat=2"},
        {{"OPEN_CHAT=1"}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        MessengerLink link;
        MethodChannel app(QStringLiteral("zara.channel"), &link.appSide());
        QVariantList received;
        app.setMethodCallHandler([&](MethodCall call) -> QCoro::Task<MethodResult> {
            if (call.method == QLatin1String("notificationClicked"))
                received << call.arguments;
            co_return MethodResult::success();
        });

        HostChannel::sendNotificationClick(link.hostSide(),
                                           HostChannel::openChatArgument(c.arguments));
        zara::test::spin(30);
        if (c.sent.isEmpty()) {
            EXPECT_TRUE(received.isEmpty());
        } else {
            // Comparing the whole list also fails on a second delivery.
            EXPECT_EQ(received, QVariantList{c.sent});
        }
    }
}
