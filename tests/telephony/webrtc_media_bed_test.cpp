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
    QProcess reflector;
    reflector.setProcessChannelMode(QProcess::MergedChannels);
    reflector.start(QStringLiteral("/usr/bin/python3"),
                    {mediaBedSource(QStringLiteral("bed/rtp_reflect.py")), QStringLiteral("40000"),
                     QStringLiteral("12")});
    ASSERT_TRUE(reflector.waitForStarted(5000));
    QProcess sipp;
    ASSERT_TRUE(startSippServer(sipp, QStringLiteral("uas-reflect.xml")));

    MediaAgent alice(QStringLiteral("alice"), 440);
    alice.start();
    auto call = alice.agent.call(QStringLiteral("9001"));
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
    call->hangup();
    EXPECT_TRUE(waitUntil([&] { return sipp.state() == QProcess::NotRunning; }, 10000));
    EXPECT_EQ(sipp.exitCode(), 0) << sipp.readAll().constData();

    waitUntil([&] { return reflector.state() == QProcess::NotRunning; }, 15000);
    const QString result = QString::fromUtf8(reflector.readAll());
    const auto match =
        QRegularExpression(QStringLiteral("pt111=(\\d+) pt101=(\\d+).*events=\\[([^\\]]*)\\]"))
            .match(result);
    ASSERT_TRUE(match.hasMatch()) << result.toStdString();
    EXPECT_GT(match.captured(1).toInt(), 20);
    EXPECT_EQ(match.captured(3), QStringLiteral("1, 11, 9"));
}

} // namespace
