#pragma once

#include "chatting/screens/menu/right_click_copy_text.h"
#include "data/chat/chat_detail.h"
#include "ui/viewer/image_view_type.h"

#include <QObject>
#include <QPointer>
#include <QUrl>
#include <functional>
#include <memory>
#include <qcoro/qcorotask.h>
#include <vector>

class QWidget;

namespace zara {
class BinaryMessenger;
class FileDialogPort;
class ImageCache;
class UrlLauncher;
} // namespace zara

namespace zara::chatting {

class ChatMediaDownloads;
class PinChatBloc;
struct LockUnlockChat;

// What the actions on one message need: the services they call and the conversation view's own
// reactions. Empty members answer nothing.
struct MessageActionPorts
{
    // Recalls a sent message (the server's answer).
    std::function<QCoro::Task<LockUnlockChat>(int messageId)> recall;
    std::shared_ptr<PinChatBloc> pins;
    std::shared_ptr<FileDialogPort> dialogs;
    // Media downloads for saving: http and https only, without session credentials.
    std::shared_ptr<ChatMediaDownloads> media;
    // The picture cache that copying reads from (null: the application's).
    ImageCache *images = nullptr;
    // The host's end of the channels (the clipboard's picture).
    BinaryMessenger *messenger = nullptr;
    // Null: the application's launcher.
    UrlLauncher *launcher = nullptr;
    // A toast; the default shows the kit's toast.
    std::function<void(const QString &text, bool success)> toast;
    // Milliseconds since the epoch (names of files that would overwrite).
    std::function<qint64()> now;

    std::function<void(const ChatDetail &)> onReply;
    std::function<void(const ChatDetail &)> onForward;
    std::function<void(qint64 id, const QString &text)> onEdit;
    // The view removes every row with this id.
    std::function<void(qint64 id)> onDeleted;
};

// The actions of the right-click menu of one internal chat message and the opening of its
// attachments: copy (plain text, or the picture through the host's clipboard channel), reply,
// forward, pin or unpin, edit, recall and save to disk. Asynchronous actions may end after the
// host is gone; their toasts still show.
class MessageActions final : public QObject
{
public:
    MessageActions(ChatDetail message, bool own, MessageActionPorts ports, QWidget *host);

    // The menu's actions for this message (the menu shows the entries its type and owner give).
    RightClickCopyText::Actions menuActions();

    // Copies the message: a picture link's cached bytes to the host, else the plain text.
    // Answers whether it was copied.
    QCoro::Task<bool> copy();
    // Sends the recall; a row that never reached the server is only removed here. Answers
    // whether the row was removed.
    QCoro::Task<bool> recall();
    // Pins the message, or unpins it when the open conversation's loaded pins hold it.
    void togglePin();
    // Fetches the picture or video, asks where to save it and writes a new file there. Answers
    // the path written, empty when nothing was.
    QCoro::Task<QString> save();
    // The pictures a gallery opened on this message shows: every picture of the conversation's
    // cached messages, each with its own source kind, starting at this one; this picture alone
    // when the cache does not hold it.
    struct Gallery
    {
        QStringList links;
        std::vector<ImageViewType> types;
        int index = 0;
    };
    static Gallery galleryOf(const ChatDetail &message, const QList<ChatDetail> &cached);
    // Opens a picture in the gallery on the nearest navigator, or a file through the launcher.
    // Answers whether something opened.
    bool openAttachment(const QList<ChatDetail> &cached);
    // Opens a link of a message: only http and https addresses leave the program.
    static bool openLink(const QString &link, UrlLauncher *launcher = nullptr);

    // The name proposed for saving (image: ".png", ".jpg" or ".jpeg" kept, else ".png";
    // video: ".mp4").
    static QString proposedName(const ChatDetail &message);
    // The plain text of an HTML body.
    static QString plainText(const QString &content);
    // Whether a row is only local (pending or failed, with a temporary id).
    static bool isLocalOnly(const ChatDetail &message);

private:
    void toast(const QString &text, bool success) const;
    QString text(int entry) const;

    ChatDetail m_message;
    bool m_own;
    MessageActionPorts m_ports;
    QPointer<QWidget> m_host;
};

} // namespace zara::chatting
