/*
 * Shows the WebSocket path's state as an app-bar badge and reconnects when clicked. Agent
 * callbacks store the latest transport and registration states and ask for a repaint, which builds
 * its text and colour from a new rules() snapshot. The agent has to outlive the widget, since the
 * destructor unregisters from it.
 */
#include "calling/screens/sip_status_wss.h"

#include "calling/screens/sip_app_bar_badge.h"
#include "platform/sip/sip_user_agent.h"

#include <QMouseEvent>
#include <QTimer>

namespace zara::calling {

SipStatusWss::SipStatusWss(SipStatusPorts ports, QWidget *parent)
    : QWidget(parent)
    , m_ports(std::move(ports))
{
    if (m_ports.agent)
        m_ports.agent->addListener(this);
    // The timer is bound to this, so Qt drops the call if the badge is destroyed before the event
    // loop gets to it. Until it runs, the registration is empty and the transport is none, unless
    // a callback came first.
    QTimer::singleShot(0, this, [this] {
        if (!m_ports.agent)
            return;
        m_registration = m_ports.agent->registrationState();
        m_transport = m_ports.agent->isConnected() ? SipTransportState::connected
                                                   : SipTransportState::disconnected;
        update();
    });
}

SipStatusWss::~SipStatusWss()
{
    if (m_ports.agent)
        m_ports.agent->removeListener(this);
}

SipStatusRules SipStatusWss::rules() const
{
    SipStatusRules r;
    r.account = m_ports.account ? m_ports.account() : std::nullopt;
    r.callSetting = m_ports.callSetting ? m_ports.callSetting() : std::nullopt;
    r.transport = m_transport;
    r.registration = m_registration;
    r.vietnamese = m_ports.vietnamese && m_ports.vietnamese();
    return r;
}

QRgb SipStatusWss::statusColor() const
{
    const SipStatusRules r = rules();
    // Do-not-disturb wins over a good connection, so a registered account can still show red.
    if (r.doNotDisturb())
        return SipStatusRules::red;
    if (r.good())
        return SipStatusRules::green;
    return r.bad() ? SipStatusRules::red : SipStatusRules::amber;
}

void SipStatusWss::transportStateChanged(SipTransportState state)
{
    m_transport = state;
    update();
}

void SipStatusWss::registrationStateChanged(SipRegistrationState state)
{
    m_registration = state;
    update();
}

QSize SipStatusWss::sizeHint() const
{
    const SipStatusRules r = rules();
    return sipAppBarBadgeSize(r.account ? r.account->alias : QString(), r.statusText());
}

void SipStatusWss::paintEvent(QPaintEvent *)
{
    const SipStatusRules r = rules();
    paintSipAppBarBadge(*this, r.account ? r.account->alias : QString(), r.statusText(),
                        QColor::fromRgba(statusColor()));
}

void SipStatusWss::mouseReleaseEvent(QMouseEvent *event)
{
    // Only a release inside the badge counts as a tap.
    if (rect().contains(event->position().toPoint()))
        sipWssRetry(m_ports);
}

} // namespace zara::calling
