#include "calling/screens/sip_status_text.h"

#include "calling/web_rtc/sip_helper_port.h"

#include <QTimer>

namespace zara::calling {

SipStatusText::SipStatusText(RelativeUnit sy, SipStatusTextType type, SipStatusPorts ports,
                             QWidget *parent)
    : SipStatusBadgeView(std::move(sy), SipStatusLook(int(type)), false, true, std::move(ports),
                         parent)
{
    if (this->ports().helper)
        this->ports().helper->addListener(this);
    // The helper's states are read once after the first frame.
    QTimer::singleShot(0, this, [this] {
        SipHelperPort *helper = this->ports().helper;
        if (!helper)
            return;
        setRegistration(helper->registerStatus());
        setTransport(helper->transportState() == SipTransportState::connected
                         ? SipTransportState::connected
                         : SipTransportState::disconnected);
    });
}

SipStatusText::~SipStatusText()
{
    if (ports().helper)
        ports().helper->removeListener(this);
}

void SipStatusText::tap()
{
    const SipStatusRules r = rules();
    if (look() != SipStatusLook::main && !r.usableAccount())
        return;
    // Retry with the account's protocol, without a toast.
    const QString protocol = r.account ? r.account->protocol : QString();
    if (protocol == QLatin1String("wss")) {
        if (ports().reRegister)
            ports().reRegister();
    } else if (protocol == QLatin1String("tls")) {
        // The native listener registers again once it sees the unregistered state.
        if (ports().helper)
            ports().helper->unregisterAccount();
    }
}

} // namespace zara::calling
