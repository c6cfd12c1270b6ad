#pragma once

#include "platform/guarded_zone.h"
#include "platform/sip/sip_ua_call.h"
#include "platform/sip/sip_user_agent.h"
#include "platform/sip/sip_user_agent_listener.h"
#include "platform/webrtc/webrtc_media_session.h"
#include "support/async.h"

#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSslCertificate>
#include <QTemporaryDir>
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

// A sound server of this test alone: PulseAudio with a speaker that plays to nothing and a
// microphone that hears a steady tone, both paced by the server's clock in small blocks, as real
// devices are. The microphone is the monitor of a second silent speaker that the tone plays on.
// Agents with the system's devices in this process use it while it runs.
struct SoundServer
{
    explicit SoundServer(double micHz = 440)
    {
        const QString socket = dir.path() + QStringLiteral("/native");
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), dir.path());
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir.path());
        env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
        process.setProcessEnvironment(env);
        process.setProcessChannelMode(QProcess::MergedChannels);
        const auto load = [](const QString &module) { return QStringList{"-L", module}; };
        process.start(QStringLiteral("pulseaudio"),
                      QStringList{QStringLiteral("-n"), QStringLiteral("--daemonize=no"),
                                  QStringLiteral("--exit-idle-time=-1"),
                                  QStringLiteral("--use-pid-file=no")} +
                          load(QStringLiteral("module-native-protocol-unix auth-anonymous=1 "
                                              "socket=") +
                               socket) +
                          load(QStringLiteral("module-null-sink sink_name=speaker")) +
                          load(QStringLiteral("module-null-sink sink_name=line")) +
                          load(QStringLiteral("module-sine sink=line frequency=%1").arg(micHz)));
        if (!process.waitForStarted(5000) ||
            !waitUntil([&] { return QFileInfo::exists(socket); }, 5000))
            return;
        qputenv("PULSE_SERVER", ("unix:" + socket).toUtf8());
        qputenv("PULSE_SINK", "speaker");
        qputenv("PULSE_SOURCE", "line.monitor");
        running = true;
    }
    ~SoundServer()
    {
        qunsetenv("PULSE_SERVER");
        qunsetenv("PULSE_SINK");
        qunsetenv("PULSE_SOURCE");
        process.terminate();
        if (!process.waitForFinished(5000))
            process.kill();
    }

    QTemporaryDir dir;
    QProcess process;
    bool running = false;
};

// One of our agents with real media; it remembers the media sessions it made.
struct MediaAgent : SipUserAgentListener
{
    MediaAgent(const QString &user, double toneHz,
               WebRtcMediaSettings::Devices devices = WebRtcMediaSettings::Devices::test)
        : agent(
              [this, toneHz, devices]() -> std::unique_ptr<SipMediaSession> {
                  WebRtcMediaSettings media;
                  media.devices = devices;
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
