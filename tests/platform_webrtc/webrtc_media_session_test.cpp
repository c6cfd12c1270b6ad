// Two media sessions on loopback, offer and answer handed over directly: audio both ways, mute
// and hold, RFC 4733 digits, and no pipeline left behind.
#include "platform/sip/sip_error.h"
#include "platform/webrtc/webrtc_media_session.h"
#include "platform/webrtc/webrtc_sdp.h"
#include "support/async.h"

#include <functional>
#include <gtest/gtest.h>

using namespace zara;
using namespace zara::test;

namespace {

WebRtcMediaSettings loopbackMediaSettings(double toneHz)
{
    WebRtcMediaSettings settings;
    settings.devices = WebRtcMediaSettings::Devices::test;
    settings.testToneHz = toneHz;
    settings.iceAddresses = {QStringLiteral("127.0.0.1")};
    return settings;
}

// Loud inbound measurements that arrive at `session` during the next `ms`.
int loudDuring(WebRtcMediaSession &session, int ms)
{
    const int before = session.stats().loudBuffers;
    spin(ms);
    return session.stats().loudBuffers - before;
}

class WebRtcLoopbackTest : public ::testing::Test
{
protected:
    // `editAnswer` changes the answer on its way back, as a far end or a relay might.
    void connect(const std::function<QByteArray(QByteArray)> &editAnswer = {})
    {
        const QByteArray offer = await(caller.createOffer(SipMediaDirection::sendrecv));
        QByteArray answer = await(callee.createAnswer(offer, SipMediaDirection::sendrecv));
        if (editAnswer)
            answer = editAnswer(answer);
        await(caller.setRemoteDescription(answer));
        offerSent = offer;
        answerSent = answer;
        ASSERT_TRUE(waitUntil(
            [&] { return caller.stats().loudBuffers > 5 && callee.stats().loudBuffers > 5; }));
    }

    WebRtcMediaSession caller{loopbackMediaSettings(440)};
    WebRtcMediaSession callee{loopbackMediaSettings(660)};
    QByteArray offerSent;
    QByteArray answerSent;
};

TEST_F(WebRtcLoopbackTest, descriptionsCarryOpusEventsAndTheLoopbackCandidate)
{
    connect();
    // The offer adds events at 8000 Hz for far ends without wideband ones; the answer takes
    // the events in the codec's own clock.
    EXPECT_TRUE(offerSent.contains("SAVPF 111 101 110\r\n"));
    EXPECT_TRUE(offerSent.contains("a=rtpmap:110 telephone-event/8000\r\n"));
    EXPECT_TRUE(answerSent.contains("SAVPF 111 101\r\n"));
    EXPECT_FALSE(answerSent.contains("telephone-event/8000"));
    for (const QByteArray &sdp : {offerSent, answerSent}) {
        SCOPED_TRACE(sdp.toStdString());
        EXPECT_TRUE(sdp.contains("m=audio "));
        EXPECT_FALSE(sdp.contains("m=audio 9 "));
        EXPECT_TRUE(sdp.contains("c=IN IP4 127.0.0.1"));
        EXPECT_TRUE(sdp.toLower().contains("a=rtpmap:101 telephone-event/48000"));
        EXPECT_TRUE(sdp.contains("a=rtcp-mux"));
        EXPECT_TRUE(sdp.contains("a=fingerprint:"));
        EXPECT_FALSE(sdp.contains(" tcp ") || sdp.contains(" TCP "));
    }
    EXPECT_GE(caller.stats().gatheringMs, 0);
    EXPECT_GE(caller.stats().connectedMs, 0);
    EXPECT_GE(callee.stats().firstAudioMs, 0);
    // Each end hears the other's tone.
    ASSERT_TRUE(waitUntil([&] { return caller.stats().lastFrequencyHz > 0; }));
    EXPECT_NEAR(caller.stats().lastFrequencyHz, 660, 20);
    EXPECT_NEAR(callee.stats().lastFrequencyHz, 440, 20);
}

TEST_F(WebRtcLoopbackTest, muteAndHoldSilenceTheFarSideAndComeBack)
{
    connect();
    caller.setMuted(true);
    spin(400); // what was in flight drains
    EXPECT_EQ(loudDuring(callee, 800), 0);
    EXPECT_GT(loudDuring(caller, 800), 0) << "the muted side still hears";
    caller.setMuted(false);
    EXPECT_TRUE(waitUntil([&] { return loudDuring(callee, 200) > 0; }, 5000));

    // Hold: a re-offer that only sends (nothing is played on hold); the far end answers that
    // it only receives.
    const QByteArray hold = await(caller.createOffer(SipMediaDirection::sendonly));
    EXPECT_EQ(SipSdp::direction(hold), SipMediaDirection::sendonly);
    const QByteArray holdAnswer = await(callee.createAnswer(hold, SipMediaDirection::sendrecv));
    EXPECT_EQ(SipSdp::direction(holdAnswer), SipMediaDirection::recvonly);
    await(caller.setRemoteDescription(holdAnswer));
    spin(400);
    EXPECT_EQ(loudDuring(caller, 800), 0) << "the held side still receives";
    EXPECT_EQ(loudDuring(callee, 800), 0) << "the held side still sends";

    const QByteArray resume = await(caller.createOffer(SipMediaDirection::sendrecv));
    const QByteArray resumed = await(callee.createAnswer(resume, SipMediaDirection::sendrecv));
    EXPECT_EQ(SipSdp::direction(resumed), SipMediaDirection::sendrecv);
    await(caller.setRemoteDescription(resumed));
    EXPECT_TRUE(waitUntil([&] { return loudDuring(caller, 200) > 0; }, 5000));
}

// Each event lasts the asked duration in the events' own clock, and the quiet time between
// events is the asked gap.
TEST_F(WebRtcLoopbackTest, digitsArriveAsTimedTelephoneEvents)
{
    connect();
    // Each digit is reported once, although its end packet arrives three times (RFC 4733
    // section 2.5.1.4).
    QString reported;
    QObject::connect(&callee, &WebRtcMediaSession::dtmfReceived,
                     [&](const WebRtcDtmfEvent &event) { reported += event.digit; });
    caller.sendDtmf(QStringLiteral("1#9"), 100, 500);
    ASSERT_TRUE(waitUntil([&] { return callee.stats().dtmf.size() == 3; }, 10000));
    ASSERT_TRUE(waitUntil([&] { return reported.size() >= 3; }, 5000)) << reported.toStdString();
    spin(300);
    EXPECT_EQ(reported, QStringLiteral("1#9"));
    const auto &events = callee.stats().dtmf;
    QString digits;
    for (int i = 0; i < events.size(); ++i) {
        digits += events[i].digit;
        EXPECT_NEAR(events[i].durationMs, 100, 30) << "digit " << i;
        if (i > 0) {
            const qint64 gap = events[i].startMs - events[i - 1].startMs - events[i - 1].durationMs;
            EXPECT_GE(gap, 450) << "digit " << i;
        }
    }
    EXPECT_EQ(digits, QStringLiteral("1#9"));
}

// An answer that leaves telephone-event out: digits are refused rather than sent on a payload
// the far end never agreed to, and nothing reaches it.
TEST_F(WebRtcLoopbackTest, digitsAreRefusedWhenTheAnswerDroppedTelephoneEvents)
{
    connect([](QByteArray answer) {
        QByteArray kept;
        for (const QByteArray &line : answer.split('\n')) {
            if (line.isEmpty() || line.contains(":101 "))
                continue;
            kept +=
                (line.startsWith("m=audio") ? line.trimmed().replace(" 101", "") + '\r' : line) +
                '\n';
        }
        return kept;
    });
    EXPECT_FALSE(caller.format().hasEvents());
    EXPECT_THROW(caller.sendDtmf(QStringLiteral("5"), 100, 500), SipError);
    spin(500);
    EXPECT_TRUE(callee.stats().dtmf.isEmpty());
}

// A call that carried audio and digits both ways: once both ends close, GStreamer frees both
// pipelines with everything in them (webrtcbin, its ICE agent with the agent's sockets and
// threads, the receive branches added while the call ran).
TEST_F(WebRtcLoopbackTest, closingAfterACallFreesEveryPipeline)
{
    const int before = WebRtcMediaSession::unreleasedPipelines();
    connect();
    caller.sendDtmf(QStringLiteral("5"), 100, 100);
    ASSERT_TRUE(waitUntil([&] { return callee.stats().dtmf.size() == 1; }, 10000));
    EXPECT_EQ(WebRtcMediaSession::unreleasedPipelines(), before + 2);
    caller.close();
    callee.close();
    EXPECT_TRUE(waitUntil([&] { return WebRtcMediaSession::unreleasedPipelines() == before; }))
        << WebRtcMediaSession::unreleasedPipelines() - before << " pipelines not freed";
}

TEST(WebRtcMediaSessionTest, closingLeavesNoPipelineAndRefusesFurtherOffers)
{
    const int before = WebRtcMediaSession::livePipelines();
    {
        WebRtcMediaSession session(loopbackMediaSettings(440));
        const QByteArray offer = await(session.createOffer(SipMediaDirection::sendrecv));
        EXPECT_FALSE(offer.isEmpty());
        EXPECT_EQ(WebRtcMediaSession::livePipelines(), before + 1);
        session.close();
        EXPECT_EQ(WebRtcMediaSession::livePipelines(), before);
        EXPECT_THROW(await(session.createOffer(SipMediaDirection::sendrecv)), SipError);
    }
    EXPECT_EQ(WebRtcMediaSession::livePipelines(), before);
}

// The system's sound server is unreachable: the pipeline cannot start, and nothing it made stays.
TEST(WebRtcMediaSessionTest, aPipelineThatCannotStartIsAnErrorAndLeavesNothing)
{
    const QByteArray savedServer = qgetenv("PULSE_SERVER");
    qputenv("PULSE_SERVER", "unix:/nonexistent/zara-test-pulse");
    const int live = WebRtcMediaSession::livePipelines();
    const int unreleased = WebRtcMediaSession::unreleasedPipelines();
    {
        WebRtcMediaSettings settings = loopbackMediaSettings(440);
        settings.devices = WebRtcMediaSettings::Devices::system;
        WebRtcMediaSession session(settings);
        EXPECT_THROW(await(session.createOffer(SipMediaDirection::sendrecv)), SipError);
    }
    if (savedServer.isNull())
        qunsetenv("PULSE_SERVER");
    else
        qputenv("PULSE_SERVER", savedServer);
    EXPECT_EQ(WebRtcMediaSession::livePipelines(), live);
    EXPECT_TRUE(waitUntil([&] { return WebRtcMediaSession::unreleasedPipelines() == unreleased; }))
        << WebRtcMediaSession::unreleasedPipelines() - unreleased << " pipelines not freed";
}

// An offer of nothing this end can send: a 488 error that names what was offered.
TEST(WebRtcMediaSessionTest, anOfferWithoutAUsableCodecIsRefusedWith488)
{
    const int before = WebRtcMediaSession::livePipelines();
    WebRtcMediaSession session(loopbackMediaSettings(440));
    const QByteArray offer = "v=0\r\no=- 1 1 IN IP4 127.0.0.1\r\ns=-\r\nt=0 0\r\n"
                             "m=audio 30000 UDP/TLS/RTP/SAVPF 9 101\r\na=rtpmap:9 G722/8000\r\n"
                             "a=rtpmap:101 telephone-event/8000\r\n";
    try {
        await(session.createAnswer(offer, SipMediaDirection::sendrecv));
        ADD_FAILURE() << "answered";
    } catch (const SipError &error) {
        EXPECT_EQ(error.statusCode(), 488);
        EXPECT_TRUE(QByteArray(error.what()).contains("G722/8000")) << error.what();
    }
    EXPECT_EQ(WebRtcMediaSession::livePipelines(), before);
}

TEST(WebRtcMediaSessionTest, anUnreadableOfferIsAnErrorNotACrash)
{
    WebRtcMediaSession session(loopbackMediaSettings(440));
    EXPECT_THROW(await(session.createAnswer("not sdp at all", SipMediaDirection::sendrecv)),
                 SipError);
}

} // namespace
