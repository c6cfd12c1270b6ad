#pragma once

#include "calling/sip_status_rules.h"
#include "platform/sip/sip_user_agent_listener.h"
#include "ui/sizing/relative_unit.h"

#include <QWidget>
#include <functional>
#include <optional>

namespace zara {

class SipUserAgent;

// The three looks of the switchboard badge.
enum class SipWebRTCStatusTextType { statusOnly, hint, main };

// What a switchboard badge of the WebSocket path reads and does; empty members do nothing.
struct SipStatusPorts
{
    SipUserAgent *agent = nullptr; // the main user agent, when it exists
    // Read from the latest preloads state at every redraw.
    std::function<std::optional<SipAccount>()> account;
    std::function<std::optional<Setting>()> callSetting;
    std::function<bool()> vietnamese;
    // The success toast of the reconnect tap.
    std::function<void(const QString &text)> toast;
    // Opens the call-setting sheet (do-not-disturb, forwarding).
    std::function<void(QWidget *context)> openCallSetting;
};

// The switchboard badge of the WebSocket path (calling screens): a bare indicator for a dark
// header, a row of indicator and label, or a card with the account's alias and the status line.
// It follows the main user agent's transport and registration states; taps reconnect or open
// the call settings. The shell calls refresh() on every preloads state.
class SipWebRTCStatusText final : public QWidget, public SipUserAgentListener
{
    Q_OBJECT

public:
    SipWebRTCStatusText(RelativeUnit sy, SipWebRTCStatusTextType type, bool showHandle,
                        SipStatusPorts ports, QWidget *parent = nullptr);
    ~SipWebRTCStatusText() override;

    // The rules for what is shown now.
    SipStatusRules rules() const;
    bool handleShown() const { return m_showHandle && m_type == SipWebRTCStatusTextType::hint; }
    void refresh();
    // The tap on the whole badge (the card, the row or the indicator); on the card's corner box.
    void tap();
    void tapCorner();

    void transportStateChanged(SipTransportState state) override;
    void registrationStateChanged(SipRegistrationState state) override;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void readAgent();
    void retry();
    double s(double v) const { return m_sy ? m_sy(v) : v; }

    RelativeUnit m_sy;
    SipWebRTCStatusTextType m_type;
    bool m_showHandle;
    SipStatusPorts m_ports;
    SipTransportState m_transport = SipTransportState::none;
    std::optional<SipRegistrationState> m_registration;
};

// Reconnects the main user agent: the "Reconnecting" toast, then unregister and register.
void sipWssRetry(const SipStatusPorts &ports);

} // namespace zara
