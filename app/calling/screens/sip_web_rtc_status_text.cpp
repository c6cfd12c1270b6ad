/*
 * Feeds the main user agent's states into the shared badge view and decides what a tap does in
 * each look. Listening starts in the constructor and ends in the destructor, so the agent has to
 * live longer than the badge.
 */
#include "calling/screens/sip_web_rtc_status_text.h"

#include "platform/sip/sip_user_agent.h"

#include <QTimer>

namespace zara::calling {

// The cast to SipStatusLook goes by number, so both enums must keep the order statusOnly, hint,
// main.
SipWebRTCStatusText::SipWebRTCStatusText(RelativeUnit sy, SipWebRTCStatusTextType type,
                                         bool showHandle, SipStatusPorts ports, QWidget *parent)
    : SipStatusBadgeView(std::move(sy), SipStatusLook(int(type)), showHandle, false,
                         std::move(ports), parent)
{
    if (this->ports().agent)
        this->ports().agent->addListener(this);
    // The agent's states are read once after the first frame.
    QTimer::singleShot(0, this, [this] {
        SipUserAgent *agent = this->ports().agent;
        if (!agent)
            return;
        setRegistration(agent->registrationState());
        setTransport(agent->isConnected() ? SipTransportState::connected
                                          : SipTransportState::disconnected);
    });
}

SipWebRTCStatusText::~SipWebRTCStatusText()
{
    if (ports().agent)
        ports().agent->removeListener(this);
}

void SipWebRTCStatusText::tap()
{
    if (!rules().usableAccount())
        return;
    if (look() == SipStatusLook::statusOnly)
        sipWssRetry(ports());
    else if (ports().openCallSetting)
        ports().openCallSetting(this);
}

void SipWebRTCStatusText::tapCorner()
{
    // On the card the corner reconnects while the rest opens the settings. Other looks fall
    // through to tap(), which does nothing without a usable account.
    if (look() == SipStatusLook::main && rules().usableAccount())
        sipWssRetry(ports());
    else
        tap();
}

} // namespace zara::calling
