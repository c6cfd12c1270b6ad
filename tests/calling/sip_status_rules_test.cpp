// What the switchboard badges derive from the account, the call setting and the engine states.
#include "calling/status/sip_status_rules.h"

#include <gtest/gtest.h>

using namespace zara;
using namespace zara::calling;

namespace {

// The protocol is lower case on purpose: the texts below expect it as "WSS". The alias is what the
// hint shows once the account is registered.
SipAccount sipRulesAccount()
{
    SipAccount a;
    a.sipServer = QStringLiteral("pbx.example");
    a.authUsername = a.username = QStringLiteral("1001");
    a.password = QStringLiteral("pw");
    a.alias = QStringLiteral("Desk 1001");
    a.protocol = QStringLiteral("wss");
    return a;
}

} // namespace

TEST(SipStatusRules, doNotDisturbWinsOverForwardingAndForwardingNeedsATarget)
{
    // Meets the conditions for do not disturb and for forwarding at once, so the result shows
    // which is asked first.
    Setting both;
    both.dnd.type = QStringLiteral("active");
    both.failOverGsm = 1;
    both.forwardWhenBusy = QStringLiteral("0912345678");
    // The registration is left out and the transport is connecting, a state with a text of its
    // own. That text must stay hidden until both call settings are out of the way.
    SipStatusRules rules{sipRulesAccount(), both, SipTransportState::connecting};
    EXPECT_EQ(rules.statusText(), QStringLiteral("Do not disturb"));
    EXPECT_EQ(rules.indicator(), SipStatusRules::Indicator::doNotDisturb);
    EXPECT_EQ(rules.indicatorColor(false), SipStatusRules::red);
    // The argument selects the dark theme, where the red of do not disturb is replaced by
    // inactiveWhite.
    EXPECT_EQ(rules.indicatorColor(true), SipStatusRules::inactiveWhite);

    // The rules are worked out on each call from the fields, so changing a field in place is
    // enough and nothing has to be refreshed.
    rules.callSetting->dnd.type = QStringLiteral("deactive");
    EXPECT_EQ(rules.statusText(), QStringLiteral("Call forwarding"));
    EXPECT_EQ(rules.indicator(), SipStatusRules::Indicator::forwarded);

    // failOverGsm is still 1 here. With the last setting gone the text falls through to the
    // transport state.
    rules.callSetting->forwardWhenBusy.clear(); // a fail-over with no target is not forwarding
    EXPECT_FALSE(rules.forwarding());
    EXPECT_EQ(rules.statusText(), QStringLiteral("Connecting..."));
}

TEST(SipStatusRules, rowsAndColoursFollowTheEngineStates)
{
    struct Case
    {
        SipTransportState transport;
        // No value means that no registration report has come in yet, which is not the same as
        // unregistered.
        std::optional<SipRegistrationState> registration;
        const char *status;
        QRgb light;
        QRgb dark;
    };
    // "WSS" in this text is the account's protocol in upper case.
    const char *active = "Switchboard is active with the WSS protocol";
    const char *cannot = "Cannot connect to switchboard";
    // A failure on either side is enough for the "cannot" text: a failed registration over a live
    // transport, or a lost transport under a registration still marked as registered. Green needs
    // both connected and registered. Amber keeps the "active" text although nothing is registered,
    // so text and colour have to be checked separately.
    const Case cases[] = {
        // The initial states: row 4 and amber.
        {SipTransportState::none, std::nullopt, active, SipStatusRules::amber,
         SipStatusRules::amber},
        {SipTransportState::connected, SipRegistrationState::registered, active,
         SipStatusRules::green, SipStatusRules::green},
        {SipTransportState::connected, SipRegistrationState::registrationFailed, cannot,
         SipStatusRules::red, SipStatusRules::inactiveWhite},
        {SipTransportState::disconnected, SipRegistrationState::registered, cannot,
         SipStatusRules::red, SipStatusRules::inactiveWhite},
        {SipTransportState::connected, SipRegistrationState::unregistered, active,
         SipStatusRules::amber, SipStatusRules::amber},
        {SipTransportState::connecting, std::nullopt, "Connecting...", SipStatusRules::orange,
         SipStatusRules::inactiveWhite},
    };
    for (const Case &c : cases) {
        // A default Setting has neither do not disturb nor forwarding, so the engine states alone
        // decide the row.
        const SipStatusRules rules{sipRulesAccount(), Setting{}, c.transport, c.registration};
        EXPECT_EQ(rules.statusText(), QString::fromUtf8(c.status)) << int(c.transport);
        EXPECT_EQ(rules.indicatorColor(false), c.light) << int(c.transport);
        EXPECT_EQ(rules.indicatorColor(true), c.dark) << int(c.transport);
    }
    // The Vietnamese status for the initial states is the bare protocol name, not a sentence. It
    // also shows that a missing call setting is accepted.
    SipStatusRules vi{sipRulesAccount(), std::nullopt};
    vi.vietnamese = true;
    EXPECT_EQ(vi.statusText(), QStringLiteral("WSS"));
}

TEST(SipStatusRules, hintLabelWithoutAnAccountOrConnection)
{
    // No account at all: the hint speaks of permission, and the colour is red even though the
    // transport has reported no failure.
    SipStatusRules none;
    EXPECT_EQ(none.hintText(), QStringLiteral("Permission has not been granted"));
    EXPECT_EQ(none.indicatorColor(false), SipStatusRules::red);
    none.vietnamese = true;
    EXPECT_EQ(none.hintText(), QStringLiteral("Chưa được cấp quyền"));

    SipStatusRules rules{sipRulesAccount(), std::nullopt, SipTransportState::disconnected};
    EXPECT_EQ(rules.hintText(), QStringLiteral("Not connected"));
    // The hint asks in order: transport first, then a failed registration, and the alias when both
    // are good. Each step below clears one obstacle and exposes the next.
    rules.transport = SipTransportState::connected;
    rules.registration = SipRegistrationState::registrationFailed;
    EXPECT_EQ(rules.hintText(), QStringLiteral("Registration failed"));
    rules.registration = SipRegistrationState::registered;
    EXPECT_EQ(rules.hintText(), QStringLiteral("Desk 1001"));
}
