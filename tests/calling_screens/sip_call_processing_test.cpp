// The native call screen against a real SIP helper and a scripted SDK: who is shown, the status
// line through the call, answer, mute, end, the audio output that nothing serves, and a picture
// of the screen (<build>/tests/ui_screenshots/sip_call_processing.png).
#include "auth/models/hide_phone_number_options.h"
#include "calling/native/audio_output_service.h"
#include "calling/native/sip_helper.h"
#include "calling/screens/sip_call_processing.h"
#include "calling/session/current_call_bloc.h"
#include "calling/session/stop_watch_timer.h"
#include "platform/localization/localization_scope.h"
#include "support/fake_voip_sdk.h"
#include "support/screenshots.h"

#include <QLabel>
#include <gtest/gtest.h>

using namespace zara;
using namespace zara::calling;
using namespace zara::test;

namespace {

// The audio output service of a device that has one.
class NativeScreenAudio final : public AudioOutputService
{
public:
    // The incoming-call test expects the screen to open on the speaker with this value, so
    // changing it also changes which way the first audio switch goes there.
    int currentOutput() override { return 2; }
    QList<int> availableInputs() override { return {1, 4}; }
    void changeToSpeaker() override { changes << QStringLiteral("speaker"); }
    void changeToReceiver() override { changes << QStringLiteral("receiver"); }
    // Holds the route changes in the order the screen asked for them.
    QStringList changes;
};

class SipCallProcessingTest : public ::testing::Test
{
protected:
    // The body runs after all members are built, so the scripted SDK and the helper both exist
    // before the two ends of the link are joined.
    SipCallProcessingTest() { BinaryMessenger::link(link.appSide(), link.hostSide()); }

    // Shows the screen and lets the event loop run for a moment before handing it over. The audio
    // service is passed as a bare pointer and must outlive the screen, so a test declares it
    // first. A null pointer stands for a device without such a service.
    std::unique_ptr<SipCallProcessing> open(SipCall call, AudioOutputService *audio = nullptr)
    {
        SipCallProcessingPorts ports;
        // These callbacks read the fixture's fields when they are called, not now. A test can
        // therefore set the target and the masking with plain assignments before it opens a
        // screen.
        ports.targetName = [this] { return targetName; };
        ports.targetPhone = [this] { return targetPhone; };
        ports.masking = [this] { return masking; };
        ports.audio = audio;
        ports.failureToast = [this](const QString &text) { toasts << text; };
        auto screen =
            std::make_unique<SipCallProcessing>(std::move(call), helper, currentCall, ports);
        LocalizationScope::install(screen.get(), QLocale(QLocale::English), {});
        screen->resize(430, 932);
        screen->show();
        spin(30);
        return screen;
    }

    // Declared first because the SDK and the helper below are both built on it, and members are
    // destroyed in reverse order.
    MessengerLink link;
    FakeVoipSdk sdk{link};
    std::shared_ptr<SipHelper> helper = std::make_shared<SipHelper>(&link.appSide(), QString());
    CurrentCallBloc currentCall;
    std::optional<QString> targetName;
    std::optional<QString> targetPhone;
    // With these values the tests read 0912345678 as 091****678: three digits stay at each end and
    // the four between them are hidden.
    HidePhoneNumberOptions masking{true, 3, -3};
    QStringList toasts;
};

} // namespace

TEST_F(SipCallProcessingTest, OutgoingCallFromConnectingToEnd)
{
    targetName = QStringLiteral("Lan");
    targetPhone = QStringLiteral("0912345678");
    // The call is placed through the helper before the screen opens. The screen gets a call with
    // no name, so "Lan" can come only from the target name.
    helper->call(QStringLiteral("0912345678"));
    auto screen = open(SipCall{QStringLiteral("0912345678"), {}, CallSipState::initiation});
    EXPECT_EQ(screen->remoteText(), "Lan");
    EXPECT_EQ(screen->statusText(), "Calling 091****678...");
    EXPECT_EQ(screen->controlArea(), "controls");
    EXPECT_TRUE(toasts.isEmpty()) << "an absent audio service is no failure at start-up";
    // The in-call captions stay Vietnamese in English.
    ASSERT_NE(screen->control("Mute"), nullptr);
    const QStringList captions = [&] {
        QStringList texts;
        for (QLabel *label : screen->findChildren<QLabel *>())
            texts << label->text();
        return texts;
    }();
    for (const char *caption : {"Loa ngoài", "Thêm", "Ghi chú", "Kết thúc", "Tắt mic", "Tạm dừng"})
        EXPECT_TRUE(captions.contains(QString::fromUtf8(caption))) << caption;
    saveScreenshot(screen.get(), QStringLiteral("sip_call_processing"), 300);

    // This event leaves the label in progress; it takes call_connected to move it to accepted.
    sdk.send(QStringLiteral("on_hold_state"), QStringLiteral("active"));
    EXPECT_EQ(screen->labelType(), MyTimerType::progress);
    sdk.send(QStringLiteral("call_connected"), QStringLiteral("<sip:0912345678@pbx>"));
    EXPECT_EQ(screen->labelType(), MyTimerType::accepted);
    EXPECT_EQ(screen->statusText(), QString()) << "no current call yet";
    // The watch reads this variable by reference, so the test moves time by hand instead of
    // waiting.
    qint64 now = 0;
    auto watch = std::make_shared<StopWatchTimer>([&now] { return now; });
    watch->start();
    currentCall.add(CurrentCallLoad{nullptr, SipCall{QStringLiteral("0912345678")}, watch});
    spin(5);
    // 3725000 ms are 3725 seconds, which is 62 * 60 + 5. Minutes run on past the hour, hence
    // "62:05" and not "1:02:05".
    now = 3725000;
    watch->tick();
    EXPECT_EQ(screen->statusText(), "62:05");

    screen->toggleMute();
    EXPECT_TRUE(screen->isMuted());
    EXPECT_TRUE(screen->control("Mute")->property("highlighted").toBool());
    screen->changeAudio();
    EXPECT_EQ(toasts, QStringList{"Unachievable!"});
    EXPECT_EQ(screen->audioRoute(), AudioRoute::receiver) << "the route stays";

    // The screen changes at once, while the request to the SDK is waited for. The filter below
    // matches any method name containing "mute", so one match means the single toggle sent a
    // single request.
    screen->endCall();
    EXPECT_EQ(screen->labelType(), MyTimerType::end);
    EXPECT_EQ(screen->controlArea(), "empty");
    ASSERT_TRUE(waitUntil([&] { return sdk.methods().contains("endCall"); }));
    EXPECT_EQ(sdk.methods().filter("mute").size(), 1);
}

TEST_F(SipCallProcessingTest, IncomingCallIsAnsweredOnTheScreen)
{
    // The call reaches the helper before the screen opens, so there is a call to pick up when the
    // screen answers.
    sdk.send(QStringLiteral("incoming_call"),
             QStringList{QStringLiteral("\"Mai\" <sip:1002@pbx>"), QStringLiteral("false")});
    NativeScreenAudio audio;
    auto screen = open(
        SipCall{QStringLiteral("1002"), QStringLiteral("Mai"), CallSipState::initiation}, &audio);
    EXPECT_EQ(screen->remoteText(), "Mai");
    EXPECT_EQ(screen->statusText(), "Incoming call...");
    EXPECT_EQ(screen->controlArea(), "incoming");
    EXPECT_EQ(screen->audioRoute(), AudioRoute::speaker) << "the current output decides";

    // Answering swaps the controls without waiting for the SDK; the label is checked as accepted
    // after call_connected has come.
    screen->answer();
    EXPECT_TRUE(screen->isPickedUp());
    EXPECT_EQ(screen->controlArea(), "controls");
    sdk.send(QStringLiteral("call_connected"), QStringLiteral("\"Mai\" <sip:1002@pbx>"));
    EXPECT_EQ(screen->labelType(), MyTimerType::accepted);
    EXPECT_TRUE(sdk.methods().contains("pickUpCall"));

    // The route starts at the speaker, so the first change goes to the receiver and the second one
    // back.
    screen->changeAudio();
    screen->changeAudio();
    EXPECT_EQ(audio.changes, (QStringList{"receiver", "speaker"}));
    EXPECT_TRUE(toasts.isEmpty());
}

TEST_F(SipCallProcessingTest, RemotePartyTextFollowsItsSources)
{
    struct Case
    {
        const char *number;
        const char *name;
        std::optional<QString> target;
        bool enable;
        const char *shown;
    };
    // The call's own name wins, then the target name, then the number. A target name that is
    // itself a phone number is masked like one, unless masking is off. The eight digits of
    // 12345678 stay readable although masking is on, and with no source at all the text is empty.
    const Case cases[] = {
        {"0912345678", "Mai", QStringLiteral("Lan"), true, "Mai"},
        {"0912345678", "", QStringLiteral("Lan"), true, "Lan"},
        {"0912345678", "", QStringLiteral("0987654321"), true, "098****321"},
        {"0912345678", "", QStringLiteral("0987654321"), false, "0987654321"},
        {"0912345678", "", std::nullopt, true, "091****678"},
        {"12345678", "", std::nullopt, true, "12345678"},
        {"", "", std::nullopt, true, ""},
    };
    for (const Case &c : cases) {
        targetName = c.target;
        masking.enable = c.enable;
        auto screen = open(SipCall{QString::fromUtf8(c.number), QString::fromUtf8(c.name),
                                   CallSipState::initiation});
        EXPECT_EQ(screen->remoteText(), QString::fromUtf8(c.shown)) << c.shown;
    }
}
