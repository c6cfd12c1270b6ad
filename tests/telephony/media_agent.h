#pragma once

#include "platform/guarded_zone.h"
#include "platform/sip/sip_ua_call.h"
#include "platform/sip/sip_user_agent.h"
#include "platform/sip/sip_user_agent_listener.h"
#include "platform/webrtc/webrtc_media_session.h"
#include "support/async.h"

#include <QPointer>
#include <QProcess>
#include <QSslCertificate>
#include <gtest/gtest.h>

namespace zara::test {

inline QString mediaBedDir()
{
    return qEnvironmentVariable("ZARA_SIP_BED");
}

inline QString mediaBedSource(const QString &path)
{
    return qEnvironmentVariable("ZARA_SOURCE_DIR") + QStringLiteral("/tests/telephony/") + path;
}

// sipp answering one call on 127.0.0.1:5070 with a scenario of tests/telephony/scenarios;
// false when it did not start.
inline bool startSippServer(QProcess &sipp, const QString &scenario)
{
    sipp.setProcessChannelMode(QProcess::MergedChannels);
    sipp.start(QStringLiteral("sipp"),
               {QStringLiteral("-sf"), mediaBedSource(QStringLiteral("scenarios/") + scenario),
                QStringLiteral("-i"), QStringLiteral("127.0.0.1"), QStringLiteral("-p"),
                QStringLiteral("5070"), QStringLiteral("-m"), QStringLiteral("1"),
                QStringLiteral("-nostdin"), QStringLiteral("-bind_local"),
                QStringLiteral("-timeout"), QStringLiteral("20s")});
    if (!sipp.waitForStarted(5000))
        return false;
    spin(300); // until it listens
    return true;
}

// One of our agents with real media; it remembers the media sessions it made.
struct MediaAgent : SipUserAgentListener
{
    MediaAgent(const QString &user, double toneHz)
        : agent(
              [this, toneHz]() -> std::unique_ptr<SipMediaSession> {
                  WebRtcMediaSettings media;
                  media.devices = WebRtcMediaSettings::Devices::test;
                  media.testToneHz = toneHz;
                  media.iceAddresses = {QStringLiteral("127.0.0.1")};
                  auto session = std::make_unique<WebRtcMediaSession>(media);
                  sessions.append(session.get());
                  return session;
              },
              {})
    {
        settings.webSocketUrl = QUrl(QStringLiteral("wss://127.0.0.1:8443"));
        settings.sipUri = QStringLiteral("sip:%1@127.0.0.1").arg(user);
        settings.authorizationUser = user;
        settings.password = user + QStringLiteral("pw");
        settings.extraAuthorities =
            QSslCertificate::fromPath(mediaBedDir() + QStringLiteral("/ca.pem"));
        agent.addListener(this);
    }
    ~MediaAgent() override { await(agent.stop()); }

    void callStateChanged(const std::shared_ptr<SipUaCall> &c, CallSipState state) override
    {
        call = c;
        if (answerIncoming && state == CallSipState::initiation &&
            c->direction() == SipUaCall::Direction::incoming)
            spawn([c]() { return c->answer(); });
    }

    void start()
    {
        await(agent.start(settings));
        ASSERT_TRUE(waitUntil([&] { return agent.isRegistered(); }, 5000));
    }

    // The newest media session.
    WebRtcMediaSession *media() const
    {
        return sessions.isEmpty() ? nullptr : sessions.last().data();
    }
    int loud() const { return media() ? media()->stats().loudBuffers : 0; }
    // Loud inbound measurements during the next `ms`.
    int loudDuring(int ms) const
    {
        const int before = loud();
        spin(ms);
        return loud() - before;
    }

    SipUserAgentSettings settings;
    SipUserAgent agent;
    QList<QPointer<WebRtcMediaSession>> sessions;
    std::shared_ptr<SipUaCall> call;
    bool answerIncoming = true;
};

} // namespace zara::test
