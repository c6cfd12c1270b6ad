/*
 * Provides a SIP agent that logs in to a server on this machine and times its audio. Every media
 * session the agent asks for resets firstAudioAt, and that session's first decoded audio stamps it
 * from clock. The constructor only fills settings and registers the listener; it does not connect.
 */
#pragma once

// An agent of ours with real media for the telephony benchmarks.
#include "platform/guarded_zone.h"
#include "platform/sip/sip_ua_call.h"
#include "platform/sip/sip_user_agent.h"
#include "platform/sip/sip_user_agent_listener.h"
#include "platform/webrtc/webrtc_media_session.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QSslCertificate>

namespace zara::bench {

// An agent with real media that answers every incoming call and notes when its newest media
// session decoded its first audio.
struct BenchAgent : SipUserAgentListener
{
    BenchAgent(const QString &user, const QString &bed, double toneHz)
        : agent(
              [this, toneHz]() -> std::unique_ptr<SipMediaSession> {
                  WebRtcMediaSettings media;
                  media.devices = WebRtcMediaSettings::Devices::test;
                  media.testToneHz = toneHz;
                  media.iceAddresses = {QStringLiteral("127.0.0.1")};
                  auto session = std::make_unique<WebRtcMediaSession>(media);
                  // The session belongs to the caller once returned; the QPointer turns null when
                  // it is destroyed.
                  newest = session.get();
                  // Clears the previous session's time, so that -1 means no audio yet from the
                  // newest one.
                  firstAudioAt = -1;
                  QObject::connect(session.get(), &WebRtcMediaSession::firstAudioDecoded,
                                   [this] { firstAudioAt = clock->nsecsElapsed(); });
                  return session;
              },
              {})
    {
        settings.webSocketUrl = QUrl(QStringLiteral("wss://127.0.0.1:8443"));
        settings.sipUri = QStringLiteral("sip:%1@127.0.0.1").arg(user);
        settings.authorizationUser = user;
        settings.password = user + QStringLiteral("pw");
        settings.extraAuthorities = QSslCertificate::fromPath(bed + QStringLiteral("/ca.pem"));
        agent.addListener(this);
    }

    void callStateChanged(const std::shared_ptr<SipUaCall> &c, CallSipState state) override
    {
        last = c;
        // The lambda copies the shared pointer, because c is only a reference to the caller's.
        if (state == CallSipState::initiation && c->direction() == SipUaCall::Direction::incoming)
            spawn([c]() { return c->answer(); });
    }

    SipUserAgentSettings settings;
    SipUserAgent agent;
    QPointer<WebRtcMediaSession> newest;
    std::shared_ptr<SipUaCall> last;
    // Not owned. It must be set and started before audio can arrive, as the handler uses it
    // without a null check.
    QElapsedTimer *clock = nullptr;
    qint64 firstAudioAt = -1;
};

} // namespace zara::bench
