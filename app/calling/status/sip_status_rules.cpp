/*
 * Turns one snapshot of account, call setting, transport and registration into the badge's texts,
 * indicator shape and colour. Nothing is cached, so a changed field takes effect at the next call.
 * The predicates classify the snapshot, and the text and indicator methods test them in a fixed
 * order where the first match wins, which makes the order of the checks part of the behaviour.
 */
#include "calling/status/sip_status_rules.h"

#include "calling/localization/calling_texts.h"

namespace zara::calling {

bool SipStatusRules::doNotDisturb() const
{
    return callSetting && callSetting->dnd.type == QLatin1String("active");
}

bool SipStatusRules::forwarding() const
{
    // Forward targets count only while failOverGsm is non-zero; with 0 they are ignored even when
    // filled in.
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
    // An empty registration equals no state, so a connected transport without one is neither good
    // nor bad, which is the pending case.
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
    const CallingTexts &texts = CallingTexts::of(vietnamese);
    if (doNotDisturb())
        return texts.text(CallingText::doNotDisturb);
    if (forwarding())
        return texts.text(CallingText::statusForwarding);
    if (transport == SipTransportState::connecting)
        return texts.text(CallingText::connecting);
    // Pending states land here too: transport none with no registration yet reads as active, while
    // a disconnected transport or a failed registration falls through to the last line.
    if (good() || (transport != SipTransportState::disconnected &&
                   registration != SipRegistrationState::registrationFailed)) {
        const QString protocol = account ? account->protocol.toUpper() : QString();
        return texts.text(CallingText::statusActiveProtocol).arg(protocol);
    }
    return texts.text(CallingText::statusCannotConnect);
}

QString SipStatusRules::tlsAppBarText() const
{
    if (doNotDisturb() || forwarding())
        return statusText();
    // The states are overridden in a copy so that statusText() picks the row. A failed
    // registration becomes disconnected and reads as cannot connect; anything else, even a
    // disconnected transport, becomes connected and registered and reads as active.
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
    const CallingTexts &texts = CallingTexts::of(vietnamese);
    // This check must stay first, because the last line dereferences the account without testing
    // it again.
    if (!usableAccount())
        return texts.text(CallingText::statusNoPermission);
    if (transport == SipTransportState::disconnected)
        return texts.text(CallingText::notConnected);
    if (registration == SipRegistrationState::registrationFailed)
        return texts.text(CallingText::statusRegistrationFailed);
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
    // A forwarded badge is coloured by the connection just like the circle: registered gives
    // green, disconnected gives red on a light header, and connected without a registration gives
    // amber.
    if (!usableAccount() || bad())
        return darkHeader ? inactiveWhite : red;
    return good() ? green : amber;
}

} // namespace zara::calling
