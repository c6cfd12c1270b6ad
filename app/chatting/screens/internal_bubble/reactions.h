#pragma once

#include "chatting/screens/internal_bubble/internal_chat_sender.h"
#include "data/chat/chat_detail.h"
#include "data/models/my_emote.h"
#include "data/models/send_react_model.h"
#include "ui/sizing/relative_unit.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

class QTabBar;
class QStackedWidget;

namespace zara::chatting {

// Sends the user's reaction `code` to a message, or takes it back when the user holds it (the
// server's answer).
using SendEmote = std::function<QCoro::Task<SendReactModel>(int messageId, QString code)>;

namespace reactions {

inline constexpr int kPopupWidth = 300;
inline constexpr int kPopupPlacementHeight = 220;
inline constexpr int kMargin = 8;

// Where the reaction popup opens for a press at `pointer` in a window of `window`:
// left = min(max(x - 150, 8), W - 308), top = min(max(y - 110, 8), H - 228).
QPoint popupPosition(QPoint pointer, QSize window);

// The user's reactions after choosing `code`: a code already held is taken back (its first
// occurrence), any other is added at the end; a first reaction makes the user's entry. An entry
// left without codes stays.
QList<DetailReact> toggled(const QList<DetailReact> &reacts, qint64 userId, const QString &fullName,
                           const QString &code);

// Applies a successful reaction change to the message with that id; the index changed, or -1.
int apply(QList<ChatDetail> &messages, qint64 messageId, const BubbleUser &me, const QString &code);

// The distinct codes over all entries, in order of first appearance.
QList<QString> uniqueCodes(const QList<DetailReact> &reacts);

// A code's display text through the emote table, entry by entry in the server's order.
QString display(const QString &code, const MyEmote &emote);

} // namespace reactions

// The emote picker over the whole window: a white card of the server's emotes; a tap outside
// closes it, a tap on an emote reports its code and closes it.
class ReactionPopup final : public QWidget
{
    Q_OBJECT
public:
    ReactionPopup(const MyEmote &emote, QPoint globalPointer, QWidget *window);

    QWidget *card() const { return m_card; }
    QList<QWidget *> entries() const { return m_entries; }

Q_SIGNALS:
    void chosen(const QString &code);
    void closed();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_card;
    QList<QWidget *> m_entries;
};

// Sends reaction changes of one conversation view and applies the successful ones locally.
class ReactionSender final : public QObject
{
    Q_OBJECT
public:
    using Toast = std::function<void(const QString &text)>;
    ReactionSender(SendEmote sendEmote, bool vietnamese, Toast toast, QObject *parent = nullptr);

    // Sends the change; on success calls onApplied(message, code). Not optimistic.
    void send(const ChatDetail &message, const QString &code,
              std::function<void(const ChatDetail &, const QString &)> onApplied);

private:
    QCoro::Task<> sendTask(ChatDetail message, QString code,
                           std::function<void(const ChatDetail &, const QString &)> onApplied);

    SendEmote m_sendEmote;
    bool m_vietnamese;
    Toast m_toast;
};

// The sheet of who reacted to a message: a "Tất cả" tab and one tab per code; in a code's tab
// the signed-in user's row reads "Nhấn để gỡ" and takes the reaction back.
class ListMemberReact final : public QWidget
{
    Q_OBJECT
public:
    using Update = std::function<void(const ChatDetail &, const QString &)>;

    ListMemberReact(QList<DetailReact> reacts, RelativeUnit sx, RelativeUnit sy, MyEmote emote,
                    ChatDetail message, Update onUpdate, SendEmote sendEmote, qint64 myId,
                    bool vietnamese, std::function<void(const QString &)> toast,
                    QWidget *parent = nullptr);

    QTabBar *tabs() const { return m_tabs; }
    QStackedWidget *pages() const { return m_pages; }
    const QList<QString> &uniqueEmojis() const { return m_unique; }
    // The own rows that take a reaction back, one per code tab holding it.
    QList<QWidget *> removableRows() const { return m_removable; }

Q_SIGNALS:
    // The sheet should close (a reaction was taken back).
    void closeRequested();

private:
    QWidget *buildAllTab();
    QWidget *buildEmojiTab(const QString &code);
    QCoro::Task<> removeTask(QString code);

    QList<DetailReact> m_reacts;
    RelativeUnit m_sx;
    RelativeUnit m_sy;
    MyEmote m_emote;
    ChatDetail m_message;
    Update m_onUpdate;
    SendEmote m_sendEmote;
    qint64 m_myId;
    bool m_vietnamese;
    std::function<void(const QString &)> m_toast;
    QList<QString> m_unique;
    QTabBar *m_tabs;
    QStackedWidget *m_pages;
    QList<QWidget *> m_removable;
};

} // namespace zara::chatting
