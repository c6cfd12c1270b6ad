/*
 * Links the messenger and the main window in both directions. Calls from the application reach a
 * handler that raises the window, while a chat argument found on the command line goes out as a
 * call of its own. The two directions share nothing but the channel name, and each use builds a
 * short-lived channel object on the messenger it is given.
 */
#include "host/host_channel.h"

#include "host/host_trace.h"
#include "host/main_window.h"
#include "platform/channels/method_channel.h"

#include <QPointer>
#include <QStringList>

namespace zara {

const QString HostChannel::Name = QStringLiteral("zara.channel");

void HostChannel::registerOn(BinaryMessenger &hostSide, MainWindow &window)
{
    MethodChannel channel(Name, &hostSide);
    // The guarded pointer turns null once the window is destroyed, so a later call still gets its
    // success answer and raises nothing.
    channel.setMethodCallHandler(
        [window = QPointer<MainWindow>(&window)](MethodCall call) -> QCoro::Task<MethodResult> {
            if (call.method != QLatin1String("showMainWindow"))
                co_return MethodResult::notImplemented();
            if (window)
                window->bringToFront();
            co_return MethodResult::success();
        });
}

void HostChannel::sendNotificationClick(BinaryMessenger &hostSide, const QString &argument)
{
    if (argument.isEmpty())
        return;
    HostTrace::print(QStringLiteral("notificationClicked ") + argument);
    // The task is left to run on its own; whatever the application answers is dropped.
    MethodChannel(Name, &hostSide).invokeMethod(QStringLiteral("notificationClicked"), argument);
}

QString HostChannel::openChatArgument(const QStringList &arguments)
{
    // Each match overwrites the one before: "open_chat=1" followed by "open_chat=2" gives
    // "open_chat=2".
    QString found;
    for (const QString &argument : arguments) {
        if (argument.contains(QLatin1String("open_chat")))
            found = argument;
    }
    return found;
}

} // namespace zara
