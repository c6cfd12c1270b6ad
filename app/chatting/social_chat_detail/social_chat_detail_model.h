#pragma once

#include "chatting/models/chat_action_results.h"
#include "chatting/models/conversation_info.h"
#include "chatting/social_chat_detail/social_chat_detail_shell.h"
#include "data/chat/conversation_detail.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

namespace zara::chatting {

class SocialChatBloc;
class SocialChatCalls;

// The progress of one upload in percent, observed by the bubble of its message only.
class UploadProgress final : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    double value() const { return m_value; }
    void setValue(double percent);

Q_SIGNALS:
    void valueChanged(double percent);

private:
    double m_value = 0;
};

// What the conversation screen shows of its conversation.
struct SocialChatDetailData
{
    QList<ConversationDetail> messages; // newest first
    qint64 page = 0;                    // the last page asked for
    bool loading = true;
    bool empty = false;
    bool error = false;
    bool end = false;
    QList<QString> shownPhones;
    QString selectedPhone;
    ZaloQuoteModel quota;
    std::optional<ConversationDetail> replyTarget;
    bool utilities = false;
};

// One customer conversation of a social channel: its pages of messages (newest first), live
// reloads, switching to another conversation in place, the closing hand-over to the list, the
// Zalo quota, the reply target and every send (texts, images, documents, videos and resends).
//
// Pages carry the generation they were asked in: an answer for an earlier generation (before a
// live reload or a switch) is dropped, and messages already in the list are not added twice.
class SocialChatDetailModel final : public QObject
{
    Q_OBJECT
public:
    // The kind of an attachment by its extension; none for a file that is not sent.
    enum class AttachmentKind { image, video, document };
    static std::optional<AttachmentKind> attachmentKind(const QString &path);

    // The conversation view's phone rule (see ChatPhoneMask::maskString).
    static QString maskString(const QString &text, qint64 prefix, qint64 suffix);
    // Whether a message was built on this computer, so that its href is a local path.
    static bool isLocalMessage(const ConversationDetail &message);

    SocialChatDetailModel(ConversationInfo conversation, std::shared_ptr<SocialChatCalls> calls,
                          std::shared_ptr<SocialChatBloc> list, SocialChatDetailShell *shell,
                          QObject *parent = nullptr);
    ~SocialChatDetailModel() override;

    const ConversationInfo &conversation() const { return m_conversation; }
    const SocialChatDetailData &data() const { return m_data; }
    SocialChatBloc *list() const { return m_list.get(); }
    SocialChatDetailShell *shell() const { return m_shell; }
    // The signed-in user's id once the screen has been shown; none before.
    std::optional<qint64> userId() const { return m_userId; }

    // Opening: the quota, the shown phones, the first page and the live messages.
    void open();
    // The screen's first frame: the user's id and the conversation's notifications read.
    void shown();
    // Asks for the next page (the "Reload" button, paging near the oldest message).
    void getList(bool force = false);
    // Shows another conversation in this screen; nothing of the closing runs for the old one.
    void reloadWithNewChat(const ConversationInfo &conversation);
    // The screen leaves: hands the list to the conversation list (once).
    void close();

    void setSelectedPhone(const QString &phone);
    void setUtilities(bool open);
    void reply(const ConversationDetail &message);
    void cancelReply();
    // The row of the loaded (or else cached) message that quoted refers to; -1 when none.
    int quotedIndex(const ConversationDetail &quoted) const;
    // The cached list of the conversation; none when the list keeps none for it.
    std::optional<QList<ConversationDetail>> cachedMessages() const;
    // The upload progress of a message's file, found by href or else content.
    UploadProgress *progressFor(const ConversationDetail &message) const;

    QCoro::Task<> getZaloQuote(qint64 conversationId);
    QCoro::Task<> sendMessage(QString text);
    // The upload path: the chosen files in the order of the choice; composerText is the text
    // that goes out once before the first image.
    QCoro::Task<> checkFilesType(QList<QString> files, QString composerText = {});
    void resendMessage(const ConversationDetail &message);

Q_SIGNALS:
    void changed();
    // A send was started from the reply action: the composer takes the focus.
    void replyRequested();

private:
    QCoro::Task<> loadPage(qint64 conversationId, bool force);
    QCoro::Task<> sendImage(QString path, ConversationDetail temp);
    QCoro::Task<> sendFile(QString path, bool isVideo, std::optional<ConversationDetail> temp);
    ConversationDetail temporary(qint64 type, const QString &path) const;
    void replaceMessage(const ConversationDetail &before, const ConversationDetail &after);
    void markFailed(const ConversationDetail &temp);
    void onLiveMessage(const SocialChatModel &message);
    void showPhones();
    UploadProgress *addProgress(const QString &path);
    void removeProgress(const QString &path);

    ConversationInfo m_conversation;
    std::shared_ptr<SocialChatCalls> m_calls;
    std::shared_ptr<SocialChatBloc> m_list;
    SocialChatDetailShell *m_shell;
    SocialChatDetailData m_data;
    std::optional<qint64> m_userId;
    quint64 m_generation = 0;
    bool m_closed = false;
    QHash<QString, UploadProgress *> m_progress;
};

} // namespace zara::chatting
