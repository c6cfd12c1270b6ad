#pragma once

#include "calling/screens/sip_status_badge_view.h"
#include "platform/sip/sip_user_agent_listener.h"

namespace zara::calling {

// The looks of the WebSocket path's badge.
enum class SipWebRTCStatusTextType { statusOnly, hint, main };

// The switchboard badge of the WebSocket path (calling screens). It follows the main user
// agent's transport and registration states; the indicator reconnects, the row and the card open
// the call settings, the card's corner box reconnects.
class SipWebRTCStatusText final : public SipStatusBadgeView, public SipUserAgentListener
{
    Q_OBJECT

public:
    SipWebRTCStatusText(RelativeUnit sy, SipWebRTCStatusTextType type, bool showHandle,
                        SipStatusPorts ports, QWidget *parent = nullptr);
    ~SipWebRTCStatusText() override;

    void tap() override;
    void tapCorner() override;

    void transportStateChanged(SipTransportState state) override { setTransport(state); }
    void registrationStateChanged(SipRegistrationState state) override { setRegistration(state); }
};

} // namespace zara::calling
