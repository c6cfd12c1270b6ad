// The outgoing-call procedure behind every call button: each account path with a call ongoing
// or not, its SIP objects present or not and the agent connected or not; the question sheets,
// the toast, the party recorded and the device dialler; the dial pad's phone-book look-up, the
// bare dial and the numbers it refuses. Pictures of the two question sheets join the run.
#include "calling/native/sip_helper.h"
#include "calling/screens/outgoing_call.h"
#include "calling/session/call_session_bloc.h"
#include "calling/session/current_call_bloc.h"
#include "calling/web_rtc/sip_helper_port.h"
#include "platform/sip/sip_ua_call.h"
#include "platform/widgets/url_launcher.h"
#include "support/recording_url_launcher.h"
#include "support/screenshots.h"
#include "support/sip_test_calls.h"
#include "ui/buttons/box_button.h"
#include "ui/sheet_test_stage.h"
#include "ui/sheets/confirmation.h"
#include "ui/sheets/kit_sheet_frame.h"
#include "ui/sheets/modal_sheet_route.h"
#include "ui/ui_test_support.h"

#include <gtest/gtest.h>

using namespace zara;
using namespace zara::calling;
using namespace zara::test;

namespace {

// The native helper as the procedure sees it: what it was asked to do.
class OutgoingNativeHelper final : public SipHelperPort
{
public:
    // Fixed as connected whatever the row says: the connected column is about the agent's
    // transport alone, and the "tls" rows still expect a helper call after that has been dropped.
    SipTransportState transportState() const override { return SipTransportState::connected; }
    SipRegistrationState registerStatus() const override
    {
        return SipRegistrationState::registered;
    }
    void addListener(SipHelperListener *) override {}
    void removeListener(SipHelperListener *) override {}
    void registerAccount(const QString &, const QString &, const QString &, const QString &,
                         const QString &) override
    {
    }
    void unregisterAccount() override {}
    // Just notes the number. No native call comes into being, so the current call stays as the
    // test loaded it.
    void call(const QString &number) override { calls << number; }
    void hangUp() override { ++hangUps; }

    QStringList calls;
    int hangUps = 0;
};

// The protocol picks the path: "wss" goes to the agent and "tls" to the helper, while an empty one
// counts as no switchboard. The server becomes the host part of the address the INVITE is expected
// to carry.
SipAccount outgoingAccount(const QString &protocol)
{
    SipAccount account;
    account.sipServer = QStringLiteral("pbx.example");
    account.username = QStringLiteral("1001");
    account.protocol = protocol;
    return account;
}

// The question sheet on top of the navigator, when there is one.
Confirmation *outgoingSheet(Navigator *navigator)
{
    // Each cast gives null for an object of another type and also accepts null, so a bare page on
    // top or a sheet with other content yields null instead of a crash.
    auto *route = qobject_cast<ModalSheetRoute *>(navigator->topRoute());
    if (!route)
        return nullptr;
    auto *frame = qobject_cast<KitSheetFrame *>(route->content());
    return frame ? qobject_cast<Confirmation *>(frame->content()) : nullptr;
}

class OutgoingCallTest : public ::testing::Test, protected SipAgentBed
{
protected:
    // Builds a procedure around the fixture's shared objects. With paths false the agent and
    // helper still exist but the ports answer null, which is how a row plays an app whose SIP
    // objects are not there. The ports are asked through functions, so the procedure sees the
    // answer of the moment.
    OutgoingCall make(std::optional<SipAccount> account, bool paths,
                      QList<OutgoingCall::Contact> contacts = {})
    {
        OutgoingCall::Ports ports;
        ports.currentCall = &currentCall;
        ports.session = &session;
        // The session places the WebSocket path's calls on the agent it follows.
        session.follow(&agent);
        // Captured by value, because the lambda lives on in the returned procedure after this
        // parameter has gone.
        ports.account = [account] { return account; };
        ports.agent = [this, paths]() -> SipUserAgent * { return paths ? &agent : nullptr; };
        ports.helper = [this, paths]() -> SipHelperPort * { return paths ? &helper : nullptr; };
        ports.contacts = [contacts] { return contacts; };
        ports.launcher = &launcher;
        ports.failureToast = [this](const QString &text) { toasts << text; };
        return OutgoingCall(std::move(ports));
    }

    // Gives the address of the last INVITE the transport still remembers, or nullopt when there is
    // none. Tests clear sentMessages beforehand, since otherwise an INVITE from an earlier case
    // would be found here.
    std::optional<QByteArray> invitedUri() const
    {
        const auto invite = transport ? transport->lastRequest("INVITE") : std::nullopt;
        if (!invite)
            return std::nullopt;
        return invite->requestUri();
    }

    // Declared before the session, which keeps a reference to it and so must be destroyed first.
    CurrentCallBloc currentCall;
    CallSessionBloc session{currentCall, {}};
    OutgoingNativeHelper helper;
    RecordingUrlLauncher launcher;
    QStringList toasts;
};

} // namespace

// Each row plays one button press from start to finish, accepting the question sheet if one
// appears, and then checks every output, including those that must stay untouched. The rows share
// one fixture, so the start and the end of the loop body restore what a row changed.
TEST_F(OutgoingCallTest, CallTakesTheAccountsPathAndAsksWhereItMust)
{
    enum Sheet { none, another, noSwitchboard };
    struct Case
    {
        const char *protocol; // nullptr: no account
        bool ongoing;
        bool paths; // the agent and the helper exist
        // Whether the agent's transport is up when the button is pressed.
        bool connected;
        Sheet sheet;
        bool invite;     // the agent sent an INVITE
        int helperCalls; // SIPHelper.call
        int helperHangUps;
        // True just for "wss" rows. On the other paths the helper is told to hang up and the
        // ringing WebSocket call is left alone.
        bool endedOngoing; // the WebSocket call was hung up
        bool party;        // the party was recorded
        bool toast;
        bool tel; // the device dialler after accept
    };
    // With no call ongoing, "wss" sends an INVITE when connected, shows the toast when the agent
    // has lost its connection, and does nothing at all without an agent. With a call ongoing,
    // accepting ends it and records the party even if no INVITE can follow, and no toast appears.
    // An empty protocol or no account leads to the device dialler when idle, but to the helper
    // when a call is ongoing.
    const Case cases[] = {
        // protocol ongoing paths connected | sheet invite calls hangups ended party toast tel
        {"wss", false, true, true, none, true, 0, 0, false, true, false, false},
        {"wss", false, true, false, none, false, 0, 0, false, false, true, false},
        {"wss", false, false, false, none, false, 0, 0, false, false, false, false},
        {"wss", true, true, true, another, true, 0, 0, true, true, false, false},
        {"wss", true, true, false, another, false, 0, 0, true, true, false, false},
        {"wss", true, false, false, another, false, 0, 0, true, true, false, false},
        {"tls", false, true, true, none, false, 1, 0, false, true, false, false},
        {"tls", false, true, false, none, false, 1, 0, false, true, false, false},
        {"tls", false, false, false, none, false, 0, 0, false, false, false, false},
        {"tls", true, true, true, another, false, 1, 1, false, true, false, false},
        {"tls", true, false, true, another, false, 0, 0, false, true, false, false},
        {"", false, true, true, noSwitchboard, false, 0, 0, false, false, false, true},
        {"", false, false, false, noSwitchboard, false, 0, 0, false, false, false, true},
        {"", true, true, true, another, false, 1, 1, false, true, false, false},
        {"", true, false, true, another, false, 0, 0, false, true, false, false},
        {nullptr, false, true, true, noSwitchboard, false, 0, 0, false, false, false, true},
        {nullptr, false, false, true, noSwitchboard, false, 0, 0, false, false, false, true},
        {nullptr, true, true, true, another, false, 1, 1, false, true, false, false},
        {nullptr, true, false, true, another, false, 0, 0, false, true, false, false},
    };
    int index = 0;
    for (const Case &c : cases) {
        // A null protocol needs its own text, because a std::string cannot be built from a null
        // pointer.
        const std::string name = std::string(c.protocol ? c.protocol : "no account") +
                                 (c.ongoing ? ", ongoing" : "") + (c.paths ? ", paths" : "") +
                                 (c.connected ? ", connected" : "");
        SCOPED_TRACE(name);
        // A fresh stage per row gives a navigator without leftover sheets, so the sheet found
        // later belongs to this row. The titles checked below are in its language.
        SheetStage stage(QLocale::English);
        // Without this a row that expects no party would still see "Lan" from the row before. The
        // events take effect later, hence the wait for both blocs to be empty.
        session.add(CallSessionPartyCleared{true, true});
        currentCall.add(CurrentCallReset{});
        ASSERT_TRUE(waitUntil(
            [&] { return partyOf(session.state()) == CallParty{} && !currentCall.hasCall(); }));
        transport->sentMessages.clear();
        // Assigning resets the lists and counters but keeps the object at its address, so pointers
        // to it remain valid.
        helper = {};
        toasts.clear();
        launcher.launched.clear();
        std::shared_ptr<SipUaCall> ongoing;
        if (c.ongoing) {
            // The index keeps the names of the incoming calls distinct across rows: the fourth row
            // rings as "ongoing-3".
            ongoing = ring(QByteArray("ongoing-") + QByteArray::number(index), "0987654321");
            ASSERT_TRUE(ongoing);
            currentCall.add(CurrentCallLoad{ongoing, std::nullopt, nullptr});
            ASSERT_TRUE(waitUntil([&] { return currentCall.hasCall(); }));
        }
        ++index;
        // Comes after the ringing, since the incoming call has to arrive over this same transport,
        // and before the procedure is asked to call.
        if (!c.connected)
            transport->drop();
        const std::optional<SipAccount> account =
            c.protocol ? std::optional(outgoingAccount(QString::fromLatin1(c.protocol)))
                       : std::nullopt;
        OutgoingCall procedure = make(account, c.paths);
        // The blank and the dash are typed on purpose. The address, the helper, the recorded party
        // and the dialler link must all show 0912345678.
        procedure.call(stage.page, QStringLiteral("091 234-5678"), QStringLiteral("Lan"), unitSx(),
                       unitSy());
        spin(5);
        Confirmation *sheet = outgoingSheet(stage.navigator);
        if (c.sheet == none) {
            EXPECT_EQ(sheet, nullptr);
        } else {
            ASSERT_NE(sheet, nullptr);
            EXPECT_EQ(sheet->titleLabel()->text(),
                      c.sheet == another ? "Make another call?" : "No switchboard configuration");
            // Up to this click the procedure has just asked; the hang-up, the new call or the
            // dialler follow from accepting.
            click(sheet->acceptButton());
            spin(5);
            EXPECT_EQ(outgoingSheet(stage.navigator), nullptr) << "accept closes the sheet";
        }
        // Checked on its own so that a row without an INVITE never dereferences the empty optional
        // in the next check.
        EXPECT_EQ(invitedUri().has_value(), c.invite);
        if (c.invite)
            EXPECT_EQ(*invitedUri(), "sip:0912345678@pbx.example");
        EXPECT_EQ(helper.calls.size(), c.helperCalls);
        for (const QString &number : helper.calls)
            EXPECT_EQ(number, "0912345678");
        EXPECT_EQ(helper.hangUps, c.helperHangUps);
        if (ongoing) {
            spin(5);
            // Either final state counts as hung up, as the call was still ringing and had not been
            // answered.
            const bool ended =
                ongoing->state() == CallSipState::ended || ongoing->state() == CallSipState::failed;
            EXPECT_EQ(ended, c.endedOngoing);
        }
        // The party is expected as a whole, name and cleaned number, or completely empty. This
        // catches a row that records one half.
        const CallParty expectedParty =
            c.party ? CallParty{QStringLiteral("Lan"), QStringLiteral("0912345678")} : CallParty{};
        EXPECT_EQ(partyOf(session.state()), expectedParty);
        EXPECT_EQ(toasts, c.toast ? QStringList{"Lost connection to switchboard! Please wait a "
                                                "second..."}
                                  : QStringList{});
        EXPECT_EQ(launcher.launched.size(), c.tel ? 1 : 0);
        if (c.tel) {
            EXPECT_EQ(launcher.launched.first().scheme(), "tel");
            EXPECT_EQ(launcher.launched.first().path(), "0912345678");
        }
        // The agent connects again for the next case.
        if (!c.connected) {
            // Restarts with the settings the agent already has. Without it, the rows after a
            // dropped one would all run unconnected.
            await(agent.start(agent.settings()));
            ASSERT_TRUE(waitUntil([&] { return agent.isConnected(); }));
        }
        currentCall.add(CurrentCallReset{});
        // Ends what the row left on the agent, both the ringing call and the one just dialled, so
        // that the next row starts with no live calls.
        for (const auto &call : agent.calls())
            call->hangup();
        spin(5);
    }
}

TEST_F(OutgoingCallTest, RejectingEitherQuestionDoesNothingElse)
{
    for (const bool ongoing : {false, true}) {
        SheetStage stage(QLocale::Vietnamese);
        // An empty native call is enough: its presence makes a call ongoing, whatever its fields
        // hold.
        if (ongoing)
            currentCall.add(CurrentCallLoad{nullptr, SipCall{}, nullptr});
        spin(5);
        // The helper is made available here, so the zero counts below come from the rejection and
        // not from a missing path.
        OutgoingCall procedure = make(std::nullopt, true);
        procedure.call(stage.page, QStringLiteral("0912345678"), QStringLiteral("Lan"), unitSx(),
                       unitSy());
        Confirmation *sheet = outgoingSheet(stage.navigator);
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(sheet->titleLabel()->text(),
                  ongoing ? "Thực hiện cuộc gọi khác?" : "Chưa có cấu hình tổng đài");
        click(sheet->rejectButton());
        spin(5);
        EXPECT_EQ(outgoingSheet(stage.navigator), nullptr);
        EXPECT_TRUE(helper.calls.isEmpty());
        EXPECT_EQ(helper.hangUps, 0);
        EXPECT_TRUE(launcher.launched.isEmpty());
        // The party is recorded after the question is accepted, so a rejected call leaves no trace
        // in the session.
        EXPECT_EQ(partyOf(session.state()), CallParty{});
        currentCall.add(CurrentCallReset{});
    }
}

TEST_F(OutgoingCallTest, DialTakesTheNameOfTheExtensionsContact)
{
    // Extension 101 appears twice and is not the first entry. "Lan" is expected, so the look-up
    // compares extensions and takes the first match.
    const QList<OutgoingCall::Contact> book = {{QStringLiteral("Mai"), QStringLiteral("102")},
                                               {QStringLiteral("Lan"), QStringLiteral("101")},
                                               {QStringLiteral("Lan 2"), QStringLiteral("101")}};
    struct Case
    {
        const char *number;
        CallParty party;
    };
    // Without a match, what was typed becomes the name and the number stays absent. That is how a
    // dialled number differs from a known contact in the session.
    const Case cases[] = {
        {"101", {QStringLiteral("Lan"), QStringLiteral("101")}},
        {"0912345678", {QStringLiteral("0912345678"), std::nullopt}},
        {"10 1", {QStringLiteral("10 1"), std::nullopt}}, // the extension must match as typed
    };
    SheetStage stage(QLocale::English);
    for (const Case &c : cases) {
        helper = {};
        make(outgoingAccount(QStringLiteral("tls")), true, book)
            .dial(stage.page, QString::fromUtf8(c.number), unitSx(), unitSy());
        spin(5);
        EXPECT_EQ(partyOf(session.state()), c.party) << c.number;
        ASSERT_EQ(helper.calls.size(), 1) << c.number;
    }
    // The helper is reset per case, so this is the call for "10 1". The blank is removed for
    // dialling although the recorded party keeps it.
    EXPECT_EQ(helper.calls.first(), "101");

    // Not connected: nothing is said; without any switchboard, the helper path (absent here).
    transport->drop();
    // The same lost connection that makes call() show its toast passes silently through dial().
    make(outgoingAccount(QStringLiteral("wss")), true, book)
        .dial(stage.page, QStringLiteral("101"), unitSx(), unitSy());
    make(std::nullopt, false, book).dial(stage.page, QStringLiteral("101"), unitSx(), unitSy());
    spin(5);
    EXPECT_TRUE(toasts.isEmpty());
    // dial() does not ask about a missing switchboard, unlike call(), and does not fall back to
    // the device dialler either.
    EXPECT_EQ(outgoingSheet(stage.navigator), nullptr);
    EXPECT_TRUE(launcher.launched.isEmpty());
}

TEST_F(OutgoingCallTest, DialDirectAsksNothingAndRefusesWhatIsNoNumber)
{
    // A party set beforehand shows that dialDirect leaves the session's record as it was.
    const CallParty before{QStringLiteral("Mai"), QStringLiteral("102")};
    session.add(CallSessionDialled{before.name, before.number});
    ASSERT_TRUE(waitUntil([&] { return partyOf(session.state()) == before; }));
    OutgoingCall wss = make(outgoingAccount(QStringLiteral("wss")), true);
    // A call is ongoing, yet the INVITE must go out without a question.
    currentCall.add(CurrentCallLoad{nullptr, SipCall{}, nullptr});
    EXPECT_TRUE(wss.dialDirect(QStringLiteral("(091) 234.56-78#")));
    ASSERT_TRUE(waitUntil([&] { return invitedUri().has_value(); }));
    // The brackets, blank, dot and dash are dropped, while # is kept as a dialable key. It has to
    // be written as %23, since a bare # is not allowed in the user part of a SIP address.
    EXPECT_EQ(*invitedUri(), "sip:0912345678%23@pbx.example");
    EXPECT_EQ(partyOf(session.state()), before);

    // Clears the INVITE that was just accepted, so the check after the loop speaks for the refused
    // numbers alone.
    transport->sentMessages.clear();
    // Covers characters that would add a host, a scheme or a parameter to the address, a line
    // break that would start a new header, letters, nothing but blanks, and a run of 33 digits
    // that is too long. Both paths must refuse them before anything reaches the agent or the
    // helper.
    for (const char *refused :
         {"09@evil.example", "sip:09@evil.example", "0912;transport=tcp", "091\r\nVia: x", "abc",
          "", "   ", "123456789012345678901234567890123"}) {
        EXPECT_FALSE(wss.dialDirect(QString::fromUtf8(refused))) << refused;
        EXPECT_FALSE(make(outgoingAccount(QStringLiteral("tls")), true)
                         .dialDirect(QString::fromUtf8(refused)))
            << refused;
    }
    EXPECT_FALSE(invitedUri().has_value());
    EXPECT_TRUE(helper.calls.isEmpty());
    // A proper number is also answered with false when the agent it needs does not exist.
    EXPECT_FALSE(make(outgoingAccount(QStringLiteral("wss")), false).dialDirect("0912"));
    EXPECT_TRUE(make(std::nullopt, true).dialDirect("0912"));
    // Exactly one entry: no refused number got through earlier, and without an account the call
    // goes to the helper.
    EXPECT_EQ(helper.calls, QStringList{"0912"});
}

TEST_F(OutgoingCallTest, QuestionSheetsPictures)
{
    for (const bool ongoing : {true, false}) {
        SheetStage stage(QLocale::Vietnamese, {500, 700});
        if (ongoing)
            currentCall.add(CurrentCallLoad{nullptr, SipCall{}, nullptr});
        spin(5);
        // No SIP objects are needed, because the question comes up before the paths are used. The
        // sheet is left unanswered for the picture.
        make(std::nullopt, false)
            .call(stage.page, QStringLiteral("0912345678"), QStringLiteral("Lan"), unitSx(),
                  unitSy());
        ASSERT_NE(outgoingSheet(stage.navigator), nullptr);
        saveScreenshot(&stage.window,
                       ongoing ? QStringLiteral("outgoing_call_another_call")
                               : QStringLiteral("outgoing_call_no_switchboard"),
                       120);
        // The second pass needs an idle state, otherwise it would show the question about another
        // call again.
        currentCall.add(CurrentCallReset{});
    }
}
