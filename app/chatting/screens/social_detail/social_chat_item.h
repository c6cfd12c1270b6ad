#pragma once

#include "chatting/screens/social_detail/social_bubble_look.h"
#include "data/chat/conversation_detail.h"
#include "ui/sizing/relative_unit.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QTimer;

namespace zara::ui {
class UiKitTextTable;
}

namespace zara::chatting {

class ChatTextTable;
class SocialChatDetailShell;
class UploadProgress;
class VideoThumbLoader;

// What every bubble of one conversation shares: scales, texts, the screen's actions and the
// services that open attachments.
struct SocialBubbleContext
{
    RelativeUnit sy;
    RelativeUnit sx;
    std::shared_ptr<ChatTextTable> texts;
    std::shared_ptr<ui::UiKitTextTable> kitTexts;
    std::function<void(const ConversationDetail &)> reply;
    std::function<void(const ConversationDetail &)> quote;
    std::function<void(const ConversationDetail &)> resend;
    // The gallery's pictures: the conversation's cached messages.
    std::function<QList<ConversationDetail>()> cached;
    // Opens a page over the conversation (gallery, player).
    std::function<void(QWidget *page)> openPage;
    SocialChatDetailShell *shell = nullptr;
    std::shared_ptr<VideoThumbLoader> thumbs;
    int windowWidth = 800; // W
};

// One message of a social conversation: an update record, a centred notice, or a bubble with
// its date chip, sender name, quote, content, time and status line. A tap on an own failed
// message resends it, a long press copies it (or toggles its date), a sideways drag replies.
class SocialChatItem final : public QWidget
{
    Q_OBJECT
public:
    SocialChatItem(ConversationDetail message, std::optional<ConversationDetail> newer,
                   std::optional<ConversationDetail> older, bool own,
                   std::shared_ptr<const SocialBubbleContext> context,
                   UploadProgress *progress = nullptr, QWidget *parent = nullptr);

    const ConversationDetail &message() const { return m_message; }
    const SocialBubbleLook &look() const { return m_look; }
    bool dateShown() const { return m_dateShown; }
    bool imageFailed() const { return m_imageFailed; }
    // The texts a person reads, top to bottom (tests and screen readers).
    QStringList shownTexts() const;

    // The gestures on the whole message.
    void tap();
    void longPress();
    // Copies the message's text; answers what went to the clipboard (none on failure).
    std::optional<QString> copyToClipboard();
    // Opens the attachment as its type says.
    void launchFile();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void rebuild();
    void onShowDate();
    QWidget *buildBubble();
    QWidget *buildContent(QWidget *parent);
    QWidget *buildQuote(QWidget *parent);
    QWidget *buildImage(QWidget *parent);
    QWidget *buildFileRow(QWidget *parent);
    QWidget *buildVideoTile(QWidget *parent);
    QWidget *imagePlaceholder(QWidget *parent);
    QLabel *pill(const QString &text, QWidget *parent) const;
    QString timeText() const;

    ConversationDetail m_message;
    std::optional<ConversationDetail> m_newer;
    std::optional<ConversationDetail> m_older;
    bool m_own;
    std::shared_ptr<const SocialBubbleContext> m_ctx;
    QPointer<UploadProgress> m_progress;
    SocialBubbleLook m_look;
    bool m_dateShown = false;
    bool m_dateShownBelow = false;
    bool m_imageFailed = false;
    QTimer *m_press = nullptr;
    bool m_longPressed = false;
    bool m_pressOnContent = false;
    QPointer<QWidget> m_content;
};

} // namespace zara::chatting
