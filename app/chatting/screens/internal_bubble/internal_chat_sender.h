#pragma once

#include "data/chat/chat_detail.h"

#include <QHash>
#include <QObject>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

namespace zara::chatting {

// The requests that put a message into a conversation, each answered by the server's copy of
// the message; the uploads tell their progress in percent. The view's host makes them.
struct InternalChatSends
{
    using Progress = std::function<void(double percent)>;

    std::function<QCoro::Task<ChatDetail>(int chatId, QString text, std::optional<int> replyToId)>
        text;
    std::function<QCoro::Task<ChatDetail>(QString path, int chatId, Progress onProgress)> image;
    std::function<QCoro::Task<ChatDetail>(QString path, int chatId, Progress onProgress)> file;
};

// The signed-in user as the internal conversation view needs it.
struct BubbleUser
{
    qint64 id = -1;
    QString username;
    QString fullName;
};

// The sending side of one internal conversation view. It owns the shown message list (index 0
// is the newest message) and puts every text, image, file, video and dropped batch into it at
// once as a pending row with a temporary negative id, then replaces that row with the server's
// message or marks it failed so that a tap sends it again. Temporary ids come from one
// decreasing counter, so overlapping sends never share one. Every change of the list asks for a
// cache write; writes are coalesced to at most one per event-loop turn.
class InternalChatSender final : public QObject
{
    Q_OBJECT
public:
    struct Hooks
    {
        // Stores the conversation's whole list as its cached messages.
        std::function<void(qint64 chatId, const QList<ChatDetail> &messages)> saveCache;
        // Tells the conversation list that a message was accepted by the server.
        std::function<void(const ChatDetail &message)> announce;
        // A failure toast, long (8 s) or short (4 s).
        std::function<void(const QString &text, bool longDuration)> toast;
    };

    enum class FileKind { image, video, file, unsupported };

    InternalChatSender(InternalChatSends sends, BubbleUser me, Hooks hooks, bool vietnamese,
                       QObject *parent = nullptr);
    ~InternalChatSender() override;

    void setChatId(qint64 chatId) { m_chatId = chatId; }
    qint64 chatId() const { return m_chatId; }
    const BubbleUser &me() const { return m_me; }

    const QList<ChatDetail> &details() const { return m_details; }
    // Replaces the list (a page load or a cached list); no cache write.
    void setDetails(QList<ChatDetail> details);

    const std::optional<ChatDetail> &replyTo() const { return m_replyTo; }
    void setReplyTo(std::optional<ChatDetail> message);

    // A local edit of one's own text: the next composer text replaces the message's content in
    // this view and the cache only.
    void startEdit(qint64 messageId, const QString &plainText);
    void cancelEdit();
    const QString &editMessage() const { return m_editMessage; }
    qint64 editingMessageId() const { return m_editingId; }

    // The ways in. None of them waits; failures are shown by toasts.
    void sendMessage(const QString &text);
    void sendImages(const QStringList &paths, const QString &message = {});
    void sendFile(const QString &path, bool isVideo);
    void sendDropped(const QStringList &paths);
    void resend(const ChatDetail &message);

    // A live message of this conversation: inserted at index 0 unless its id is already shown.
    bool insertLive(const ChatDetail &message);

    // Upload progress (0 to 100) of a pending attachment's local path, while it uploads.
    std::optional<double> progress(const QString &path) const;

    static QString formatFileSize(qint64 bytes);
    static FileKind classify(const QString &path);
    // The text after the path's last "/", or the whole path without one.
    static QString nameOf(const QString &path);

Q_SIGNALS:
    // Rows inserted before index `at`.
    void rowsInserted(int at, int count);
    void rowChanged(int index);
    // The list changed in another way (rows removed, list replaced).
    void listReset();
    // The composer text went out with images as its own message: the composer clears itself.
    void composerCleared();
    void progressChanged(const QString &path, double percent);
    // After a pending text was put in the list and after each accepted text or image: the moment
    // the mention index is recomputed.
    void mentionMoment();

private:
    QCoro::Task<> sendText(QString text, std::optional<ChatDetail> pending);
    QCoro::Task<> uploadImages(QStringList paths, QString message, std::optional<ChatDetail> given);
    QCoro::Task<> uploadFile(QString path, bool isVideo, std::optional<ChatDetail> given,
                             bool toastOnFailure);
    QCoro::Task<> uploadDropped(QList<ChatDetail> pending, QStringList paths);
    QCoro::Task<> resendTask(ChatDetail message);

    qint64 nextTempId();
    ChatDetail pendingBase(int type) const;
    ChatDetail pendingAttachment(const QString &path, FileKind kind);
    void insertNewest(const QList<ChatDetail> &newestLast);
    int indexOfId(qint64 id) const;
    int indexOfValue(const ChatDetail &value) const;
    // Puts the server's copy in place of the pending row at index, or drops the pending row
    // when the live echo already put that id in the list.
    void applyAnswer(int index, const ChatDetail &answer);
    void markFailed(int index);
    void setProgress(const QString &path, double percent);
    void clearProgress(const QString &path);
    void scheduleCache();
    void flushCache();
    void unachievable(const QString &what, std::exception_ptr error);

    InternalChatSends m_sends;
    BubbleUser m_me;
    Hooks m_hooks;
    bool m_vietnamese;
    qint64 m_chatId = -1;
    QList<ChatDetail> m_details;
    std::optional<ChatDetail> m_replyTo;
    QString m_editMessage;
    qint64 m_editingId = 0;
    qint64 m_tempCounter = 0;
    QHash<QString, double> m_progress;
    bool m_cacheScheduled = false;
};

// The error's detail shown in toasts: its text after the last colon, trimmed.
QString errorDetail(std::exception_ptr error);

} // namespace zara::chatting
