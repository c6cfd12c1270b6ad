// Calls with real WebRTC media through the test bed: two of our agents registered as alice and
// bob through kamailio (ICE straight between them on loopback), and one agent through rtpengine
// to sipp, whose media a reflector sends back.
#include "telephony/media_agent.h"

#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace zara;
using namespace zara::test;
using namespace std::chrono_literals;

namespace {

// The plain-RTP far end that rtpengine bridges to: sipp answering with `scenario` on
// 127.0.0.1:5070, and the reflector on 127.0.0.1:40000 sending the media back.
struct ReflectingFarEnd
{
    explicit ReflectingFarEnd(const QString &scenario)
        : m_scenario(scenario)
    {
        reflector.setProcessChannelMode(QProcess::MergedChannels);
        reflector.start(QStringLiteral("/usr/bin/python3"),
                        {mediaBedSource(QStringLiteral("bed/rtp_reflect.py")),
                         QStringLiteral("40000"), QStringLiteral("20")});
    }
    bool started() { return reflector.waitForStarted(5000) && startSippServer(sipp, m_scenario); }
    // Starts the reflector's next segment of counted Opus packets.
    void mark() { reflector.write("\n"); }
    // The reflector's result once the call is over.
    QString result()
    {
        reflector.write("end\n");
        waitUntil([&] { return reflector.state() == QProcess::NotRunning; }, 15000);
        return QString::fromUtf8(reflector.readAll());
    }

    QString m_scenario;
    QProcess reflector;
    QProcess sipp;
};

class WebRtcMediaBedTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_FALSE(mediaBedDir().isEmpty()) << "ZARA_SIP_BED is not set; run through CTest";
    }
};

TEST_F(WebRtcMediaBedTest, twoAgentsHearEachOtherUntilMuteOrHoldAndGetDigits)
{
    MediaAgent alice(QStringLiteral("alice"), 440);
    MediaAgent bob(QStringLiteral("bob"), 660);
    alice.start();
    bob.start();
    auto call = alice.agent.call(QStringLiteral("bob"));
    ASSERT_TRUE(waitUntil([&] { return alice.loud() > 5 && bob.loud() > 5; }, 15000))
        << "alice heard " << alice.loud() << ", bob heard " << bob.loud();

    // Mute: bob hears nothing from alice, alice still hears bob.
    call->mute();
    spin(400);
    EXPECT_EQ(bob.loudDuring(800), 0);
    EXPECT_GT(alice.loudDuring(800), 0);
    call->unmute();
    EXPECT_TRUE(waitUntil([&] { return bob.loudDuring(200) > 0; }, 5000));

    // Hold: neither side sends while the call is held.
    await(call->hold());
    spin(400);
    EXPECT_EQ(bob.loudDuring(800), 0);
    EXPECT_EQ(alice.loudDuring(800), 0);
    await(call->unhold());
    EXPECT_TRUE(
        waitUntil([&] { return alice.loudDuring(200) > 0 && bob.loudDuring(200) > 0; }, 5000));

    // Digits as RFC 4733 events, each held at least the DTMF source's minimum and separated by
    // the asked gap.
    call->sendDtmf(QStringLiteral("1#9"), 100, 500);
    ASSERT_TRUE(waitUntil([&] { return bob.media()->stats().dtmf.size() == 3; }, 10000));
    spin(300);
    const auto events = bob.media()->stats().dtmf;
    QString digits;
    for (int i = 0; i < events.size(); ++i) {
        digits += events[i].digit;
        EXPECT_GE(events[i].durationMs, 80) << i;
        EXPECT_LE(events[i].durationMs, 400) << i;
        if (i > 0)
            EXPECT_GE(events[i].startMs - events[i - 1].startMs - events[i - 1].durationMs, 450)
                << i;
    }
    EXPECT_EQ(digits, QStringLiteral("1#9"));

    call->hangup();
    ASSERT_TRUE(waitUntil([&] { return bob.call && bob.call->isFinished(); }));
}

TEST_F(WebRtcMediaBedTest, opusAndDigitsComeBackThroughRtpengineFromSipp)
{
    ReflectingFarEnd far(QStringLiteral("uas-reflect.xml"));
    ASSERT_TRUE(far.started());
    QProcess &sipp = far.sipp;

    MediaAgent alice(QStringLiteral("alice"), 440);
    alice.start();
    auto call = alice.agent.call(QStringLiteral("9001"));
    // The far end sends each digit's end packet three times; the digit is reported once.
    QString reported;
    ASSERT_TRUE(alice.media());
    QObject::connect(alice.media(), &WebRtcMediaSession::dtmfReceived,
                     [&](const WebRtcDtmfEvent &event) { reported += event.digit; });
    ASSERT_TRUE(waitUntil([&] { return alice.loud() > 5; }, 15000))
        << "echoed audio heard: " << alice.loud() << " state "
        << toText(call->state()).toStdString();
    call->sendDtmf(QStringLiteral("1#9"), 100, 500);
    ASSERT_TRUE(waitUntil([&] { return alice.media()->stats().dtmf.size() >= 3; }, 10000));
    spin(800); // the last digit's end packets
    QString digits;
    for (const WebRtcDtmfEvent &event : alice.media()->stats().dtmf)
        digits += event.digit;
    EXPECT_EQ(digits, QStringLiteral("1#9"));
    EXPECT_EQ(reported, QStringLiteral("1#9"));
    call->hangup();
    EXPECT_TRUE(waitUntil([&] { return sipp.state() == QProcess::NotRunning; }, 10000));
    EXPECT_EQ(sipp.exitCode(), 0) << sipp.readAll().constData();

    const QString result = far.result();
    const auto match =
        QRegularExpression(QStringLiteral("pt111=(\\d+) pt101=(\\d+).*events=\\[([^\\]]*)\\]"))
            .match(result);
    ASSERT_TRUE(match.hasMatch()) << result.toStdString();
    EXPECT_GT(match.captured(1).toInt(), 20);
    EXPECT_EQ(match.captured(3), QStringLiteral("1, 11, 9"));
}

// An outgoing call with the sound server's microphone and speaker, as a person places it: the
// far end rings a while before it answers, so the microphone runs well before the call has a
// media transport. The far end behind rtpengine gets the microphone's audio, and the speaker
// plays it back.
TEST_F(WebRtcMediaBedTest, outgoingCallWithTheSoundServersDevicesSendsOnceAnswered)
{
    SoundServer sound;
    ASSERT_TRUE(sound.running) << "no sound server: " << sound.process.readAll().constData();
    ReflectingFarEnd far(QStringLiteral("uas-reflect-ringing.xml"));
    ASSERT_TRUE(far.started());
    MediaAgent alice(QStringLiteral("alice"), 440, WebRtcMediaSettings::Devices::system);
    alice.start();
    auto call = alice.agent.call(QStringLiteral("9001"));
    EXPECT_TRUE(waitUntil([&] { return alice.loud() > 5; }, 15000))
        << "echoed audio heard: " << alice.loud() << " state "
        << toText(call->state()).toStdString();
    spin(1000); // fifty packets a second
    // What the speaker plays is the microphone's tone, come back.
    EXPECT_NEAR(alice.media()->stats().lastFrequencyHz, 440, 20);
    call->hangup();
    EXPECT_TRUE(waitUntil([&] { return far.sipp.state() == QProcess::NotRunning; }, 10000));
    EXPECT_EQ(far.sipp.exitCode(), 0) << far.sipp.readAll().constData();

    const QString result = far.result();
    const auto match = QRegularExpression(QStringLiteral("pt111=(\\d+)")).match(result);
    ASSERT_TRUE(match.hasMatch()) << result.toStdString();
    EXPECT_GT(match.captured(1).toInt(), 20) << result.toStdString();
}

// While the call is held no audio leaves this side, from the moment the hold offer leaves (the
// far end answers it two seconds late): the far end behind rtpengine counts no Opus packet from
// shortly after the offer until its answer, nor from then until the resume.
TEST_F(WebRtcMediaBedTest, heldCallSendsNoAudioToTheFarEnd)
{
    ReflectingFarEnd far(QStringLiteral("uas-reflect-hold.xml"));
    ASSERT_TRUE(far.started());
    MediaAgent alice(QStringLiteral("alice"), 440);
    alice.start();
    auto call = alice.agent.call(QStringLiteral("9001"));
    ASSERT_TRUE(waitUntil([&] { return alice.loud() > 5; }, 15000))
        << "echoed audio heard: " << alice.loud();
    auto holding = call->hold();
    spin(300); // what was on its way when the offer went out
    far.mark();
    spin(1200); // the answer is still to come
    EXPECT_FALSE(call->isOnLocalHold()) << "the answer came before the far end sent it";
    far.mark();
    await(std::move(holding));
    ASSERT_TRUE(call->isOnLocalHold());
    spin(300);
    far.mark();
    spin(1000);
    far.mark();
    await(call->unhold());
    EXPECT_TRUE(waitUntil([&] { return alice.loudDuring(200) > 0; }, 5000));
    call->hangup();
    EXPECT_TRUE(waitUntil([&] { return far.sipp.state() == QProcess::NotRunning; }, 10000));
    EXPECT_EQ(far.sipp.exitCode(), 0) << far.sipp.readAll().constData();

    const QString result = far.result();
    const auto match =
        QRegularExpression(QStringLiteral("segments=\\[(\\d+), (\\d+), (\\d+), (\\d+), (\\d+)\\]"))
            .match(result);
    ASSERT_TRUE(match.hasMatch()) << result.toStdString();
    EXPECT_GT(match.captured(1).toInt(), 5) << "before the hold: " << result.toStdString();
    EXPECT_EQ(match.captured(2).toInt(), 0)
        << "between the offer and its answer: " << result.toStdString();
    EXPECT_EQ(match.captured(4).toInt(), 0) << "while held: " << result.toStdString();
    EXPECT_GT(match.captured(5).toInt(), 5) << "after the resume: " << result.toStdString();
}

} // namespace
