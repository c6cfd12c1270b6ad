/*
 * Stands in for real call media: the factory hands out sessions that open no device or socket and
 * write each call into one shared log. The test keeps its own pointer to that log, so it can read
 * the counts and descriptions after the sessions are destroyed, and can set the refusal flag while
 * they live.
 */
#pragma once

#include "platform/sip/sip_error.h"
#include "platform/sip/sip_media_session.h"

#include <QList>
#include <QStringList>
#include <memory>

namespace zara::test {

// What the fake media sessions of one test did.
struct FakeMediaLog
{
    int sessions = 0;
    // Counts calls to close(), so closing one session twice adds two.
    int closed = 0;
    QList<QByteArray> remoteDescriptions;
    QStringList dtmf;
    QList<bool> muted;
    bool refuseDtmf = false; // as a session without agreed telephone events
};

// A media session that writes plain SDP with the asked direction and remembers what it got.
class FakeMediaSession final : public SipMediaSession
{
public:
    explicit FakeMediaSession(std::shared_ptr<FakeMediaLog> log)
        : m_log(std::move(log))
    {
        ++m_log->sessions;
    }
    static QByteArray sdp(SipMediaDirection direction)
    {
        return "v=0\r\no=- 1 1 IN IP4 127.0.0.1\r\ns=-\r\nc=IN IP4 127.0.0.1\r\nt=0 0\r\n"
               "m=audio 40010 RTP/AVP 0 101\r\na=rtpmap:0 PCMU/8000\r\n"
               "a=rtpmap:101 telephone-event/8000\r\na=" +
               SipSdp::directionName(direction) + "\r\n";
    }
    QCoro::Task<QByteArray> createOffer(SipMediaDirection direction) override
    {
        co_return sdp(direction);
    }
    // The offer is dropped without being parsed or logged; the answer depends on the direction
    // alone.
    QCoro::Task<QByteArray> createAnswer(QByteArray, SipMediaDirection direction) override
    {
        co_return sdp(direction);
    }
    QCoro::Task<> setRemoteDescription(QByteArray answer) override
    {
        m_log->remoteDescriptions.append(answer);
        co_return;
    }
    void sendDtmf(const QString &tones, int, int) override
    {
        // Checked on each call, so a test can flip it mid-session; refused tones never reach the
        // log.
        if (m_log->refuseDtmf)
            throw SipError("no telephone events agreed");
        m_log->dtmf.append(tones);
    }
    void setMuted(bool muted) override { m_log->muted.append(muted); }
    void close() override { ++m_log->closed; }

private:
    std::shared_ptr<FakeMediaLog> m_log;
};

inline SipMediaSessionFactory fakeMediaFactory(std::shared_ptr<FakeMediaLog> log)
{
    return [log] { return std::make_unique<FakeMediaSession>(log); };
}

} // namespace zara::test
