#pragma once

#include "chatting/screens/internal_bubble/bubble_rules.h"
#include "chatting/screens/internal_bubble/internal_chat_sender.h"
#include "chatting/screens/menu/right_click_copy_text.h"
#include "data/chat/chat_detail.h"
#include "data/models/chat_user_suggested.h"
#include "data/models/my_emote.h"
#include "ui/sizing/relative_unit.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

class QLabel;
class QTimer;

namespace zara {
class Swipable;
}

namespace zara::chatting {

class ReactionTrigger;

// What the conversation view shares with every message row: scales, the signed-in user, the
// language, the emote table in the server's order, the members and the actions of a row.
struct BubbleContext
{
    RelativeUnit sx = [](double v) { return v; };
    RelativeUnit sy = [](double v) { return v; };
    BubbleUser me;
    bool vietnamese = true;
    std::shared_ptr<const MyEmote> emote = std::make_shared<MyEmote>();
    QList<ChatUserSuggested> members;
    // Upload progress of pending attachments; none outside a conversation view.
    QPointer<InternalChatSender> sender;
    // The window width that bubble widths follow; the host window's width when unset.
    std::function<int()> windowWidth;

    std::function<void(const ChatDetail &)> onReply;
    std::function<void(const ChatDetail &)> onTapQuote;
    std::function<void(const ChatDetail &)> onResend;
    std::function<void(const QString &username)> onUsernameTap;
    std::function<void(const ChatDetail &)> onOpenProfile;
    // The like button was pressed at a global position.
    std::function<void(const ChatDetail &, QPoint globalPos, QWidget *bubble)> onLikePressed;
    // The reaction summary was tapped.
    std::function<void(const ChatDetail &)> onReactionsTapped;
    // The actions of a message's right-click menu, made for the row that shows it; without it
    // the bubble has no menu.
    std::function<RightClickCopyText::Actions(const ChatDetail &, bool own, QWidget *row)>
        menuActions;
    // A picture, video or file was tapped (the gallery, the video page or the system opens it);
    // `from` is the tile tapped.
    std::function<void(const ChatDetail &, QWidget *from)> onOpenAttachment;
    // A long press on the user's own picture that failed to send.
    std::function<void(const ChatDetail &)> onDeleteFailed;
};

// One message of an internal conversation as one row of the message list: date chip, avatar
// and name at the start of a run, the bubble with its quote, content, reaction row and status
// line, swipe-to-reply. Everything is computed from the message and its two neighbours when the
// row is built.
class InternalChatItem final : public QWidget
{
    Q_OBJECT
public:
    InternalChatItem(std::shared_ptr<const BubbleContext> context, const ChatDetail &message,
                     const ChatDetail *newer, const ChatDetail *older, QWidget *parent = nullptr);

    const ChatDetail &message() const { return m_message; }
    bool isMine() const { return m_isMine; }
    bubble::Layout layout() const { return m_layout; }
    const bubble::Grouping &grouping() const { return m_grouping; }
    bubble::Corners corners() const { return m_corners; }
    // What a person sees, for the tests: empty when not shown.
    QString dateChipText() const;
    QString senderNameText() const;
    QString statusText() const;
    QString quoteSenderText() const;
    QString quotePreviewText() const;
    bool showsAvatar() const { return m_avatar != nullptr; }
    // Whether a picture was read from a local file for this row.
    bool readLocalFile() const { return m_readLocalFile; }
    QWidget *bubbleFrame() const { return m_frame; }
    QWidget *statusLine() const;
    Swipable *swipable() const { return m_swipe; }
    ReactionTrigger *reactionSummary() const { return m_summary; }
    QWidget *likeButton() const { return m_like; }
    // The right-click menu's wrapper around the bubble; null without menu actions.
    RightClickCopyText *menu() const { return m_menu; }
    // Whether this row is the user's own picture that failed to send.
    bool failedOwnImage() const;

    // Runs the resend of a failed message.
    void resend();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void buildUpdateNotice();
    void buildBubbleRow();
    QWidget *buildColumn();
    QWidget *buildFrame();
    QWidget *buildQuote(QWidget *parent);
    QWidget *buildContent(QWidget *parent);
    QWidget *buildText(QWidget *parent);
    QWidget *buildPicture(QWidget *parent);
    QWidget *buildVideo(QWidget *parent);
    QWidget *buildFileRow(QWidget *parent);
    QWidget *progressOverlay(QWidget *over);
    QWidget *buildReactionRow(QWidget *parent);
    QLabel *chip(const QString &text, double font, QRgb colour, QWidget *parent);
    int windowWidth() const;
    double v(double units) const;
    double h(double units) const;

    std::shared_ptr<const BubbleContext> m_ctx;
    ChatDetail m_message;
    bool m_isMine = false;
    bubble::Layout m_layout = bubble::Layout::ordinary;
    bubble::Grouping m_grouping;
    bubble::Corners m_corners;
    QDateTime m_time;
    QLabel *m_dateChip = nullptr;
    QLabel *m_senderName = nullptr;
    QLabel *m_status = nullptr;
    QLabel *m_quoteSender = nullptr;
    QLabel *m_quotePreview = nullptr;
    QWidget *m_avatar = nullptr;
    QWidget *m_frame = nullptr;
    Swipable *m_swipe = nullptr;
    ReactionTrigger *m_summary = nullptr;
    QWidget *m_like = nullptr;
    QWidget *m_reactionRow = nullptr;
    bool m_readLocalFile = false;
    bool m_hover = false;
    RightClickCopyText *m_menu = nullptr;
    bool m_longPressFired = false;
    QWidget *m_longPressTile = nullptr;
    QTimer *m_longPress = nullptr;
};

// Builds the rows of LazyListView over a message list (index 0 the newest).
class InternalBubbleRows final
{
public:
    using Messages = std::function<const QList<ChatDetail> &()>;

    InternalBubbleRows(std::shared_ptr<const BubbleContext> context, Messages messages);

    QWidget *build(int index) const;
    int estimate(int index) const;

private:
    std::shared_ptr<const BubbleContext> m_ctx;
    Messages m_messages;
};

} // namespace zara::chatting
