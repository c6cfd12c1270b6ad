/*
 * Places a date chip and a jump button over a message list and drives both from the list's scroll
 * offset. Each visibleRowsChanged signal restacks them, and a changed offset then decides which of
 * the two show and which day the chip tells. A clock timer hides the chip again, while the two
 * animations carry the fade and the slide. The m_showDate and m_showJump flags hold the wanted
 * state at once; a widget that is leaving is hidden only when its animation has finished.
 */
#include "chatting/screens/internal/message_area_floaters.h"

#include "chatting/screens/chatting_style.h"
#include "ui/dates/date_time_extension.h"
#include "ui/dates/wall_clock.h"
#include "ui/lists/lazy_list_view.h"
#include "ui/motion/ui_clock.h"
#include "ui/text/plain_label.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPainter>
#include <QPropertyAnimation>
#include <QTimer>
#include <QToolButton>

namespace zara::chatting {

namespace {

constexpr int kSlideMs = 200;

// The chip: white text on 30 % black, in a pill.
class DateChip final : public PlainLabel
{
public:
    explicit DateChip(QWidget *parent)
        : PlainLabel(parent)
    {
        QFont small = font();
        small.setPixelSize(ChattingStyle::dateFloatFont);
        setFont(small);
        // The margins count in the label's size, so adjustSize() leaves room for the padding and
        // the text is drawn inside contentsRect().
        setContentsMargins(ChattingStyle::internalDateFloatPadding);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(AppColors::of(ChattingStyle::internalDateFloatFill));
        const QRectF box = rect();
        // Capped at half the height, so the ends are at most half circles: a chip 20 pixels high
        // gets a radius of 10 or less.
        const double radius =
            qMin<double>(ChattingStyle::internalDateFloatRadius, box.height() / 2);
        p.drawRoundedRect(box, radius, radius);
        p.setPen(Qt::white);
        p.drawText(contentsRect(), Qt::AlignCenter, text());
    }
};

} // namespace

MessageAreaFloaters::MessageAreaFloaters(LazyListView *list, Messages messages, QObject *parent)
    : QObject(parent)
    , m_list(list)
    , m_messages(std::move(messages))
{
    // Both float over the list's rows: children of the list, above its viewport.
    m_chip = new DateChip(list);
    m_chip->setObjectName(QStringLiteral("dateChip"));
    // Clicks and drags on the chip go through to the list beneath it.
    m_chip->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_chipOpacity = new QGraphicsOpacityEffect(m_chip);
    m_chipOpacity->setOpacity(0);
    m_chip->setGraphicsEffect(m_chipOpacity);
    m_chip->hide();
    m_fade = new QPropertyAnimation(m_chipOpacity, "opacity", this);
    m_fade->setDuration(kFadeMs);
    m_fade->setEasingCurve(QEasingCurve::InOutCubic);
    // Finished comes after a fade in as well, so the flag tells whether the chip is to go.
    // Stopping a fade halfway doesn't emit it, so a reversed fade can't hide the chip.
    connect(m_fade, &QPropertyAnimation::finished, this, [this] {
        if (!m_showDate)
            m_chip->hide();
    });

    m_jump = new QToolButton(list);
    m_jump->setObjectName(QStringLiteral("jumpToNewest"));
    m_jump->setText(QStringLiteral("↓"));
    m_jump->setFixedSize(ChattingStyle::jumpSize, ChattingStyle::jumpSize);
    m_jump->setCursor(Qt::PointingHandCursor);
    m_jump->setStyleSheet(QStringLiteral("QToolButton { background: white; color: %1; "
                                         "border: 1px solid %2; border-radius: %3; "
                                         "font-size: %4; }")
                              .arg(ChattingStyle::hex(ChattingStyle::phonesBorder),
                                   ChattingStyle::hex(ChattingStyle::lightBorder),
                                   cssPx(ChattingStyle::jumpSize / 2),
                                   cssPx(ChattingStyle::jumpFont)));
    m_jump->hide();
    m_slide = new QPropertyAnimation(m_jump, "pos", this);
    m_slide->setDuration(kSlideMs);
    m_slide->setEasingCurve(QEasingCurve::OutCubic);
    connect(m_slide, &QPropertyAnimation::finished, this, [this] {
        if (!m_showJump)
            m_jump->hide();
    });
    connect(m_jump, &QToolButton::clicked, this, [this] {
        // After the current frame, back to the newest message.
        QTimer::singleShot(0, this, [this] {
            // The list may have been destroyed or emptied between the click and this turn of the
            // event loop.
            if (m_list && m_list->count() > 0)
                m_list->scrollToIndex(0, 0, kJumpMs);
        });
    });

    // Taken now so that a first layout at the same offset doesn't count as a scroll.
    m_lastOffset = list->scrollOffset();
    list->installEventFilter(this);
    connect(list, &LazyListView::visibleRowsChanged, this, &MessageAreaFloaters::onLayout);
}

MessageAreaFloaters::~MessageAreaFloaters()
{
    // A pending call must not outlive this object.
    if (m_timerRunning)
        UiClock::global().cancel(m_timer);
}

bool MessageAreaFloaters::eventFilter(QObject *watched, QEvent *event)
{
    // The event is only observed: the list still receives it through the base class result.
    if (watched == m_list && event->type() == QEvent::Resize)
        place();
    return QObject::eventFilter(watched, event);
}

void MessageAreaFloaters::onLayout()
{
    if (!m_list)
        return;
    // Rows built since stack above the floaters otherwise.
    m_chip->raise();
    m_jump->raise();
    const qint64 offset = m_list->scrollOffset();
    // Rows can change without a scroll, for instance when messages arrive. Such a layout must not
    // bring up the chip or start its timer.
    if (offset == m_lastOffset)
        return;
    m_lastOffset = offset;
    scrolled(offset);
}

void MessageAreaFloaters::scrolled(qint64 offset)
{
    // The limit itself is excluded: at 256 the button stays away, at 257 it comes.
    setShowJump(offset > kJumpReach);
    // Reaching the newest message, at offset 0, starts the fade out without waiting for the timer.
    setShowDate(offset > 0);
    // One timer at a time: the chip goes a second after it came, however the scroll goes on.
    if (!m_timerRunning) {
        m_timerRunning = true;
        m_timer = UiClock::global().schedule(kChipMs, this, [this] {
            // Cleared so that the next scroll can start a new timer and the destructor doesn't
            // cancel one that has already fired.
            m_timerRunning = false;
            setShowDate(false);
        });
    }
    updateDisplayedTime();
}

void MessageAreaFloaters::updateDisplayedTime()
{
    const QList<ChatDetail> &messages = m_messages();
    QDateTime shown = m_displayed;
    if (messages.isEmpty()) {
        shown = WallClock::global().now();
    } else {
        // The list grows upward: the highest visible index is the oldest message on screen.
        int last = m_list->lastVisibleIndex();
        // The list can have more rows than there are messages. With 20 messages, index 20 or above
        // becomes 19, the oldest one.
        if (last >= messages.size())
            last = int(messages.size()) - 1;
        // No row is visible, so the chip keeps its earlier day and text.
        if (last < 0)
            return;
        const QDateTime at = QDateTime::fromSecsSinceEpoch(messages[last].createdAtTimestamp);
        // The stored time changes only with the day. Scrolling from a message of 18:00 to one of
        // 09:00 on the same day keeps 18:00.
        if (!m_displayed.isValid() || m_displayed.date() != at.date())
            shown = at;
    }
    m_displayed = shown;
    m_chip->setText(DateTimeExtension::customChatDateFormat(
        m_displayed.isValid() ? m_displayed : WallClock::global().now()));
    // The width must follow the new text before place() centres the chip with it.
    m_chip->adjustSize();
    place();
}

void MessageAreaFloaters::setShowDate(bool show)
{
    // Scrolling on calls this with the same value again and again, and going on would restart the
    // fade each time.
    if (show == m_showDate)
        return;
    m_showDate = show;
    if (show) {
        if (m_chip->text().isEmpty())
            m_chip->setText(DateTimeExtension::customChatDateFormat(WallClock::global().now()));
        m_chip->adjustSize();
        place();
        m_chip->show();
        m_chip->raise();
    }
    m_fade->stop();
    // Starts from the present opacity, so a turn halfway doesn't flash: a chip fading out at 0.4
    // goes from 0.4 back to 1.
    m_fade->setStartValue(m_chipOpacity->opacity());
    m_fade->setEndValue(show ? 1.0 : 0.0);
    m_fade->start();
}

void MessageAreaFloaters::setShowJump(bool show)
{
    if (show == m_showJump)
        return;
    m_showJump = show;
    const QRect area = band();
    const QPoint in(area.center().x() - ChattingStyle::jumpSize / 2,
                    area.center().y() - ChattingStyle::jumpSize / 2);
    // The first pixel row below the viewport. With a viewport from 0 to 599 the band covers 550 to
    // 599, and the button enters from y = 600.
    const QPoint out(in.x(), area.bottom() + 1);
    m_slide->stop();
    // Entering begins below the band, while leaving begins wherever the button is, even in the
    // middle of its entry.
    m_slide->setStartValue(show ? out : m_jump->pos());
    m_slide->setEndValue(show ? in : out);
    if (show) {
        m_jump->move(out);
        m_jump->show();
        m_jump->raise();
    }
    m_slide->start();
}

QRect MessageAreaFloaters::band() const
{
    const QRect view = m_list ? m_list->viewport()->geometry() : QRect();
    // QRect::bottom() is the last row inside the rectangle, hence the + 1 that makes the band end
    // exactly with the viewport.
    return {view.left(), view.bottom() + 1 - kBandHeight, view.width(), kBandHeight};
}

void MessageAreaFloaters::place()
{
    if (!m_list)
        return;
    const QRect view = m_list->viewport()->geometry();
    m_chip->move(view.left() + (view.width() - m_chip->width()) / 2,
                 view.top() + ChattingStyle::internalDateFloatTop);
    // A running slide sets the position itself, and a hidden button gets its place when it next
    // slides in.
    if (m_slide->state() != QAbstractAnimation::Running && m_showJump) {
        const QRect area = band();
        m_jump->move(area.center().x() - ChattingStyle::jumpSize / 2,
                     area.center().y() - ChattingStyle::jumpSize / 2);
    }
}

} // namespace zara::chatting
