#pragma once

#include <QString>

namespace zara {

class BinaryMessenger;
class MainWindow;

// The host's side of "zara.channel". The application calls "showMainWindow" to bring the main
// window to the front (answered with success and no value); any other method is answered not
// implemented. The host calls "notificationClicked" once at start when it was started to open a
// chat.
class HostChannel final
{
public:
    static const QString Name;

    // The handler stays with the messenger for the rest of the run.
    static void registerOn(BinaryMessenger &hostSide, MainWindow &window);

    // Sends "notificationClicked" with the argument without waiting for, or looking at, the
    // answer; an empty argument sends nothing.
    static void sendNotificationClick(BinaryMessenger &hostSide, const QString &argument);

    // The command-line argument that asks to open a chat: the last one that contains
    // "open_chat"; empty when none does.
    static QString openChatArgument(const QStringList &arguments);
};

} // namespace zara
