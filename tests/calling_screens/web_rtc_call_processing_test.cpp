// The call screen of the WebSocket path on the call session, with a real user agent over the
// in-memory transport and the calling repository against the fake backend: what the label and the
// control area show for each call state, the unknown caller, the customer look-up, DTMF keys,
// transfers, failures, and pictures (<build>/tests/ui_screenshots/call_screen_*.png).
#include "calling/call_log/call_log_model.h"
#include "calling/customer/calling_repository_imp.h"
#include "calling/screens/call_screen_factory.h"
#include "calling/screens/web_rtc_call_processing.h"
#include "calling/session/call_session_bloc.h"
#include "calling/session/current_call_bloc.h"
#include "calling/session/stop_watch_timer.h"
#include "platform/fake_sip_transport.h"
#include "platform/http/http_client.h"
#include "platform/localization/localization_scope.h"
#include "platform/sip/sip_transaction_layer.h"
#include "platform/sip/sip_ua_call.h"
#include "platform/sip/sip_user_agent.h"
#include "support/async.h"
#include "support/call_recorder.h"
#include "support/fake_backend.h"
#include "support/fake_media_session.h"
#include "support/screenshots.h"
#include "support/sip_test_calls.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

using namespace zara;
using namespace zara::calling;
using namespace zara::test;
using nlohmann::json;

namespace {

// The fixture joins a user agent on an in-memory transport (from SipAgentBed), a fake HTTP backend
// and a call session that watches the agent. A test rings or dials a call, opens a screen on it
// with screenOf() or open(), acts on the screen, and then reads back the screen's texts, the SIP
// messages sent, the HTTP requests received or the toasts collected.
class CallScreenTest : public ::testing::Test, protected SipAgentBed
{
protected:
    CallScreenTest()
    {
        EXPECT_TRUE(transport && transport->isOpen());
        // The session has to watch the agent before a call rings, because screenOf() waits until
        // the session has taken up the call that the screen shows.
        session.follow(&agent);
        // The default customer for the look-up that an opening screen makes. A test that needs
        // another customer registers the same path again, and the later answer replaces this one.
        backend.on(
            "GET", "/apiv2/v2/ob-campaign/get-phonestock",
            FakeResponse::json(
                {{"data",
                  {{"customer_info",
                    {{"name", "Lan"}, {"rank", "Gold"}, {"last_purchase_date", "2024-05-01"}}}}}}));
    }

    // An incoming call from `from` with the display name `name` (none when empty).
    std::shared_ptr<SipUaCall> incoming(const QByteArray &from, const QByteArray &name = {},
                                        const QByteArray &callId = "screen")
    {
        // `callId` becomes the SIP Call-ID, which the hold test matches in the re-INVITE, so a
        // test that rings several calls gives each its own.
        auto call = ring(callId, from, name);
        EXPECT_NE(call, nullptr);
        return call;
    }

    // Runs while the `session` member is being initialised, so the lambdas capture `this` and read
    // the backend only when they are called. The user id 42 is the one that live call events must
    // carry to be accepted.
    CallSessionDeps deps()
    {
        CallSessionDeps d;
        d.signedInUserId = [] { return std::optional<qint64>(42); };
        d.repository = [this]() -> std::shared_ptr<CallingRepository> {
            HttpClientOptions options;
            options.caCertificates = backend.caCertificates();
            // The address is passed as a function, so it is asked for when needed and not fixed
            // when the repository is built.
            return std::make_shared<CallingRepositoryImp>(
                std::make_shared<HttpClient>(options),
                [this] { return std::optional<QString>(backend.address()); });
        };
        return d;
    }

    // What the screen gets from its host: failure toasts are collected in `toasts`, so a test can
    // count them or check that none came, and the account is a fixed one for extension 101.
    WebRtcCallProcessingPorts ports()
    {
        WebRtcCallProcessingPorts p;
        p.failureToast = toasts.callback();
        p.account = [] {
            SipAccount account;
            account.sipServer = account.authUsername = account.username = QStringLiteral("101");
            account.password = account.alias = QStringLiteral("101");
            account.protocol = QStringLiteral("wss");
            return std::optional(account);
        };
        return p;
    }

    // A screen of the call on `on` (the fixture's session by default), once the session follows
    // the call.
    std::unique_ptr<WebRtcCallProcessing> screenOf(std::shared_ptr<SipUaCall> call,
                                                   CallSessionBloc *on = nullptr)
    {
        // Without `on` the screen is bound to the fixture's session. The start-up test passes its
        // own session to vary the dependencies.
        auto *widget = createCallScreen(std::move(call), on ? *on : session, ports());
        // The cast is unchecked and holds only while the factory builds a WebRtcCallProcessing.
        // The unique_ptr owns the widget from here on.
        std::unique_ptr<WebRtcCallProcessing> screen(static_cast<WebRtcCallProcessing *>(widget));
        // The session takes up the call asynchronously, so a text or state read before this wait
        // could still be that of a screen without a call.
        EXPECT_TRUE(waitUntil([&] { return screen->isFollowed(); }));
        return screen;
    }

    // Unlike screenOf(), this also sizes and shows the screen. Checks that depend on isVisible()
    // need that, because a label inside a hidden window does not count as visible.
    std::unique_ptr<WebRtcCallProcessing> open(std::shared_ptr<SipUaCall> call)
    {
        auto screen = screenOf(std::move(call));
        screen->resize(430, 932);
        screen->show();
        spin(30);
        return screen;
    }

    // Answers the ringing call on the screen and lets the far end acknowledge.
    void answerOn(WebRtcCallProcessing &screen)
    {
        // The order matters: answer() sends the 200, the far end's ACK follows, and only then does
        // the call count as established. Controls such as DTMF are refused before that point, so
        // tests call this first.
        screen.answer();
        EXPECT_TRUE(acknowledge());
        EXPECT_TRUE(waitUntil([&] { return screen.call()->isEstablished(); }));
        spin(20);
    }

    // Saves call_screen_<name>.png once the fade has finished.
    void shoot(QWidget &w, const char *name)
    {
        saveScreenshot(&w, QStringLiteral("call_screen_%1").arg(QLatin1String(name)), 300);
    }

    FakeBackend backend;
    // The clock of the stop-watches a test hands the current call; the call's state machine
    // reads it once more when it goes.
    qint64 now = 0;
    CurrentCallBloc bloc;
    CallRecorder<const QString &> toasts;
    // Declared last because it is built from `bloc` and from deps(), which refers to `backend`.
    // Members are destroyed in reverse order, so the session also goes before the objects it uses.
    CallSessionBloc session{bloc, deps()};
};

} // namespace

// Follows one call from ringing through answered to ended, checking that the control area moves
// from "incoming" to "controls" to "empty". The caller's name fills the remote text, while the
// number still appears in the status line.
TEST_F(CallScreenTest, labelAndControlsFollowTheIncomingCall)
{
    auto screen = open(incoming("0912345678", "Lan"));
    EXPECT_EQ(screen->remoteText(), QStringLiteral("Lan"));
    EXPECT_EQ(screen->statusText(), QStringLiteral("Incoming call... 0912345678..."));
    EXPECT_EQ(screen->controlArea(), QStringLiteral("incoming"));
    shoot(*screen, "ringing");

    answerOn(*screen);
    EXPECT_EQ(screen->labelType(), MyTimerType::accepted);
    EXPECT_EQ(screen->controlArea(), QStringLiteral("controls"));
    // No current call yet: the timer shows nothing.
    EXPECT_EQ(screen->statusText(), QString());
    ASSERT_NE(screen->control(QStringLiteral("Pause")), nullptr);
    EXPECT_FALSE(screen->control(QStringLiteral("Pause"))->property("highlighted").toBool());

    // The shell's language state turns Vietnamese.
    LocalizationScope::install(screen.get(), QLocale(QLocale::Vietnamese), {});
    bool closeAsked = false;
    QObject::connect(screen.get(), &WebRtcCallProcessing::closeRequested,
                     [&] { closeAsked = true; });
    screen->endCall();
    // The wording is expected in Vietnamese, which shows that the status text uses the locale
    // installed on the open screen. This step is awaited before the end label so that both stages
    // are seen in turn.
    EXPECT_TRUE(
        waitUntil([&] { return screen->statusText() == QStringLiteral("Đang kết thúc..."); }));
    EXPECT_TRUE(waitUntil([&] { return screen->labelType() == MyTimerType::end; }));
    EXPECT_EQ(screen->controlArea(), QStringLiteral("empty"));
    EXPECT_TRUE(closeAsked);
}

TEST_F(CallScreenTest, remotePartyTextFollowsItsSources)
{
    struct Case
    {
        QByteArray from;
        std::optional<QString> target;
        const char *shown;
    };
    // A dialled target takes precedence over the caller's number (rows two and three), the number
    // is used when there is no target, and "Unknown" appears when there is neither. The last row
    // comes straight after a target of "Lan", so it also shows that an earlier target does not
    // linger.
    const Case cases[] = {
        {"0912345678", std::nullopt, "0912345678"},
        {"0912345678", QStringLiteral("Nguyen Van Lan"), "Nguyen Van Lan"},
        {"0912345678", QStringLiteral("Lan"), "Lan"},
        {"", std::nullopt, "Unknown"},
    };
    int n = 0;
    for (const Case &c : cases) {
        // Sent before the call rings, so the session already holds the party when the screen is
        // built.
        session.add(CallSessionDialled{c.target, std::nullopt});
        auto call = incoming(c.from, {}, "remote" + QByteArray::number(++n));
        auto screen = screenOf(call);
        EXPECT_EQ(screen->remoteText(), QString::fromUtf8(c.shown)) << c.from.constData();
        // Ends this call before the next row rings, since the rows share one agent and one
        // session.
        call->hangup();
    }
    session.add(CallSessionPartyCleared{true, true});
    auto call = incoming("", {}, "remote-vi");
    auto screen = screenOf(call);
    LocalizationScope::install(screen.get(), QLocale(QLocale::Vietnamese), {});
    EXPECT_EQ(screen->remoteText(), QStringLiteral("Không xác định"));
}

TEST_F(CallScreenTest, looksUpTheNumberWithoutItsLeadingZeroAndShowsTheSummary)
{
    auto screen = open(incoming("0912345678"));
    ASSERT_TRUE(backend.waitForRequests(1));
    // The query drops the leading zero, so 0912345678 is asked for as 912345678, while
    // loadedPhone() below keeps the number as it was received.
    EXPECT_EQ(backend.lastRequest().rawQuery, QByteArray("phone=912345678"));
    EXPECT_TRUE(waitUntil([&] { return screen->customerNameText() == QLatin1String("Lan"); }));
    EXPECT_EQ(screen->loadedPhone(), QStringLiteral("0912345678"));

    // A landline is not looked up.
    backend.clearRequests();
    auto landline = open(incoming("0212345678", {}, "landline"));
    // A request that must not come cannot be waited for, so the test allows it time to arrive. The
    // list was cleared beforehand, so whatever is in it would belong to the landline.
    spin(200);
    EXPECT_TRUE(backend.requests().isEmpty());
    EXPECT_EQ(landline->customerNameText(), QString());
}

// A caller's display name and the customer's name and rank are outside text: a tag in them is
// shown as written, never read (an <img> of a local file would be loaded as the screen opens).
TEST_F(CallScreenTest, namesWithMarkupShowAsText)
{
    QTemporaryDir dir;
    const QString picture = dir.filePath(QStringLiteral("big.png"));
    // The size makes the height check below meaningful: if the tag were read as markup, the label
    // would have to grow to about 300 pixels, well above the limit of 150, while the plain text
    // stays below it.
    QImage image(300, 300, QImage::Format_RGB32);
    image.fill(Qt::red);
    // If the picture were not saved, a label that did read the tag would have nothing large to
    // load, and the height check would pass for the wrong reason.
    ASSERT_TRUE(image.save(picture));
    const QString display = QStringLiteral("<img src=%1>").arg(picture);
    // Replaces the fixture's customer. The rank carries the same tag as the display name, so both
    // ways for outside text to reach a label are covered at once.
    backend.on("GET", "/apiv2/v2/ob-campaign/get-phonestock",
               FakeResponse::json({{"data",
                                    {{"customer_info",
                                      {{"name", "<u>Boss</u>"},
                                       {"rank", display.toStdString()},
                                       {"last_purchase_date", "2024-05-01"}}}}}}));
    auto screen = open(incoming("0912345678", display.toUtf8()));
    EXPECT_TRUE(
        waitUntil([&] { return screen->customerNameText() == QLatin1String("<u>Boss</u>"); }));
    spin(30);
    QStringList shown;
    for (QLabel *label : screen->findChildren<QLabel *>()) {
        // Only visible labels that contain a '<' matter here. Their texts are gathered so that the
        // checks after the loop can show that the names really were on the screen and the loop did
        // not pass on nothing.
        if (!label->isVisible() || !label->text().contains(QLatin1Char('<')))
            continue;
        shown << label->text();
        EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->text().toStdString();
        EXPECT_LT(label->sizeHint().height(), 150) << label->text().toStdString();
    }
    EXPECT_TRUE(shown.contains(display)) << shown.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("<u>Boss</u>")));
    // The rank may share a label with other text or stand alone. In the first case some label
    // contains the tag plus more, in the second the bare tag is found twice, once for the caller
    // and once for the rank.
    EXPECT_TRUE(std::any_of(shown.begin(), shown.end(),
                            [&](const QString &text) {
                                return text.contains(display) && text != display;
                            }) ||
                shown.count(display) >= 2)
        << "the rank beside the display name";
    shoot(*screen, "markup_names");
}

TEST_F(CallScreenTest, liveCallEventsReloadOnlyForThisUserAndNumber)
{
    auto screen = open(incoming("0912345678"));
    // The look-up made on opening has to arrive before the list is cleared. Otherwise it could
    // turn up later and be taken for a reload caused by an event.
    ASSERT_TRUE(backend.waitForRequests(1));
    backend.clearRequests();
    // Builds a live call event in which only the user and the phone vary, so each refusal below
    // can be traced to one of them.
    const auto event = [](qint64 user, const char *phone) {
        return CallLogModel::fromJson(
            {{"userId", user},
             {"data",
              {{"object", "CALL"},
               {"data", {{"linkedId", "l1"}, {"callKey", "k1"}, {"phone", phone}}}}}});
    };
    screen->onCallEvent(event(7, "0912345678"));                   // another user
    screen->onCallEvent(event(42, "0987654321"));                  // another number
    screen->onCallEvent(CallLogModel::fromJson({{"userId", 42}})); // no call detail
    spin(200);
    EXPECT_TRUE(backend.requests().isEmpty());
    // User 42 and the screen's own number both match, so this event alone leads to a new look-up.
    screen->onCallEvent(event(42, "0912345678"));
    EXPECT_TRUE(backend.waitForRequests(1));
}

TEST_F(CallScreenTest, keypadSendsOnlyTheNewKeyAndFailuresToast)
{
    auto screen = open(incoming("0912345678"));
    answerOn(*screen);
    screen->showKeypad();
    ASSERT_NE(screen->openSheet(), nullptr);
    shoot(*screen, "keypad");
    const auto press = [&](const char *key) {
        auto *button = screen->openSheet()->findChild<QAbstractButton *>(QStringLiteral("key_") +
                                                                         QLatin1String(key));
        // An ASSERT inside a lambda leaves only the lambda: a missing key marks the test as
        // failed, but the following presses still run.
        ASSERT_NE(button, nullptr);
        button->click();
    };
    press("1");
    press("2");
    // Deleting changes the typed text but sends no tone. The keys 1, 2, delete, 3 therefore give
    // exactly the tones 1, 2, 3, and the remaining text "13" is not sent again.
    press("delete");
    press("3");
    EXPECT_TRUE(waitUntil([&] { return media->dtmf.size() == 3; }));
    EXPECT_EQ(media->dtmf,
              QStringList({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    EXPECT_TRUE(toasts.calls.isEmpty());

    // A transfer target without a dialable character is refused before anything is sent.
    screen->submitTransfer(QStringLiteral("abc>"));
    EXPECT_TRUE(toasts.waitFor(1));
    EXPECT_EQ(toasts.calls, QStringList{QStringLiteral("Unachievable!")});
    EXPECT_FALSE(transport->lastRequest("REFER"));
    // The space is removed before the target is built, so "20 02" becomes sip:2002 at the
    // account's domain in Refer-To.
    screen->submitTransfer(QStringLiteral("20 02"));
    EXPECT_TRUE(waitUntil([&] { return transport->lastRequest("REFER").has_value(); }));
    EXPECT_EQ(transport->lastRequest("REFER")->header("Refer-To"),
              QByteArray("<sip:2002@pbx.example>"));
    // The far end accepts the transfer, so the REFER does not stay unanswered when the test ends.
    transport->deliver(
        SipTransactionLayer::responseTo(*transport->lastRequest("REFER"), 202, "Accepted", "srv"));
    spin(20);
}

TEST_F(CallScreenTest, holdHighlightsItsControlAndANotEstablishedCallRefusesControls)
{
    auto ringing = incoming("0912345678", {}, "notyet");
    auto early = screenOf(ringing);
    early->toggleMute();
    spin(20);
    early->keypadText(QStringLiteral("5"));
    spin(20);
    // The count covers both actions above: muting a ringing call raises no toast, and the single
    // one comes from the key.
    EXPECT_EQ(toasts.calls.size(), 1); // DTMF before the call is up
    EXPECT_TRUE(media->dtmf.isEmpty());
    ringing->hangup();

    auto screen = open(incoming("0912345678", "Lan", "held"));
    answerOn(*screen);
    // The current call's stop-watch gives the running time.
    now = 1000;
    // The clock is the `now` member, so no real time has to pass. Starting at 1000 and not at 0
    // shows that the elapsed time counts: 66000 less 1000 is 65 seconds, shown as 01:05.
    auto timer = std::make_shared<StopWatchTimer>([&] { return now; });
    timer->start();
    now += 65000;
    bloc.add(CurrentCallLoad{screen->call(), std::nullopt, timer});
    spin(20);
    EXPECT_EQ(screen->statusText(), QStringLiteral("01:05"));
    shoot(*screen, "connected");
    screen->toggleHold();
    // Putting the call on hold sends a re-INVITE within the same call, so the request must carry
    // the Call-ID "held" given when it rang.
    EXPECT_TRUE(waitUntil([&] {
        return transport->lastRequest("INVITE").has_value() &&
               transport->lastRequest("INVITE")->header("Call-ID") == "held";
    }));
    const SipMessage reInvite = *transport->lastRequest("INVITE");
    SipMessage ok = SipTransactionLayer::responseTo(reInvite, 200, "OK", "srv");
    // The far end answers that it will only receive, which is the counterpart of being put on
    // hold. The screen is expected to report the call as held once this answer is in.
    ok.setBody(FakeMediaSession::sdp(SipMediaDirection::recvonly), "application/sdp");
    transport->deliver(ok);
    EXPECT_TRUE(waitUntil([&] { return screen->isHeld(); }));
    spin(20);
    ASSERT_NE(screen->control(QStringLiteral("Pause")), nullptr);
    EXPECT_TRUE(screen->control(QStringLiteral("Pause"))->property("highlighted").toBool());
    shoot(*screen, "held");
}

TEST_F(CallScreenTest, answersOnlyACallThatRingsForUs)
{
    // A call that we dial cannot be answered from this side: answer() leaves it unanswered, and
    // the screen keeps its controls and the "Calling" text.
    auto outgoing = agent.call(QStringLiteral("0912345678"));
    auto dialling = screenOf(outgoing);
    dialling->answer();
    spin(20);
    EXPECT_FALSE(dialling->isAnswered());
    EXPECT_EQ(dialling->controlArea(), QStringLiteral("controls"));
    EXPECT_EQ(dialling->statusText(), QStringLiteral("Calling 0912345678..."));

    auto screen = open(incoming("0912345678", {}, "twice"));
    answerOn(*screen);
    // The number of 200 responses is taken after the ACK as a baseline, so an extra one sent by
    // the second answer() would show as a difference.
    const int oks = int(
        std::count_if(transport->sentMessages.cbegin(), transport->sentMessages.cend(),
                      [](const SipMessage &m) { return m.isResponse() && m.statusCode() == 200; }));
    screen->answer(); // established: nothing more is sent
    spin(50);
    EXPECT_EQ(
        std::count_if(transport->sentMessages.cbegin(), transport->sentMessages.cend(),
                      [](const SipMessage &m) { return m.isResponse() && m.statusCode() == 200; }),
        oks);
}

TEST_F(CallScreenTest, startUpAnswersWhenTheUserAcceptedElsewhere)
{
    struct Case
    {
        bool fromNotification;
        bool cachedCallState;
        bool callKit;
        bool answers;
    };
    // Each of the three sources is enough by itself to have the call answered on opening, and with
    // none of them it keeps ringing.
    const Case cases[] = {
        {false, false, false, false},
        {true, false, false, true},
        {false, true, false, true},
        {false, false, true, true},
    };
    int n = 0;
    for (const Case &c : cases) {
        auto call = incoming("0912345678", {}, "startup" + QByteArray::number(++n));
        // Without this, the 200 sent for an earlier row would still be found and a row that must
        // not answer would seem to have done so.
        transport->sentMessages.clear();
        CallSessionDeps d = deps();
        d.acceptedFromNotification = [c](const std::shared_ptr<SipUaCall> &) {
            return c.fromNotification;
        };
        d.cachedCallState = [c] { return c.cachedCallState; };
        d.callKitAccepted = [c] { return c.callKit; };
        // Each row needs its own session because the sources are handed over at construction. The
        // screen is declared after it and so is destroyed first.
        CallSessionBloc accepting(bloc, d);
        accepting.follow(&agent);
        auto screen = screenOf(call, &accepting);
        spin(50);
        EXPECT_EQ(transport->lastResponse(200).has_value(), c.answers) << n;
        // All three sources send the 200, but only the notification row turns the label to
        // accepted at this point. No ACK is delivered here, so in the other two rows the label
        // does not get there.
        EXPECT_EQ(screen->labelType() == MyTimerType::accepted, c.fromNotification) << n;
        call->hangup();
        spin(10);
    }
}

TEST_F(CallScreenTest, audioButtonKeepsTheEarpieceWithoutAHostAndLateLookUpsAreDropped)
{
    // The delay has to outlast everything up to screen.reset(). The fixed spins on the way add up
    // to 100 (30, 20 and 50), so the reply is still outstanding when the screen goes.
    backend.on("GET", "/apiv2/v2/ob-campaign/get-phonestock",
               FakeResponse::json({{"data", {{"customer_info", {{"name", "Late"}}}}}}).after(300));
    auto screen = open(incoming("0912345678"));
    answerOn(*screen);
    screen->changeAudio();
    spin(50);
    EXPECT_EQ(screen->audioRoute(), AudioRoute::receiver);
    EXPECT_FALSE(screen->control(QStringLiteral("Audio output"))->property("highlighted").toBool());

    // The look-up answers after the screen is gone: nothing is touched.
    ASSERT_TRUE(backend.waitForRequests(1));
    // Destroys the screen while its look-up is under way. The waits that follow let the late reply
    // arrive, so a callback that still used the screen would run within this test.
    screen.reset();
    ASSERT_TRUE(backend.waitUntilAnswered());
    spin(100);
    EXPECT_TRUE(toasts.calls.isEmpty());
}

// The screen shows the session, whoever changes it: actions sent to the session elsewhere (the
// bubble, a second screen of the same call) show on every screen of the call.
TEST_F(CallScreenTest, screensFollowTheSessionTheyShow)
{
    auto screen = open(incoming("0912345678", "Lan", "shared"));
    answerOn(*screen);
    // Looks at the labels that are actually visible and not at statusText(), so it fails if the
    // state changes without the widget being updated.
    const auto labelShows = [](QWidget &w, const QString &text) {
        const auto labels = w.findChildren<QLabel *>();
        return std::any_of(labels.cbegin(), labels.cend(),
                           [&](QLabel *l) { return l->isVisible() && l->text() == text; });
    };
    now = 0;
    auto timer = std::make_shared<StopWatchTimer>([&] { return now; });
    timer->start();
    now = 65000;
    bloc.add(CurrentCallLoad{screen->call(), std::nullopt, timer});
    EXPECT_TRUE(waitUntil([&] { return labelShows(*screen, QStringLiteral("01:05")); }));

    // Sent to the session directly and not through the screen, so the highlighted control shows
    // that the screen listens to the session.
    session.add(CallSessionToggleMute{});
    ASSERT_TRUE(waitUntil([&] {
        QWidget *mic = screen->control(QStringLiteral("Off Mic"));
        return mic && mic->property("highlighted").toBool();
    }));
    EXPECT_TRUE(screen->call()->isMuted());

    // Reopened from the bubble: the second screen starts from what the session knows.
    auto again = screenOf(screen->call());
    again->resize(430, 932);
    again->show();
    // Checked without waiting: a screen opened later must have the muted state from the start and
    // not only after the next change.
    EXPECT_TRUE(again->isMuted());
    EXPECT_TRUE(waitUntil([&] {
        QWidget *mic = again->control(QStringLiteral("Off Mic"));
        return mic && mic->property("highlighted").toBool();
    }));
    // The opposite direction: unmuting on the second screen must also clear the first one's
    // control.
    again->toggleMute();
    EXPECT_TRUE(waitUntil([&] { return !screen->isMuted(); }));
    EXPECT_FALSE(screen->control(QStringLiteral("Off Mic"))->property("highlighted").toBool());
    now = 66000;
    // The tick makes the stop-watch report the moved clock, 66000 less 0, so the label goes to
    // 01:06 without a real second passing.
    timer->tick();
    EXPECT_TRUE(waitUntil([&] { return labelShows(*again, QStringLiteral("01:06")); }));
}
