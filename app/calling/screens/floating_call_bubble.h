#pragma once

#include "calling/session/current_call_state.h"
#include "ui/sizing/relative_unit.h"

#include <QList>
#include <QMetaObject>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

namespace zara::calling {

class CallSessionBloc;
class CurrentCallBloc;

// The floating call bubble of the home shell (screens of the calling feature): while a call is
// current, a green circle with a call icon at the right edge of the content area, ringed by the
// call's status or, once the call's stop-watch runs, its elapsed time. A tap asks for the call
// screen. A WebSocket call's status and the number dialled come from the call session, the
// language from the localization scope above it. The shell gives the SIP path and whether a
// native call is incoming; the bubble reads them whenever it redraws.
class FloatingCallBubble final : public QWidget
{
    Q_OBJECT

public:
    FloatingCallBubble(CurrentCallBloc &currentCall, CallSessionBloc &session,
                       QWidget *parent = nullptr);

    // The shell's vertical scale; identity by default.
    void setScale(RelativeUnit s);
    // Whether the account's path is the WebSocket one.
    void setWebSocketPath(std::function<bool()> isWss);
    void setNativeIncoming(std::function<bool()> incoming);
    // Rebuilds from the current state, and places the bubble in its parent.
    void refresh();

    // What the ring shows now ("" when there is no call).
    QString ringText() const;
    // 65 s read "01:05", 61 min 5 s "61:05".
    static QString formatElapsed(qint64 ms);
    // The bubble's place in a content area: the square's right part beyond the right edge.
    QRect geometryIn(const QRect &area) const;

    // Where each letter of the ring sits: the angle of its middle (degrees clockwise from the
    // top), its turn (degrees; 0 is upright) and the radius of its baseline.
    struct RingLetter
    {
        double angle = 0;
        double turn = 0;
        double baseline = 0;
    };
    // The ring's letters, given each letter's advance and the font's ascent: the text ends at
    // endDegrees; on the upper half it runs clockwise, its letters' tops outwards, inside the
    // circle of ringRadius; on the lower half, where that would stand it on its head, it runs
    // counter-clockwise over the same arc with its letters' tops inwards, so that it reads
    // upright and from left to right.
    static QList<RingLetter> ringLayout(const QList<double> &advances, double ascent,
                                        double ringRadius, double endDegrees);

Q_SIGNALS:
    // The user tapped the bubble during a call of either path.
    void callScreenRequested(std::shared_ptr<SipUaCall> webRtcCall, std::optional<SipCall> sipCall);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void onState();
    QString statusText(const CallLoaded &loaded) const;
    double s(double v) const { return m_s ? m_s(v) : v; }

    CurrentCallBloc &m_bloc;
    CallSessionBloc &m_session;
    RelativeUnit m_s;
    std::function<bool()> m_isWss;
    std::function<bool()> m_nativeIncoming;
    QMetaObject::Connection m_timerConnection;
    qint64 m_elapsedMs = 0;
};

} // namespace zara::calling
