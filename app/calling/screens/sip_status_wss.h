#pragma once

#include "calling/screens/sip_status_badge_view.h"
#include "platform/sip/sip_user_agent_listener.h"

namespace zara::calling {

// The switchboard badge of the home app bar for the WebSocket path (calling screens): the
// account's alias with the status line above its right end, coloured by the switchboard's state
// (red while do-not-disturb is on). A tap reconnects. Fixed sizes, not scaled.
class SipStatusWss final : public QWidget, public SipUserAgentListener
{
    Q_OBJECT

public:
    explicit SipStatusWss(SipStatusPorts ports, QWidget *parent = nullptr);
    ~SipStatusWss() override;

    SipStatusRules rules() const;
    QRgb statusColor() const;
    void refresh() { update(); }

    void transportStateChanged(SipTransportState state) override;
    void registrationStateChanged(SipRegistrationState state) override;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    SipStatusPorts m_ports;
    SipTransportState m_transport = SipTransportState::none;
    std::optional<SipRegistrationState> m_registration;
};

} // namespace zara::calling
