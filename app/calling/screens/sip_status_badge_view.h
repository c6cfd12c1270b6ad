#pragma once

#include "calling/status/sip_status_rules.h"
#include "ui/sizing/relative_unit.h"

#include <QWidget>
#include <functional>
#include <optional>

class QPainter;

namespace zara {
class SipUserAgent;
} // namespace zara

namespace zara::calling {

class SipHelperPort;

// The three looks of a switchboard badge: a bare indicator for a dark header, a row of
// indicator and label, a card with the account's alias and the status line.
enum class SipStatusLook { statusOnly, hint, main };

// What a switchboard badge reads and does; empty members do nothing.
struct SipStatusPorts
{
    SipUserAgent *agent = nullptr;   // the WebSocket path's main user agent, when it exists
    SipHelperPort *helper = nullptr; // the native path's SIP helper, when it exists
    // The WebSocket path's reconnect: the main agent unregisters and registers again (the
    // shell hands in SipWebRTCApi::reRegister).
    std::function<void()> reRegister;
    // Read from the latest preloads state at every redraw.
    std::function<std::optional<SipAccount>()> account;
    std::function<std::optional<Setting>()> callSetting;
    std::function<bool()> vietnamese;
    // The success toast of the reconnect tap.
    std::function<void(const QString &text)> toast;
    // Opens the call-setting sheet (do-not-disturb, forwarding).
    std::function<void(QWidget *context)> openCallSetting;
};

// The drawing and the state of both paths' switchboard badges (calling screens): the engine's
// transport and registration states, read against the latest account and call setting. The
// shell calls refresh() on every preloads state.
class SipStatusBadgeView : public QWidget
{
    Q_OBJECT

public:
    // The rules for what is shown now.
    SipStatusRules rules() const;
    bool handleShown() const { return m_showHandle && m_look == SipStatusLook::hint; }
    void refresh();
    // The tap on the whole badge (the card, the row or the indicator); on the card's corner box.
    virtual void tap() = 0;
    virtual void tapCorner() = 0;

    QSize sizeHint() const override;

    // The card's parts that dim while pressed.
    enum class PressedPart { none, statusLine, corner };
    PressedPart pressedPart() const { return m_pressed; }

protected:
    SipStatusBadgeView(RelativeUnit sy, SipStatusLook look, bool showHandle, bool native,
                       SipStatusPorts ports, QWidget *parent);

    void setTransport(SipTransportState state);
    void setRegistration(SipRegistrationState state);
    SipStatusLook look() const { return m_look; }
    const SipStatusPorts &ports() const { return m_ports; }

    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    double s(double v) const { return m_sy ? m_sy(v) : v; }
    // Where the card draws its status line (as wide as its text) and its corner box.
    QRectF statusLineRect(const SipStatusRules &rules) const;
    QRectF cornerRect() const;
    void paintCorner(QPainter &p, const SipStatusRules &rules, const QRectF &corner) const;
    PressedPart partAt(QPointF at) const;

    RelativeUnit m_sy;
    SipStatusLook m_look;
    bool m_showHandle;
    bool m_native;
    SipStatusPorts m_ports;
    SipTransportState m_transport = SipTransportState::none;
    std::optional<SipRegistrationState> m_registration;
    PressedPart m_pressed = PressedPart::none;
};

// Reconnects the main user agent: the "Reconnecting" toast, then its new registration.
void sipWssRetry(const SipStatusPorts &ports);

} // namespace zara::calling
