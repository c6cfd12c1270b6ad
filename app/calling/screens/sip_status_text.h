#pragma once

#include "calling/screens/sip_status_badge_view.h"
#include "calling/web_rtc/sip_helper_listener.h"

namespace zara::calling {

// The looks of the native path's badge.
enum class SipStatusTextType { statusOnly, hint, main };

// The switchboard badge of the native path (calling screens). It follows the SIP helper's
// transport and registration states; a tap retries the registration with the account's protocol.
class SipStatusText final : public SipStatusBadgeView, public SipHelperListener
{
    Q_OBJECT

public:
    SipStatusText(RelativeUnit sy, SipStatusTextType type, SipStatusPorts ports,
                  QWidget *parent = nullptr);
    ~SipStatusText() override;

    void tap() override;
    void tapCorner() override { tap(); }

    void transportStateChanged(SipTransportState state) override { setTransport(state); }
    void registrationStateChanged(SipRegistrationState state) override { setRegistration(state); }
};

} // namespace zara::calling
