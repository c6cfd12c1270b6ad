#include "calling/screens/sip_status_wss.h"

#include "calling/screens/calling_style.h"
#include "platform/sip/sip_user_agent.h"
#include "ui/theme/app_fonts.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

namespace zara {

SipStatusWss::SipStatusWss(SipStatusPorts ports, QWidget *parent)
    : QWidget(parent)
    , m_ports(std::move(ports))
{
    if (m_ports.agent)
        m_ports.agent->addListener(this);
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
    const QFontMetricsF alias(AppFonts::inter(CallingStyle::appBarAliasFont));
    const QFontMetricsF status(AppFonts::inter(CallingStyle::appBarStatusFont));
    const double width = std::max(alias.horizontalAdvance(r.account ? r.account->alias : QString()),
                                  status.horizontalAdvance(r.statusText())) +
                         CallingStyle::appBarRight;
    return QSize(int(std::ceil(width)),
                 int(std::ceil(CallingStyle::appBarAliasTop + alias.height())));
}

void SipStatusWss::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const SipStatusRules r = rules();
    const double right = width() - CallingStyle::appBarRight;
    p.setFont(AppFonts::inter(CallingStyle::appBarAliasFont));
    p.setPen(Qt::black);
    p.drawText(QRectF(0, CallingStyle::appBarAliasTop, right, height()),
               Qt::AlignRight | Qt::AlignTop, r.account ? r.account->alias : QString());
    p.setFont(AppFonts::inter(CallingStyle::appBarStatusFont));
    p.setPen(QColor::fromRgba(statusColor()));
    p.drawText(QRectF(0, 0, right, height()), Qt::AlignRight | Qt::AlignTop, r.statusText());
}

void SipStatusWss::mouseReleaseEvent(QMouseEvent *event)
{
    if (rect().contains(event->position().toPoint()))
        sipWssRetry(m_ports);
}

} // namespace zara
