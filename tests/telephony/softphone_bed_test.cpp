// Calls between our agent and a real plain-RTP softphone (baresip) through the bed's kamailio
// and rtpengine: the far end's own payload numbers and clock rates, G.711 when it has no Opus,
// digits timed on the wire, hold and resume, hang-up from either side.
#include "platform/sip/sip_error.h"
#include "support/softphone.h"
#include "telephony/media_agent.h"

#include <QDateTime>
#include <QProcess>
#include <gtest/gtest.h>
#include <optional>

using namespace zara;
using namespace zara::test;

namespace {

// One RFC 4733 event as the wire watcher saw it.
struct WireEvent
{
    int sourcePort = 0;
    int destinationPort = 0;
    int payload = 0;
    int event = 0;
    int duration = 0; // timestamp units
};

// The RTP to and from the softphone's media ports, seen on the loopback interface.
class RtpWatch
{
public:
    explicit RtpWatch(const Softphone::Options &phone)
    {
        m_process.start(QStringLiteral("/usr/bin/python3"),
                        {mediaBedSource(QStringLiteral("bed/rtp_watch.py")),
                         QString::number(phone.rtpPortLow), QString::number(phone.rtpPortHigh),
                         QStringLiteral("60")});
        m_process.waitForStarted(5000);
        waitUntil([&] { return read().contains(QStringLiteral("READY")); }, 5000);
        m_low = phone.rtpPortLow;
        m_high = phone.rtpPortHigh;
    }
    ~RtpWatch()
    {
        m_process.kill();
        m_process.waitForFinished(2000);
    }
    // Payload types sent towards the softphone (inbound = false) or by it (inbound = true).
    QList<int> payloads(bool bySoftphone)
    {
        QList<int> found;
        for (const QString &line : read().split(QLatin1Char('\n'))) {
            const QStringList f = line.split(QLatin1Char(' '));
            if (f.size() == 4 && f[0] == QLatin1String("RTP") &&
                isPhonePort(f[bySoftphone ? 1 : 2].toInt()) && !found.contains(f[3].toInt()))
                found.append(f[3].toInt());
        }
        return found;
    }
    QList<WireEvent> events(bool bySoftphone)
    {
        QList<WireEvent> found;
        for (const QString &line : read().split(QLatin1Char('\n'))) {
            const QStringList f = line.split(QLatin1Char(' '));
            if (f.size() != 6 || f[0] != QLatin1String("EVENT"))
                continue;
            const WireEvent e{f[1].toInt(), f[2].toInt(), f[3].toInt(), f[4].toInt(), f[5].toInt()};
            if (isPhonePort(bySoftphone ? e.sourcePort : e.destinationPort))
                found.append(e);
        }
        return found;
    }

    // From now on only the packet rates of this second and later ones count (the watcher tells
    // each second by the kernel's receive time, so lines it prints late still fall in place).
    void mark() { m_markSecond = QDateTime::currentSecsSinceEpoch(); }
    // Whether a second since the mark carried at least `packets` packets towards the softphone
    // (or from it), of at least `bytes` payload on average (an audible tone, not silence).
    bool carried(bool bySoftphone, int packets, int bytes)
    {
        for (const QString &line : read().split(QLatin1Char('\n'))) {
            const QStringList f = line.split(QLatin1Char(' '));
            if (isRateSinceMark(f, bySoftphone) && f[3].toInt() >= packets && f[4].toInt() >= bytes)
                return true;
        }
        return false;
    }
    // The most packets any second since the mark carried towards the softphone (or from it).
    int mostPackets(bool bySoftphone)
    {
        int most = 0;
        for (const QString &line : read().split(QLatin1Char('\n'))) {
            const QStringList f = line.split(QLatin1Char(' '));
            if (isRateSinceMark(f, bySoftphone))
                most = std::max(most, f[3].toInt());
        }
        return most;
    }

private:
    bool isPhonePort(int port) const { return port >= m_low && port <= m_high; }
    // A RATE line of a flow towards the softphone (or from it) for a second since the mark.
    bool isRateSinceMark(const QStringList &f, bool bySoftphone) const
    {
        return f.size() == 6 && f[0] == QLatin1String("RATE") &&
               isPhonePort(f[bySoftphone ? 1 : 2].toInt()) && f[5].toLongLong() >= m_markSecond;
    }
    QString read()
    {
        m_output += QString::fromUtf8(m_process.readAllStandardOutput());
        return m_output;
    }

    QProcess m_process;
    QString m_output;
    qint64 m_markSecond = 0;
    int m_low = 0;
    int m_high = 0;
};

QString eventDigits(const QList<WireEvent> &events)
{
    static const char digits[] = "0123456789*#ABCD";
    QString text;
    for (const WireEvent &e : events)
        text += e.event >= 0 && e.event < 16 ? QChar::fromLatin1(digits[e.event]) : QChar('?');
    return text;
}

class SoftphoneBedTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_FALSE(mediaBedDir().isEmpty()) << "ZARA_SIP_BED is not set; run through CTest";
    }

    // The softphone (tone 1000 Hz) and the agent (440 Hz) hear each other.
    void expectAudioBothWays(MediaAgent &agent, Softphone &phone)
    {
        EXPECT_TRUE(waitUntil(
            [&] {
                return agent.loudDuring(200) > 0 &&
                       std::abs(agent.media()->stats().lastFrequencyHz - 1000) < 30;
            },
            8000))
            << "the agent heard " << agent.media()->stats().lastFrequencyHz << " Hz at "
            << agent.media()->stats().lastLevelDb << " dBFS";
        // Only audio decoded from now on counts.
        const double before = phone.heard(0.5).totalSeconds;
        HeardAudio heard;
        EXPECT_TRUE(waitUntil(
            [&] {
                heard = phone.heard(0.5);
                return heard.totalSeconds > before + 0.6 && heard.levelDb > -30 &&
                       std::abs(heard.frequencyHz - 440) < 15;
            },
            8000))
            << "the softphone heard " << heard.frequencyHz << " Hz at " << heard.levelDb << " dBFS";
    }

    // Digits each way: the right ones, lasting on the wire what was asked (agent to softphone)
    // or what the agent measured (softphone to agent), in the agreed clock.
    void expectDigitsBothWays(MediaAgent &agent, Softphone &phone, RtpWatch &watch)
    {
        const int rate = agent.media()->format().eventRate;
        agent.call->sendDtmf(QStringLiteral("1#9"), 100, 500);
        ASSERT_TRUE(waitUntil([&] { return watch.events(false).size() == 3; }, 8000));
        const QList<WireEvent> sent = watch.events(false);
        EXPECT_EQ(eventDigits(sent), QStringLiteral("1#9"));
        for (const WireEvent &e : sent)
            EXPECT_NEAR(e.duration * 1000.0 / rate, 100, 30) << "at " << rate << " Hz";
        EXPECT_TRUE(waitUntil([&] { return phone.digitsReceived() == QStringLiteral("1#9"); }))
            << phone.digitsReceived().toStdString();

        ASSERT_TRUE(phone.command(QStringLiteral("sndcode"), QStringLiteral("4")));
        spin(600);
        ASSERT_TRUE(phone.command(QStringLiteral("sndcode"), QStringLiteral("7")));
        ASSERT_TRUE(waitUntil([&] { return agent.media()->stats().dtmf.size() == 2; }, 8000));
        ASSERT_TRUE(waitUntil([&] { return watch.events(true).size() == 2; }, 3000));
        spin(200);
        const QList<WireEvent> came = watch.events(true);
        const auto received = agent.media()->stats().dtmf;
        EXPECT_EQ(eventDigits(came), QStringLiteral("47"));
        for (int i = 0; i < received.size() && i < came.size(); ++i) {
            EXPECT_EQ(received[i].digit, eventDigits({came[i]}).front());
            EXPECT_NEAR(received[i].durationMs, came[i].duration * 1000.0 / rate, 30)
                << "at " << rate << " Hz";
        }
    }

    // The wire watcher, the softphone with `phoneOptions` and the agent alice, all started.
    void startBoth()
    {
        watch.emplace(phoneOptions);
        phone.emplace(phoneOptions);
        ASSERT_TRUE(phone->start()) << phone->error().toStdString();
        agent.emplace(QStringLiteral("alice"), 440);
        agent->start();
    }
    // The softphone calls alice, who answers.
    void softphoneCalls()
    {
        ASSERT_TRUE(phone->command(QStringLiteral("dial"), QStringLiteral("sip:alice@127.0.0.1")));
        ASSERT_TRUE(waitUntil([&] { return agent->call && agent->call->isEstablished(); }, 10000));
    }

    Softphone::Options phoneOptions;
    std::optional<RtpWatch> watch;
    std::optional<Softphone> phone;
    std::optional<MediaAgent> agent;
};

TEST_F(SoftphoneBedTest, softphoneCallsOnItsOwnOpusNumberAndBothEndsHearAndDial)
{
    ASSERT_NO_FATAL_FAILURE(startBoth());
    ASSERT_NO_FATAL_FAILURE(softphoneCalls());
    expectAudioBothWays(*agent, *phone);
    const WebRtcAudioFormat format = agent->media()->format();
    EXPECT_EQ(format.codec, QByteArray("OPUS"));
    EXPECT_NE(format.payload, 111) << "the softphone's own number, not the stack's default";
    EXPECT_EQ(watch->payloads(false), watch->payloads(true))
        << "both ends send with the numbers the softphone offered";
    EXPECT_TRUE(watch->payloads(false).contains(format.payload));
    EXPECT_EQ(format.eventRate, 8000);
    expectDigitsBothWays(*agent, *phone, *watch);

    // Hang-up from the softphone ends the agent's call within a second.
    ASSERT_TRUE(phone->command(QStringLiteral("hangup")));
    EXPECT_TRUE(waitUntil([&] { return agent->call->isFinished(); }, 1000));
}

TEST_F(SoftphoneBedTest, aG711OnlySoftphoneIsAnsweredAndSentPcmu)
{
    phoneOptions.codecs = {QStringLiteral("PCMU/8000/1")};
    ASSERT_NO_FATAL_FAILURE(startBoth());
    ASSERT_NO_FATAL_FAILURE(softphoneCalls());
    expectAudioBothWays(*agent, *phone);
    EXPECT_EQ(agent->media()->format().codec, QByteArray("PCMU"));
    EXPECT_TRUE(watch->payloads(false).contains(0)) << "PCMU goes out to the softphone";

    // Hang-up from the agent ends the softphone's call within a second.
    agent->call->hangup();
    EXPECT_TRUE(phone->waitForEvent(QStringLiteral("CALL_CLOSED"), 1000).has_value());
}

TEST_F(SoftphoneBedTest, agentCallsTheSoftphoneHoldsAndResumes)
{
    ASSERT_NO_FATAL_FAILURE(startBoth());
    auto call = agent->agent.call(QStringLiteral("carol"));
    ASSERT_TRUE(waitUntil([&] { return call->isEstablished(); }, 10000));
    expectAudioBothWays(*agent, *phone);
    expectDigitsBothWays(*agent, *phone, *watch);

    // On hold neither side hears the other; after resume both do again. baresip 1.0.0 stops
    // recording what it decodes after a re-INVITE, so from here on the wire tells what reaches
    // it: a tone's packets at the packet rate.
    await(call->hold());
    EXPECT_EQ(call->state(), CallSipState::hold);
    spin(1000);
    watch->mark();
    EXPECT_EQ(agent->loudDuring(2200), 0);
    EXPECT_LE(watch->mostPackets(false), 2) << "the softphone still gets audio";
    await(call->unhold());
    EXPECT_EQ(call->state(), CallSipState::unHold);
    watch->mark();
    EXPECT_TRUE(waitUntil([&] { return agent->loudDuring(200) > 0; }, 5000));
    EXPECT_NEAR(agent->media()->stats().lastFrequencyHz, 1000, 30);
    EXPECT_TRUE(waitUntil([&] { return watch->carried(false, 40, 60); }, 5000))
        << "no tone goes to the softphone after resume";

    call->hangup();
    EXPECT_TRUE(phone->waitForEvent(QStringLiteral("CALL_CLOSED"), 1000).has_value());
}

// A far end that answers the resume with a refused stream (m=audio 0): the call stays held and
// the resume fails.
TEST_F(SoftphoneBedTest, aResumeAnsweredWithARefusedStreamLeavesTheCallHeld)
{
    QProcess sipp;
    ASSERT_TRUE(startSippServer(sipp, QStringLiteral("uas-resume-refused.xml")));
    MediaAgent agent(QStringLiteral("alice"), 440);
    agent.start();
    auto call = agent.agent.call(QStringLiteral("9002"));
    ASSERT_TRUE(waitUntil([&] { return call->isEstablished(); }, 10000))
        << sipp.readAll().constData();
    await(call->hold());
    ASSERT_TRUE(call->isOnLocalHold());
    EXPECT_THROW(await(call->unhold()), SipError);
    EXPECT_TRUE(call->isOnLocalHold());
    EXPECT_EQ(call->state(), CallSipState::hold);
    call->hangup();
    EXPECT_TRUE(waitUntil([&] { return sipp.state() == QProcess::NotRunning; }, 10000));
    EXPECT_EQ(sipp.exitCode(), 0) << sipp.readAll().constData();
}

} // namespace
