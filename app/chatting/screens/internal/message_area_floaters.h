#pragma once

#include "data/chat/chat_detail.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>

class QGraphicsOpacityEffect;
class QLabel;
class QPropertyAnimation;
class QToolButton;

namespace zara {
class LazyListView;
} // namespace zara

namespace zara::chatting {

// What floats over a conversation's messages while the user scrolls: the date chip near the
// top, telling the day of the oldest message on screen, and the jump-to-newest button in a band
// at the bottom. The chip shows with a scroll away from the newest message and fades one second
// after it appeared (a scroll after that brings it back); the button shows while the list is
// more than 256 pixels away from the newest message, and a tap on it scrolls back there.
class MessageAreaFloaters final : public QObject
{
    Q_OBJECT
public:
    using Messages = std::function<const QList<ChatDetail> &()>;

    // Beyond this offset from the newest message the jump button shows.
    static constexpr int kJumpReach = 256;
    // The chip's life after it appears, and its fade.
    static constexpr int kChipMs = 1000;
    static constexpr int kFadeMs = 1000;
    static constexpr int kJumpMs = 300;
    static constexpr int kBandHeight = 50;

    // messages: the loaded messages, newest first (the rows of the list while some are loaded).
    MessageAreaFloaters(LazyListView *list, Messages messages, QObject *parent = nullptr);
    ~MessageAreaFloaters() override;

    QLabel *dateChip() const { return m_chip; }
    QToolButton *jumpButton() const { return m_jump; }
    bool dateShown() const { return m_showDate; }
    bool jumpShown() const { return m_showJump; }
    // The day the chip tells; invalid until the first scroll.
    QDateTime displayedTime() const { return m_displayed; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void onLayout();
    void scrolled(qint64 offset);
    void updateDisplayedTime();
    void setShowDate(bool show);
    void setShowJump(bool show);
    void place();
    QRect band() const;

    QPointer<LazyListView> m_list;
    Messages m_messages;
    QLabel *m_chip = nullptr;
    QGraphicsOpacityEffect *m_chipOpacity = nullptr;
    QPropertyAnimation *m_fade = nullptr;
    QToolButton *m_jump = nullptr;
    QPropertyAnimation *m_slide = nullptr;
    qint64 m_lastOffset = 0;
    bool m_showDate = false;
    bool m_showJump = false;
    bool m_timerRunning = false;
    quint64 m_timer = 0;
    QDateTime m_displayed;
};

} // namespace zara::chatting
