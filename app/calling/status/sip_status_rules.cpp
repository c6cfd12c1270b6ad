#include "calling/status/sip_status_rules.h"

namespace zara::calling {

bool SipStatusRules::doNotDisturb() const
{
    return callSetting && callSetting->dnd.type == QLatin1String("active");
}

bool SipStatusRules::forwarding() const
{
    if (!callSetting || callSetting->failOverGsm == 0)
        return false;
    const Setting &s = *callSetting;
    return !s.forwardAll.isEmpty() || !s.forwardNoAnswer.isEmpty() ||
           !s.forwardWhenUnavailable.isEmpty() || !s.forwardWhenBusy.isEmpty() ||
           !s.forwardWhenCongestion.isEmpty();
}

bool SipStatusRules::usableAccount() const
{
    return account && !account->isEmpty();
}

bool SipStatusRules::good() const
{
    return transport == SipTransportState::connected &&
           registration == SipRegistrationState::registered;
}

bool SipStatusRules::bad() const
{
    return transport == SipTransportState::disconnected ||
           registration == SipRegistrationState::registrationFailed;
}

QString SipStatusRules::statusText() const
{
    const auto pick = [this](const char *vi, const QString &en) {
        return vietnamese ? QString::fromUtf8(vi) : en;
    };
    if (doNotDisturb())
        return pick("Không làm phiền", QStringLiteral("Do not disturb"));
    if (forwarding())
        return pick("Cuộc gọi chuyển tiếp", QStringLiteral("Call forwarding"));
    if (transport == SipTransportState::connecting)
        return pick("Đang kết nối...", QStringLiteral("Connecting..."));
    if (good() || (transport != SipTransportState::disconnected &&
                   registration != SipRegistrationState::registrationFailed)) {
        const QString protocol = account ? account->protocol.toUpper() : QString();
        return vietnamese
                   ? protocol
                   : QStringLiteral("Switchboard is active with the %1 protocol").arg(protocol);
    }
    return pick("Không thể kết nối tổng đài", QStringLiteral("Cannot connect to switchboard"));
}

QString SipStatusRules::tlsAppBarText() const
{
    if (doNotDisturb() || forwarding())
        return statusText();
    SipStatusRules other = *this;
    if (registration == SipRegistrationState::registrationFailed) {
        other.transport = SipTransportState::disconnected;
    } else {
        other.transport = SipTransportState::connected;
        other.registration = SipRegistrationState::registered;
    }
    return other.statusText();
}

QString SipStatusRules::hintText() const
{
    const auto pick = [this](const char *vi, const char *en) {
        return QString::fromUtf8(vietnamese ? vi : en);
    };
    if (!usableAccount())
        return pick("Chưa được cấp quyền", "Permission has not been granted");
    if (transport == SipTransportState::disconnected)
        return pick("Không được kết nối", "Not connected");
    if (registration == SipRegistrationState::registrationFailed)
        return pick("Đăng ký thất bại", "Registration failed");
    return account->alias;
}

SipStatusRules::Indicator SipStatusRules::indicator() const
{
    if (doNotDisturb())
        return Indicator::doNotDisturb;
    if (forwarding())
        return Indicator::forwarded;
    if (transport == SipTransportState::connecting)
        return Indicator::connecting;
    return Indicator::circle;
}

QRgb SipStatusRules::indicatorColor(bool darkHeader) const
{
    switch (indicator()) {
    case Indicator::doNotDisturb:
        return darkHeader ? inactiveWhite : red;
    case Indicator::connecting:
        return darkHeader ? inactiveWhite : orange;
    case Indicator::forwarded:
    case Indicator::circle:
        break;
    }
    if (!usableAccount() || bad())
        return darkHeader ? inactiveWhite : red;
    return good() ? green : amber;
}

} // namespace zara::calling
