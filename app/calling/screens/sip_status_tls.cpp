/*
 * Paints a tappable app-bar badge from two cached SIP helper states plus an account and call
 * setting that are read through the ports on demand. Helper callbacks write the cached states and
 * call update(); painting, sizing and colouring each take a new rules() snapshot, so no derived
 * text or colour is stored. The helper has to outlive the widget, because the destructor still
 * calls it.
 */
#include "calling/screens/sip_status_tls.h"

#include "calling/screens/sip_app_bar_badge.h"
#include "calling/web_rtc/sip_helper_port.h"

#include <QMouseEvent>
#include <QTimer>

namespace zara::calling {

SipStatusTLS::SipStatusTLS(SipStatusTlsPorts ports, QWidget *parent)
    : QWidget(parent)
    , m_ports(std::move(ports))
{
    if (m_ports.helper)
        m_ports.helper->addListener(this);
    // The helper's states are read once after the first frame.
    QTimer::singleShot(0, this, [this] {
        if (!m_ports.helper)
            return;
        m_registration = m_ports.helper->registerStatus();
        // Any state other than connected is folded to disconnected here, while
        // transportStateChanged() stores what it is given.
        m_transport = m_ports.helper->transportState() == SipTransportState::connected
                          ? SipTransportState::connected
                          : SipTransportState::disconnected;
        update();
    });
}

SipStatusTLS::~SipStatusTLS()
{
    if (m_ports.helper)
        m_ports.helper->removeListener(this);
}

SipStatusRules SipStatusTLS::rules() const
{
    SipStatusRules r;
    r.account = m_ports.account ? m_ports.account() : std::nullopt;
    r.callSetting = m_ports.callSetting ? m_ports.callSetting() : std::nullopt;
    r.transport = m_transport;
    r.registration = m_registration;
    r.vietnamese = m_ports.vietnamese && m_ports.vietnamese();
    return r;
}

QRgb SipStatusTLS::statusColor() const
{
    const SipStatusRules r = rules();
    // This test comes first, so an unusable account shows red whatever the transport and
    // registration states are.
    if (!r.usableAccount())
        return SipStatusRules::red;
    if (r.good())
        return SipStatusRules::green;
    return r.bad() ? SipStatusRules::red : SipStatusRules::amber;
}

void SipStatusTLS::transportStateChanged(SipTransportState state)
{
    m_transport = state;
    update();
}

void SipStatusTLS::registrationStateChanged(SipRegistrationState state)
{
    m_registration = state;
    update();
}

void SipStatusTLS::tap()
{
    // The account shown now is the one registered, whatever the reload brings.
    const std::optional<SipAccount> shown = rules().account;
    if (m_ports.reloadPreloads)
        m_ports.reloadPreloads();
    if (!shown || !m_ports.helper)
        return;
    // The first argument joins server and port, so "host" and 5061 give "host:5061". The username
    // goes in twice, as second and as last argument.
    m_ports.helper->registerAccount(
        shown->sipServer + QLatin1Char(':') + QString::number(shown->sipPort), shown->username,
        shown->password, shown->authUsername, shown->username);
}

QSize SipStatusTLS::sizeHint() const
{
    const SipStatusRules r = rules();
    return sipAppBarBadgeSize(r.account ? r.account->alias : QString(), statusText());
}

void SipStatusTLS::paintEvent(QPaintEvent *)
{
    const SipStatusRules r = rules();
    paintSipAppBarBadge(*this, r.account ? r.account->alias : QString(), statusText(),
                        QColor::fromRgba(statusColor()));
}

void SipStatusTLS::mouseReleaseEvent(QMouseEvent *event)
{
    // Dragging off the badge before releasing cancels the tap.
    if (rect().contains(event->position().toPoint()))
        tap();
}

} // namespace zara::calling
