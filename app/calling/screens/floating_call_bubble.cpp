/*
 * Keeps a round widget in step with the current call: hidden without one, otherwise placed near
 * its parent's bottom right corner with text bent around a circle. A change of the current call
 * goes through onState, which follows that call's stop-watch, and then refresh, which sets
 * geometry, visibility and stacking; a tick or a change of the session only repaints. Painting
 * asks ringText for the words and ringLayout for the place of each letter, so the text is worked
 * out anew at each repaint. A tap leaves as a signal, and the receiver decides what to open.
 */
#include "calling/screens/floating_call_bubble.h"

#include "calling/screens/calling_language.h"
#include "calling/screens/calling_style.h"
#include "calling/session/call_session_bloc.h"
#include "calling/session/current_call_bloc.h"
#include "calling/session/stop_watch_timer.h"
#include "ui/assets/kit_assets.h"
#include "ui/theme/app_colors.h"
#include "ui/theme/app_fonts.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QtMath>

// The call glyph is one of the UI kit's call icons.
static void floatingCallBubbleIcons()
{
    // Q_INIT_RESOURCE has to be expanded outside any namespace, which is why this helper stands
    // before zara::calling opens.
    Q_INIT_RESOURCE(call_icons);
}

namespace zara::calling {

FloatingCallBubble::FloatingCallBubble(CurrentCallBloc &currentCall, CallSessionBloc &session,
                                       QWidget *parent)
    : QWidget(parent)
    , m_bloc(currentCall)
    , m_session(session)
{
    floatingCallBubbleIcons();
    setAttribute(Qt::WA_TranslucentBackground);
    setCursor(Qt::PointingHandCursor);
    m_bloc.listen(this, [this](const CurrentCallState &) { onState(); });
    // The WebSocket call's status and the number dialled.
    connect(&m_session, &BlocBase::stateChanged, this, [this] { update(); });
    // The parent's resize events are the cue to move the bubble, as no layout places it; see
    // eventFilter.
    if (parent)
        parent->installEventFilter(this);
    onState();
}

void FloatingCallBubble::setScale(RelativeUnit s)
{
    m_s = std::move(s);
    refresh();
}

void FloatingCallBubble::setWebSocketPath(std::function<bool()> isWss)
{
    m_isWss = std::move(isWss);
    refresh();
}

void FloatingCallBubble::setNativeIncoming(std::function<bool()> incoming)
{
    m_nativeIncoming = std::move(incoming);
    refresh();
}

QString FloatingCallBubble::formatElapsed(qint64 ms)
{
    // Whole seconds, rounded down, and never below zero: 59,999 ms gives "00:59". Minutes don't
    // roll over into hours, and two digits are only the minimum width, so 100 minutes read
    // "100:00".
    const qint64 seconds = std::max<qint64>(0, ms / 1000);
    return QStringLiteral("%1:%2")
        .arg(seconds / 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

QRect FloatingCallBubble::geometryIn(const QRect &area) const
{
    // The square is only a reference for the centre; the widget itself is the box around the text
    // ring. With a scaled square of 100, a right shift of 20 and an area from 0 to 400, the right
    // edge is 420 and the centre's x is 370. bubbleBottomFixed is the one distance that isn't
    // scaled.
    const double square = s(CallingStyle::bubbleSquare);
    const double right = area.x() + area.width() + s(CallingStyle::bubbleRightShift);
    const double bottom =
        area.y() + area.height() - CallingStyle::bubbleBottomFixed - s(CallingStyle::bubbleBottom);
    const QPointF centre(right - square / 2, bottom - square / 2);
    const double radius = s(CallingStyle::bubbleRingRadius);
    return QRect(px(centre.x() - radius), px(centre.y() - radius), px(2 * radius), px(2 * radius));
}

void FloatingCallBubble::refresh()
{
    if (parentWidget())
        setGeometry(geometryIn(parentWidget()->rect()));
    else
        resize(px(s(CallingStyle::bubbleRingDiameter)), px(s(CallingStyle::bubbleRingDiameter)));
    setVisible(m_bloc.hasCall());
    // Siblings added after the bubble would otherwise cover it, so each refresh brings it back to
    // the top.
    if (isVisible())
        raise();
    update();
}

void FloatingCallBubble::onState()
{
    // Must come before the new connection: ticks of the previous call's stop-watch would otherwise
    // keep overwriting m_elapsedMs, and each state change would add another connection.
    QObject::disconnect(m_timerConnection);
    m_elapsedMs = 0;
    if (const auto *loaded = std::get_if<CallLoaded>(&m_bloc.state()); loaded && loaded->timer) {
        // Seeds the time at once, so that the ring doesn't read "00:00" until the next tick of a
        // stop-watch that is already running.
        m_elapsedMs = loaded->timer->elapsedMs();
        m_timerConnection =
            connect(loaded->timer.get(), &StopWatchTimer::elapsedChanged, this, [this](qint64 ms) {
                m_elapsedMs = ms;
                update();
            });
    }
    refresh();
}

QString FloatingCallBubble::statusText(const CallLoaded &loaded) const
{
    const CallingTexts &texts = callingTexts(this);
    const bool wss = m_isWss && m_isWss();
    // The account's path decides; when its call is missing, the other path's call is used.
    std::optional<CallSipState> state;
    bool incoming = false;
    // With both calls present, the path decides. With only one present, that one is used whatever
    // the path says.
    const bool useWebSocket = loaded.webRtcCall && (wss || !loaded.sipCall);
    if (useWebSocket) {
        // A WebRTC call the session has no live entry for leaves state empty, which ends in the
        // plain "calling" text below rather than in the SIP call's status.
        if (const CallSessionLive *live = m_session.liveOf(loaded.webRtcCall)) {
            state = live->callState;
            // For a WebSocket call, a filled remote name is what marks it as incoming.
            incoming = !live->remoteName.isEmpty();
        }
    } else if (loaded.sipCall) {
        state = loaded.sipCall->state;
        incoming = m_nativeIncoming && m_nativeIncoming();
    }
    if (!state)
        return texts.text(CallingText::callingEllipsis);
    if (*state == CallSipState::ended)
        return texts.text(CallingText::endCall);
    if (*state == CallSipState::failed) {
        // A failed call reads as rejected when it was incoming and as ended when it was outgoing.
        if (incoming)
            return texts.text(CallingText::rejected);
        return texts.text(CallingText::ended);
    }
    if (incoming)
        return texts.text(CallingText::incomingCall);
    const std::optional<QString> &number = partyOf(m_session.state()).number;
    // The space belongs to the number, so that without one the dots follow the word directly.
    const QString target = number && !number->isEmpty() ? QLatin1Char(' ') + *number : QString();
    return texts.text(CallingText::calling) + target + QStringLiteral("...");
}

QString FloatingCallBubble::ringText() const
{
    const auto *loaded = std::get_if<CallLoaded>(&m_bloc.state());
    if (!loaded)
        return QString();
    // A stop-watch takes precedence over any status, so statusText is only asked while the call
    // has none.
    if (loaded->timer)
        return formatElapsed(m_elapsedMs);
    return statusText(*loaded);
}

QList<FloatingCallBubble::RingLetter> FloatingCallBubble::ringLayout(const QList<double> &advances,
                                                                     double ascent,
                                                                     double ringRadius,
                                                                     double endDegrees)
{
    // Example for the upper half: ringRadius 50 and ascent 10 give outer 40; three advances of 8
    // make 24 / 40 = 0.6 rad, about 34.4 degrees. Ending at 60, the text starts at 25.6 and its
    // letters centre on about 31.4, 42.8 and 54.3.
    QList<RingLetter> letters;
    const double outer = ringRadius - ascent; // the baseline of letters whose tops face out
    // A font taller than the radius leaves no circle to set letters on, and the divisions below
    // need a positive radius. The empty list makes paintEvent draw no ring.
    if (outer <= 0)
        return letters;
    double total = 0;
    for (const double advance : advances)
        total += advance;
    const double start = endDegrees - qRadiansToDegrees(total / outer);
    // One decision for the whole text, taken at its middle, so that letters never face different
    // ways within one ring. The angle runs from the top, so a negative cosine means below the
    // centre.
    const double middle = (start + endDegrees) / 2;
    // Upside down when the middle of the text is on the lower half of the circle.
    const bool lower = std::cos(qDegreesToRadians(middle)) < 0;
    double angle = lower ? endDegrees : start;
    for (const double advance : advances) {
        const double span = qRadiansToDegrees(advance / outer);
        RingLetter letter;
        // Walks back from the end, which puts the first letter leftmost at the bottom. With the
        // numbers above but an end of 180, the letters centre on about 174.3, 162.8 and 151.4.
        if (lower) {
            letter.angle = angle - span / 2;
            letter.turn = 180;
            // A letter turned by 180 degrees rises towards the centre, so its baseline goes on the
            // outer circle to fill the same band as on the upper half.
            letter.baseline = ringRadius;
            angle -= span;
        } else {
            letter.angle = angle + span / 2;
            letter.baseline = outer;
            angle += span;
        }
        letters.append(letter);
    }
    return letters;
}

void FloatingCallBubble::paintEvent(QPaintEvent *)
{
    if (!m_bloc.hasCall())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(width() / 2.0, height() / 2.0);

    // The ring of text, clockwise along the inside of the circle, ending at its angle.
    const QString text = ringText();
    QFont font = AppFonts::inter(s(CallingStyle::bubbleRingFont), CallingStyle::bubbleRingWeight);
    font.setLetterSpacing(QFont::AbsoluteSpacing, CallingStyle::bubbleRingLetterSpacing);
    painter.setFont(font);
    painter.setPen(
        AppColors::withOpacity(CallingStyle::bubbleRingText, CallingStyle::bubbleRingOpacity));
    const QFontMetricsF metrics(font);
    QList<double> advances;
    // One advance per QChar, so advances, letters and text share the same index in the loop below.
    for (const QChar c : text)
        advances.append(metrics.horizontalAdvance(c));
    const QList<RingLetter> letters =
        ringLayout(advances, metrics.ascent(), s(CallingStyle::bubbleRingRadius),
                   CallingStyle::bubbleRingEndDegrees);
    for (qsizetype i = 0; i < letters.size(); ++i) {
        const RingLetter &letter = letters[i];
        painter.save();
        // Moves the origin to the centre, turns "up" towards the letter's angle, steps out to the
        // baseline and then turns the letter itself. The order matters, since each step works in
        // the axes left by the one before; restore undoes them for the next letter.
        painter.translate(centre);
        painter.rotate(letter.angle);
        painter.translate(0, -letter.baseline);
        painter.rotate(letter.turn);
        painter.drawText(QPointF(-advances[i] / 2, 0), QString(text[i]));
        painter.restore();
    }

    // The green circle with the call icon near its left side.
    const double circle = s(CallingStyle::bubbleCircle);
    // Without this, the pen set for the text would outline the circle.
    painter.setPen(Qt::NoPen);
    painter.setBrush(AppColors::of(CallingStyle::bubbleFill));
    painter.drawEllipse(centre, circle / 2, circle / 2);
    const double icon = s(CallingStyle::bubbleIcon);
    const QRectF iconBox(centre.x() - circle / 2 + s(CallingStyle::bubbleIconLeft),
                         centre.y() - icon / 2, icon, icon);
    KitAssets::paint(painter, iconBox, QString::fromLatin1(CallingStyle::callIcon),
                     AppColors::of(CallingStyle::bubbleIconColor));
}

void FloatingCallBubble::mouseReleaseEvent(QMouseEvent *event)
{
    // A press that is dragged off the bubble and released outside doesn't count as a tap. The test
    // is on the widget's whole rectangle, corners included.
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint()))
        return;
    const auto *loaded = std::get_if<CallLoaded>(&m_bloc.state());
    if (!loaded || (!loaded->webRtcCall && !loaded->sipCall))
        return;
    // At most one of the two arguments is filled: a WebRTC call wins, and the SIP call is sent
    // only when there is none.
    Q_EMIT callScreenRequested(loaded->webRtcCall,
                               loaded->webRtcCall ? std::nullopt : loaded->sipCall);
}

bool FloatingCallBubble::eventFilter(QObject *watched, QEvent *event)
{
    // The parent already has its new size when this event arrives, so refresh can read its rect.
    // The event is passed on, never swallowed.
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        refresh();
    return QWidget::eventFilter(watched, event);
}

} // namespace zara::calling
