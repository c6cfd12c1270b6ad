// The switchboard badges of the WebSocket path with a real user agent over the in-memory
// transport: what they read after the first frame, what each tap does, the handle bar, and a
// picture of the looks (<build>/tests/ui_screenshots/sip_status_badges.png).
#include "calling/screens/sip_status_text.h"
#include "calling/screens/sip_status_tls.h"
#include "calling/screens/sip_status_wss.h"
#include "calling/screens/sip_web_rtc_status_text.h"
#include "calling/web_rtc/sip_helper_port.h"
#include "platform/fake_sip_transport.h"
#include "platform/sip/sip_transaction_layer.h"
#include "platform/sip/sip_user_agent.h"
#include "support/async.h"
#include "support/call_recorder.h"
#include "support/fake_media_session.h"
#include "support/screenshots.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace zara;
using namespace zara::calling;
using namespace zara::test;

namespace {

// The alias differs from the user name, so a test can tell which of the two was shown or sent. No
// port is set here; the native badge test adds its own.
SipAccount badgeAccount()
{
    SipAccount a;
    a.sipServer = QStringLiteral("pbx.example");
    a.authUsername = a.username = QStringLiteral("1001");
    a.password = QStringLiteral("pw");
    a.alias = QStringLiteral("Desk 1001");
    a.protocol = QStringLiteral("wss");
    return a;
}

// Both events are delivered directly, so the widget has handled the whole click when this returns.
// The release reports no button as still held, as a real one does.
void badgeClick(QWidget &widget, QPointF at)
{
    QMouseEvent press(QEvent::MouseButtonPress, at, widget.mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, {});
    QMouseEvent release(QEvent::MouseButtonRelease, at, widget.mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, {});
    QCoreApplication::sendEvent(&widget, &press);
    QCoreApplication::sendEvent(&widget, &release);
}

class SipStatusBadgesTest : public ::testing::Test
{
protected:
    // Starts the agent and waits for its transport to open, so each test begins connected but not
    // yet registered. The pointer is tested first because it stays null until the agent asks for a
    // transport. A constructor cannot use the ASSERT macros, hence EXPECT.
    SipStatusBadgesTest()
    {
        SipUserAgentSettings s;
        s.webSocketUrl = QUrl(QStringLiteral("wss://pbx.example/ws"));
        s.sipUri = QStringLiteral("sip:1001@pbx.example");
        await(agent.start(s));
        EXPECT_TRUE(waitUntil([&] { return transport && transport->isOpen(); }));
    }

    // Each call builds a new set of ports, but the callbacks share the fixture's account, setting
    // and counters. Resetting the account therefore reaches badges that already exist. Without an
    // agent there is no reconnect callback either.
    SipStatusPorts ports(bool withAgent = true)
    {
        SipStatusPorts p;
        p.agent = withAgent ? &agent : nullptr;
        // The shell's reconnect (SipWebRTCApi::reRegister) on the fixture's agent.
        if (withAgent) {
            p.reRegister = [this] {
                agent.unregisterAccount();
                agent.registerAccount();
            };
        }
        p.account = [this] { return account; };
        p.callSetting = [this] { return setting; };
        p.toast = toasts.callback();
        p.openCallSetting = [this](QWidget *) { ++settingsOpened; };
        return p;
    }

    // Answers the agent's first REGISTER; until then a new request waits behind it.
    bool completeRegistration()
    {
        if (!waitUntil([&] { return transport->lastRequest("REGISTER").has_value(); }))
            return false;
        // A copy of the request, since the answer is built from it and takes over its Contact with
        // a lifetime of 600 seconds added. Call this before a test causes further registrations,
        // because it answers the latest REGISTER found.
        const SipMessage first = *transport->lastRequest("REGISTER");
        SipMessage ok = SipTransactionLayer::responseTo(first, 200, "OK", "srv");
        ok.addHeader("Contact", first.header("Contact") + ";expires=600");
        transport->deliver(ok);
        return waitUntil([&] { return agent.isRegistered(); });
    }

    // Counts the REGISTER requests sent so far. In SIP an unregistration is a REGISTER too, so one
    // reconnect can add more than one; callers check for growth or for more than zero, not for an
    // exact number.
    int registers() const
    {
        int n = 0;
        for (const SipMessage &m : transport->sentMessages)
            n += m.isRequest() && m.method() == "REGISTER";
        return n;
    }

    std::optional<SipAccount> account = badgeAccount();
    std::optional<Setting> setting = Setting{};
    CallRecorder<const QString &> toasts;
    int settingsOpened = 0;
    std::shared_ptr<FakeMediaLog> media = std::make_shared<FakeMediaLog>();
    // The agent owns the transport; this pointer only watches it and turns null when it is
    // destroyed. It is declared before the agent because the agent's factory writes to it.
    QPointer<FakeSipTransport> transport;
    SipUserAgent agent{fakeMediaFactory(media), [this](const SipUserAgentSettings &) {
                           auto t = std::make_unique<FakeSipTransport>();
                           transport = t.get();
                           return t;
                       }};
};

} // namespace

TEST_F(SipStatusBadgesTest, initialStatesThenTheAgentsStatesAfterTheFirstFrame)
{
    // These readings are taken before the event loop runs, so they show the badge's starting
    // values: active in words, amber in colour. The agent's real state is read after the spin.
    SipWebRTCStatusText badge({}, SipWebRTCStatusTextType::statusOnly, true, ports());
    EXPECT_EQ(badge.rules().statusText(),
              QStringLiteral("Switchboard is active with the WSS protocol"));
    EXPECT_EQ(badge.rules().indicatorColor(true), SipStatusRules::amber);
    spin(10);
    EXPECT_EQ(badge.rules().transport, SipTransportState::connected);

    // With no agent to ask, the state is still none after the first frame.
    SipWebRTCStatusText detached({}, SipWebRTCStatusTextType::hint, true, ports(false));
    spin(10);
    EXPECT_EQ(detached.rules().transport, SipTransportState::none);

    // The engine's reports follow.
    transport->drop();
    spin(10);
    EXPECT_EQ(badge.rules().hintText(), QStringLiteral("Not connected"));
}

TEST_F(SipStatusBadgesTest, tapsReconnectOrOpenTheSettingsOnlyWithAUsableAccount)
{
    SipWebRTCStatusText indicator({}, SipWebRTCStatusTextType::statusOnly, true, ports());
    SipWebRTCStatusText row({}, SipWebRTCStatusTextType::hint, true, ports());
    SipStatusWss appBar(ports());
    // The agent's first registration completes; the reconnect then unregisters and registers.
    ASSERT_TRUE(completeRegistration());
    // Taken after the first registration is answered, so growth from here on comes from the
    // reconnect.
    const int before = registers();
    indicator.tap();
    EXPECT_EQ(toasts.calls, QStringList{QStringLiteral("Reconnecting")});
    EXPECT_TRUE(waitUntil([&] { return registers() > before; }));
    // The row opens the settings and adds no toast. The two toasts counted below come from the
    // indicator and the app bar badge.
    row.tap();
    EXPECT_EQ(settingsOpened, 1);
    // The badge is never shown, so no layout sizes it; it needs its own size for the click at its
    // centre to land on it.
    appBar.resize(appBar.sizeHint());
    badgeClick(appBar, appBar.rect().center());
    EXPECT_EQ(toasts.calls.size(), 2);

    // Without an account: the row reads "no permission" and nothing reacts.
    account.reset();
    // Emptied so that the check below sees only what the taps without an account caused. The
    // settings counter is kept and must stay at 1.
    toasts.calls.clear();
    row.tap();
    indicator.tap();
    EXPECT_EQ(settingsOpened, 1);
    EXPECT_TRUE(toasts.calls.isEmpty());
    EXPECT_EQ(row.rules().hintText(), QStringLiteral("Permission has not been granted"));
    EXPECT_EQ(row.rules().indicatorColor(false), SipStatusRules::red);
    // Without an account the card asks for no room at all, so it leaves no empty box in a layout.
    SipWebRTCStatusText card({}, SipWebRTCStatusTextType::main, true, ports());
    EXPECT_EQ(card.sizeHint(), QSize(0, 0));
}

TEST_F(SipStatusBadgesTest, handleBarOnlyOnTheRowWithItsFlagAndAppBarColours)
{
    // The bar needs both the hint type and the flag: dropping the flag hides it, and the main type
    // does not show it even with the flag set.
    EXPECT_TRUE(
        SipWebRTCStatusText({}, SipWebRTCStatusTextType::hint, true, ports()).handleShown());
    EXPECT_FALSE(
        SipWebRTCStatusText({}, SipWebRTCStatusTextType::hint, false, ports()).handleShown());
    EXPECT_FALSE(
        SipWebRTCStatusText({}, SipWebRTCStatusTextType::main, true, ports()).handleShown());

    // The states are handed to the badge directly and the event loop does not run in this test, so
    // no queued report from the agent can replace them.
    SipStatusWss appBar(ports());
    appBar.registrationStateChanged(SipRegistrationState::registered);
    appBar.transportStateChanged(SipTransportState::connected);
    EXPECT_EQ(appBar.statusColor(), SipStatusRules::green);
    // No signal follows these edits; the badge reads the setting when it is asked. Fallback and
    // forwarding are set as well, to show that do-not-disturb wins the text.
    setting->dnd.type = QStringLiteral("active");
    setting->failOverGsm = 1;
    setting->forwardAll = QStringLiteral("0912345678");
    EXPECT_EQ(appBar.statusColor(), SipStatusRules::red);
    EXPECT_EQ(appBar.rules().statusText(), QStringLiteral("Do not disturb"));
    // The colour is red before and after this step, for different reasons. The text tells them
    // apart: with the setting cleared, the failed registration is what remains.
    appBar.registrationStateChanged(SipRegistrationState::registrationFailed);
    setting = Setting{};
    EXPECT_EQ(appBar.statusColor(), SipStatusRules::red);
    EXPECT_EQ(appBar.rules().statusText(), QStringLiteral("Cannot connect to switchboard"));
}

namespace {

// How far the most visible pixel of area lies from the card's background, 0 to 3 * 255.
int badgeInkIn(const QImage &image, const QRect &area, QRgb background)
{
    // Takes the strongest pixel and not an average, so thin text in a large area still counts in
    // full. On white, a pixel of (200, 100, 50) gives 55 + 155 + 205 = 415. QRect's bottom and
    // right are inside the area, hence the <= in both loops.
    int most = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb c = image.pixel(x, y);
            most = std::max(most, std::abs(qRed(c) - qRed(background)) +
                                      std::abs(qGreen(c) - qGreen(background)) +
                                      std::abs(qBlue(c) - qBlue(background)));
        }
    }
    return most;
}

// Sends one half of a click, so a picture can be taken while the button is still down.
void badgeSend(QWidget &widget, QEvent::Type type, QPointF at)
{
    QMouseEvent event(type, at, widget.mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, {});
    QCoreApplication::sendEvent(&widget, &event);
}

} // namespace

// The card's status line and corner box fade while the finger is on them, and come back on
// release; the status line then opens the settings, the corner reconnects.
TEST_F(SipStatusBadgesTest, cardStatusLineAndCornerDimWhilePressed)
{
    // Registration is settled first, so that a late change of state does not alter the colours
    // between the pictures compared below.
    ASSERT_TRUE(completeRegistration());
    SipWebRTCStatusText card({}, SipWebRTCStatusTextType::main, false, ports());
    // The card paints its own plain white background, because the ink is measured as the distance
    // from exactly that colour.
    card.setAutoFillBackground(true);
    QPalette looks = card.palette();
    looks.setColor(QPalette::Window, Qt::white);
    card.setPalette(looks);
    card.resize(card.sizeHint());
    spin(10);
    // Design sizes at scale 1: the status line starts at (28, 70), 16 high; the corner box is
    // 44 square, 12 from the top and the right.
    const QRect statusArea(28, 70, 100, 16);
    // Four pixels into the line and halfway down its 16. The corner box below starts at the width
    // less 56, which is its 44 plus the margin of 12.
    const QPointF onStatus(32, 78);
    const QRect cornerArea(card.width() - 56, 12, 44, 44);
    const QPointF onCorner(cornerArea.center());
    const QRgb white = qRgb(255, 255, 255);

    const QImage idle = card.grab().toImage();
    const int statusInk = badgeInkIn(idle, statusArea, white);
    const int cornerInk = badgeInkIn(idle, cornerArea, white);
    // The later checks compare against a third of these values, so they would mean little if
    // hardly anything were drawn. At 200 the limit is 66, and a fifth of the strength would be
    // about 40.
    ASSERT_GT(statusInk, 200);
    ASSERT_GT(cornerInk, 200);

    struct Case
    {
        const char *part;
        QPointF at;
        SipStatusBadgeView::PressedPart pressed;
    };
    for (const Case &c :
         {Case{"status line", onStatus, SipStatusBadgeView::PressedPart::statusLine},
          Case{"corner", onCorner, SipStatusBadgeView::PressedPart::corner}}) {
        SCOPED_TRACE(c.part);
        badgeSend(card, QEvent::MouseButtonPress, c.at);
        EXPECT_EQ(card.pressedPart(), c.pressed);
        const QImage pressed = card.grab().toImage();
        const bool onStatusLine = c.pressed == SipStatusBadgeView::PressedPart::statusLine;
        // The pressed part is drawn at a fifth of its strength; the other part is untouched.
        EXPECT_LT(badgeInkIn(pressed, statusArea, white), onStatusLine ? statusInk / 3 : 10000);
        // A dimmed line must still leave a trace, while an untouched one keeps at least its ink at
        // rest. The 10000 in the checks around this one lies above the largest possible ink of
        // 765, so it switches off the upper limit for the part that is not pressed.
        EXPECT_GE(badgeInkIn(pressed, statusArea, white), onStatusLine ? 1 : statusInk);
        EXPECT_LT(badgeInkIn(pressed, cornerArea, white), onStatusLine ? 10000 : cornerInk / 3);
        // The release runs the part's action as well as ending the fade, which is why the totals
        // are checked after the loop.
        badgeSend(card, QEvent::MouseButtonRelease, c.at);
        EXPECT_EQ(card.pressedPart(), SipStatusBadgeView::PressedPart::none);
        EXPECT_EQ(badgeInkIn(card.grab().toImage(), statusArea, white), statusInk);
    }
    // One case opened the settings and the other reconnected, so neither press set off the other
    // part's action.
    EXPECT_EQ(settingsOpened, 1);
    EXPECT_EQ(toasts.calls, QStringList{QStringLiteral("Reconnecting")});
}

// The widgets created with new pass to the page through its layouts. The page is local to the
// test, so they are gone before the fixture's agent, which their ports point to.
TEST_F(SipStatusBadgesTest, picture)
{
    QWidget page;
    page.setStyleSheet(QStringLiteral("background: #f4f0ec"));
    auto *column = new QVBoxLayout(&page);
    auto *header = new QWidget;
    header->setStyleSheet(QStringLiteral("background: #39444c"));
    auto *headerRow = new QVBoxLayout(header);
    headerRow->addWidget(
        new SipWebRTCStatusText({}, SipWebRTCStatusTextType::statusOnly, true, ports()), 0,
        Qt::AlignRight);
    column->addWidget(header);
    column->addWidget(new SipWebRTCStatusText({}, SipWebRTCStatusTextType::hint, true, ports()), 0,
                      Qt::AlignRight);
    auto *card = new SipWebRTCStatusText({}, SipWebRTCStatusTextType::main, true, ports());
    column->addWidget(card);
    column->addWidget(new SipStatusWss(ports()), 0, Qt::AlignRight);
    page.resize(430, 360);
    page.show();
    saveScreenshot(&page, QStringLiteral("sip_status_badges"), 50);
    // The main card is laid out and shows the account's alias.
    EXPECT_GT(card->height(), 0);
    // Stops the test here if there is no account, since the next line reads through the optional.
    ASSERT_TRUE(card->rules().account);
    EXPECT_EQ(card->rules().account->alias, QStringLiteral("Desk 1001"));
}

namespace {

// The native helper as the native engine will fill the port in: states the test sets, and the
// register requests it received.
class BadgeNativeHelper final : public SipHelperPort
{
public:
    // The two states are plain fields, and setting them notifies nobody. To report a change, a
    // test calls the listener itself; the fields serve a badge that asks.
    SipTransportState transportState() const override { return transport; }
    SipRegistrationState registerStatus() const override { return registration; }
    void addListener(SipHelperListener *l) override { listeners.append(l); }
    void removeListener(SipHelperListener *l) override { listeners.removeAll(l); }
    // The third argument is not recorded, so each entry holds four texts: server, user name,
    // authentication name and display name.
    void registerAccount(const QString &server, const QString &username, const QString &,
                         const QString &authUsername, const QString &displayName) override
    {
        registered << QStringList{server, username, authUsername, displayName};
    }
    void unregisterAccount() override { ++unregistered; }

    SipTransportState transport = SipTransportState::connecting;
    SipRegistrationState registration = SipRegistrationState::none;
    // Bare pointers to badges the helper does not own. The tests declare the helper before the
    // badge, so it is still there when the badge goes.
    QList<SipHelperListener *> listeners;
    QList<QStringList> registered;
    int unregistered = 0;
};

} // namespace

TEST_F(SipStatusBadgesTest, nativeAppBarBadgeHasNoConnectingRowAndRegistersTheShownAccount)
{
    BadgeNativeHelper helper;
    int reloads = 0;
    SipStatusTlsPorts p;
    p.helper = &helper;
    p.account = [this] { return account; };
    p.callSetting = [this] { return setting; };
    p.reloadPreloads = [&] { ++reloads; };
    // The account is changed after the ports are filled but before the badge is built; the
    // callback hands out the changed one.
    account->protocol = QStringLiteral("tls");
    account->sipPort = 5061;
    SipStatusTLS badge(p);
    spin(10);
    // The calls below go through the first listener, so the test stops if the badge has not
    // registered itself exactly once.
    ASSERT_EQ(helper.listeners.size(), 1);
    // Connecting (read as disconnected after the first frame) but not failed: already active.
    EXPECT_EQ(badge.statusText(), QStringLiteral("Switchboard is active with the TLS protocol"));
    EXPECT_EQ(badge.statusColor(), SipStatusRules::red); // the transport reads disconnected
    // The same state now arrives as a report: the colour turns amber while the text stays the
    // same.
    helper.listeners[0]->transportStateChanged(SipTransportState::connecting);
    EXPECT_EQ(badge.statusText(), QStringLiteral("Switchboard is active with the TLS protocol"));
    EXPECT_EQ(badge.statusColor(), SipStatusRules::amber);
    helper.listeners[0]->registrationStateChanged(SipRegistrationState::registrationFailed);
    EXPECT_EQ(badge.statusText(), QStringLiteral("Cannot connect to switchboard"));
    EXPECT_EQ(badge.statusColor(), SipStatusRules::red);
    // Do-not-disturb changes the text, not the colour.
    setting->dnd.type = QStringLiteral("active");
    helper.listeners[0]->transportStateChanged(SipTransportState::connected);
    helper.listeners[0]->registrationStateChanged(SipRegistrationState::registered);
    EXPECT_EQ(badge.statusText(), QStringLiteral("Do not disturb"));
    EXPECT_EQ(badge.statusColor(), SipStatusRules::green);

    badge.tap();
    // One tap reloads once and registers once. The server text joins host and port as
    // pbx.example:5061, and the display name sent is the user name 1001, not the alias "Desk
    // 1001".
    EXPECT_EQ(reloads, 1);
    ASSERT_EQ(helper.registered.size(), 1);
    EXPECT_EQ(helper.registered[0],
              (QStringList{QStringLiteral("pbx.example:5061"), QStringLiteral("1001"),
                           QStringLiteral("1001"), QStringLiteral("1001")}));
    account.reset();
    // The last reports were connected and registered, yet without an account the colour is red.
    EXPECT_EQ(badge.statusColor(), SipStatusRules::red);
}

TEST_F(SipStatusBadgesTest, nativeBadgeRetriesWithTheAccountsProtocolWithoutAToast)
{
    BadgeNativeHelper helper;
    helper.transport = SipTransportState::connected;
    helper.registration = SipRegistrationState::registered;
    // These ports carry both the agent and the native helper, so the account's protocol can decide
    // which of them a tap reaches.
    SipStatusPorts p = ports();
    p.helper = &helper;
    SipStatusText row({}, SipStatusTextType::hint, p);
    // The agent's first registration must be answered, or the new REGISTER of the wss case would
    // wait behind it and not be counted.
    ASSERT_TRUE(completeRegistration());
    spin(10); // the first-frame reading
    EXPECT_EQ(row.rules().indicatorColor(false), SipStatusRules::green);
    EXPECT_FALSE(row.handleShown());

    struct Case
    {
        const char *protocol;
        int unregistered; // by the native bridge
        bool wssRegisters;
    };
    // With tls the native helper unregisters once, with wss the agent sends REGISTER, and with sip
    // neither happens.
    const Case cases[] = {{"tls", 1, false}, {"wss", 0, true}, {"sip", 0, false}};
    for (const Case &c : cases) {
        account->protocol = QString::fromLatin1(c.protocol);
        // The counter and the sent messages start empty for each protocol, so what is counted
        // belongs to this one tap.
        helper.unregistered = 0;
        transport->sentMessages.clear();
        row.tap();
        // Gives the wss request time to go out, and gives an unwanted one in the other two cases
        // time to show up.
        spin(20);
        EXPECT_EQ(helper.unregistered, c.unregistered) << c.protocol;
        EXPECT_EQ(registers() > 0, c.wssRegisters) << c.protocol;
    }
    EXPECT_TRUE(toasts.calls.isEmpty());

    // Without an account the row reads "no permission" and a tap does nothing.
    account.reset();
    row.tap();
    // The last case reset this counter and left it at 0, so the tap without an account is checked
    // from zero.
    EXPECT_EQ(helper.unregistered, 0);
    EXPECT_EQ(row.rules().hintText(), QStringLiteral("Permission has not been granted"));
    EXPECT_EQ(SipStatusText({}, SipStatusTextType::main, p).sizeHint(), QSize(0, 0));
}
