#pragma once

#include "chatting/screens/internal/internal_chat_deps.h"
#include "data/chat/internal_chat_model.h"
#include "data/models/chat_info.h"

#include <QPointer>
#include <QWidget>
#include <optional>
#include <qcoro/qcorotask.h>

class QLabel;
class QStackedWidget;
class QToolButton;

namespace zara {
class LazyListView;
class ErrorView;
class MyNetworkAvatar;
class CustomTextField;
} // namespace zara

namespace zara::chatting {

struct BubbleContext;
class ChatDropWrapper;
class InternalBubbleRows;
class InternalChatSender;
class MessageAreaFloaters;
class MentionCursor;
class MentionSuggestions;
class PinnedBar;
struct MessageActionPorts;
class ReactionPopup;
class ReactionSender;

// The screen of one internal conversation: the header (avatar, name, member count, call), the
// messages as bubbles page by page with the cache of the conversation shown at once, the reply
// or edit banner, the composer and the drop zone. Live messages of the conversation bring its
// newest page again, merged by message id. Everything sent goes through the conversation's
// sender, which shows it at once as a pending row. The at-sign badge walks through the
// mentions of the signed-in user. The view can switch in place to another conversation; pages
// answered for an earlier one are dropped.
class InternalChatDetail final : public QWidget
{
    Q_OBJECT
public:
    struct Options
    {
        ChatInfo chatInfo;
        bool hideBackButton = true;
        std::function<void(int chatId)> onRead;
        std::function<void(const ChatInfo &, std::optional<QString> avatarPath)> onUpdated;
    };

    // Next pages are asked for while the oldest loaded message is nearer than this to the top.
    static constexpr int kPagingReach = 2048;

    InternalChatDetail(InternalChatDeps deps, Options options, RelativeUnit sy, RelativeUnit sx,
                       QWidget *parent = nullptr);
    ~InternalChatDetail() override;

    // Shows another conversation in place.
    void reloadWithNewChat(const ChatInfo &chat);

    // The conversation shown: the last update of its record, else the one given.
    const ChatInfo &currentChat() const;
    int chatId() const { return currentChat().id; }

    const QList<ChatDetail> &details() const;
    const QList<ChatDetail> &cachedDetails() const { return m_cached; }
    // The rows shown: the cache while nothing is loaded, else the loaded messages.
    const QList<ChatDetail> &shownRows() const;
    bool progressRowShown() const;
    int page() const { return m_page; }
    bool isLoading() const { return m_isLoading; }
    bool isLastPage() const { return m_isLastPage; }
    bool lastPageEmpty() const { return m_lastPageEmpty; }
    bool isError() const { return m_isError; }

    CustomTextField *nameField() const { return m_nameField; }
    QLabel *memberCountLabel() const { return m_memberCount; }
    QWidget *callButton() const { return m_callButton; }
    LazyListView *messageList() const { return m_list; }
    // The date chip and the jump-to-newest button over the messages.
    MessageAreaFloaters *floaters() const { return m_floaters; }
    ErrorView *emptyView() const { return m_empty; }
    ErrorView *errorView() const { return m_error; }
    QWidget *reloadButton() const { return m_reload; }
    MyChatTextField *composer() const { return m_composer; }
    ChatDropWrapper *dropZone() const { return m_drop; }
    InternalChatSender *sender() const { return m_sender; }
    // The context every bubble row shares.
    const BubbleContext &bubbleContext() const { return *m_bubbles; }
    // The banner above the composer (a reply or an edit), none when neither is in progress.
    QWidget *banner() const { return m_banner; }
    QToolButton *mentionBadge() const { return m_mentionBadge; }
    MentionSuggestions *mentionSuggestions() const { return m_suggestions; }
    MentionCursor *mentionCursor() const { return m_mentions; }
    // The reaction popup while it is open.
    ReactionPopup *reactionPopup() const;

    // The member count line: "<n> thành viên", "<n> member" or "<n> members".
    static QString memberCountText(int members, bool english);

    // Asks for the next page (the scroll listener and the error view's button).
    void loadNextPage();
    // Sends the composer's text (or ends the edit in progress with it).
    void sendText(const QString &text);

    // Reply and edit in progress (set by the bubbles' swipe and the message actions).
    void setReplyTo(std::optional<ChatDetail> message);
    const std::optional<ChatDetail> &replyTo() const;
    void setEditing(int messageId, const QString &text);
    int editingMessageId() const;

    // The bar of the conversation's first pin, floating over the top of the messages.
    PinnedBar *pinnedBar() const { return m_pinnedBar; }
    // The spinner over the bar's card while a page loads.
    QWidget *pinnedBusy() const { return m_pinnedBusy; }
    // Pushes the conversation's information page on the view's navigator.
    QWidget *openInfo();
    // Removes every row with this id (a recall the server took).
    void removeMessage(qint64 id);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeMentionBadge();
    void buildHeader(QWidget *header);
    void refreshHeader();
    void rename(const QString &name);
    void opened();
    void load(int chatId, bool refresh, bool markRead);
    QCoro::Task<> loadPage(int chatId, bool refresh, bool markRead);
    void markRead(int chatId);
    void onLiveMessage(const InternalChatModel &message);
    void onScrolled();
    void leave();
    void refreshMessages();
    void refreshCache();
    QWidget *buildRow(int index);
    int estimateRow(int index) const;
    void setDetails(QList<ChatDetail> details);
    void refreshBanner();
    void refreshMentions();
    void highlightRow(int index);
    void refreshEmotes();
    void openReactions(const ChatDetail &message, QPoint globalPos);
    void showMemberReactions(const ChatDetail &message);
    void applyReaction(const ChatDetail &message, const QString &code);
    void scrollToMessage(qint64 id);
    void wireMessageActions();
    MessageActionPorts messageActionPorts();
    void openAttachment(const ChatDetail &message, QWidget *from);
    void openForward(const ChatDetail &message);
    void offerFailedDelete(const ChatDetail &message);
    void infoUpdated(const ChatInfo &chat);
    void refreshPinnedBusy();
    void openProfile(qint64 userId, const QString &fullName, const QString &username,
                     const QString &avatar);

    InternalChatDeps m_deps;
    Options m_options;
    RelativeUnit m_sy;
    RelativeUnit m_sx;
    std::optional<ChatInfo> m_current;
    QList<ChatDetail> m_cached;
    int m_userId = -1;
    int m_page = 0;
    bool m_isLoading = true;
    bool m_lastPageEmpty = false;
    bool m_isError = false;
    bool m_isLastPage = false;
    bool m_switched = false;
    qint64 m_lastOffset = -1;
    bool m_reachCheck = false;
    bool m_reset = false;
    quint64 m_generation = 0;
    int m_highlighted = -1;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);

    MyNetworkAvatar *m_avatar = nullptr;
    CustomTextField *m_nameField = nullptr;
    QLabel *m_memberCount = nullptr;
    QWidget *m_callButton = nullptr;
    QStackedWidget *m_area = nullptr;
    LazyListView *m_list = nullptr;
    MessageAreaFloaters *m_floaters = nullptr;
    ErrorView *m_empty = nullptr;
    ErrorView *m_error = nullptr;
    QWidget *m_reload = nullptr;
    MyChatTextField *m_composer = nullptr;
    QWidget *m_headerAvatarSlot = nullptr;
    ChatDropWrapper *m_drop = nullptr;
    QWidget *m_bannerSlot = nullptr;
    QWidget *m_banner = nullptr;
    QString m_bannerKey; // what the banner shows, to build it only when that changes
    QToolButton *m_mentionBadge = nullptr;
    InternalChatSender *m_sender = nullptr;
    std::shared_ptr<BubbleContext> m_bubbles;
    std::unique_ptr<InternalBubbleRows> m_rows;
    MentionCursor *m_mentions = nullptr;
    MentionSuggestions *m_suggestions = nullptr;
    ReactionSender *m_reactions = nullptr;
    QPointer<QWidget> m_popup;
    PinnedBar *m_pinnedBar = nullptr;
    QWidget *m_pinnedBusy = nullptr;
};

} // namespace zara::chatting
