#pragma once

#include "platform/sip/sip_media_session.h"
#include "platform/webrtc/webrtc_audio_format.h"
#include "platform/webrtc/webrtc_media_settings.h"

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QTimer>
#include <map>
#include <memory>
#include <optional>

namespace zara {

class WebRtcPipeline;
class WebRtcStepWaiter;
struct WebRtcGate;

// One RFC 4733 event that reached this end.
struct WebRtcDtmfEvent
{
    QChar digit;
    int durationMs = 0;   // from the event's own duration field
    qint64 startMs = 0;   // from the RTP timestamp, relative to the first event of the session
    qint64 arrivedMs = 0; // session clock when its first packet arrived
};

// What a session saw, for diagnostics, tests and benchmarks. Times are milliseconds since the
// session started its first offer or answer; -1 until it happened.
struct WebRtcMediaStats
{
    qint64 gatheringMs = -1;  // candidate gathering complete (or given up)
    qint64 connectedMs = -1;  // ICE and DTLS up
    qint64 firstAudioMs = -1; // first decoded inbound audio buffer
    int decodedBuffers = 0;
    int loudBuffers = 0; // inbound level measurements above the energy threshold
    double lastLevelDb = -200;
    double lastFrequencyHz = 0; // of the inbound audio
    QList<WebRtcDtmfEvent> dtmf;
};

// The media half of a WebRTC call on GStreamer's webrtcbin (platform layer): audio only,
// DTLS-SRTP, rtcp-mux, max-bundle, no trickle (offers and answers wait for gathering). It offers
// Opus with RFC 4733 telephone events; it answers with the offer's own payload numbers and
// rates, in Opus or, when the far end offers none, in G.711 (PCMU, PCMA), and sends with them.
// Digits go out as telephone-event packets written here, in the agreed clock, and only when
// telephone events were agreed. Mute closes a valve before the encoder; hold changes the stream
// direction in a re-offer and the valve follows whether this end may send. Everything GStreamer
// reports from its own threads is queued to the thread that owns the session.
class WebRtcMediaSession final : public QObject, public SipMediaSession
{
    Q_OBJECT

public:
    explicit WebRtcMediaSession(WebRtcMediaSettings settings, QObject *parent = nullptr);
    ~WebRtcMediaSession() override;

    QCoro::Task<QByteArray> createOffer(SipMediaDirection direction) override;
    QCoro::Task<QByteArray> createAnswer(QByteArray remoteOffer,
                                         SipMediaDirection direction) override;
    QCoro::Task<> setRemoteDescription(QByteArray remoteAnswer) override;
    void sendDtmf(const QString &tones, int durationMs, int gapMs) override;
    void setMuted(bool muted) override;
    void close() override;

    const WebRtcMediaStats &stats() const { return m_stats; }
    bool isSending() const;
    bool isClosed() const { return m_closed; }
    // What the call sends and receives once negotiated.
    const WebRtcAudioFormat &format() const { return m_format; }

    // A factory for the user agent.
    static SipMediaSessionFactory factory(WebRtcMediaSettings settings);
    // Pipelines of open sessions in this process.
    static int livePipelines();
    // Pipelines that GStreamer has not freed yet, sessions closed or not (a leak check).
    static int unreleasedPipelines();

Q_SIGNALS:
    void firstAudioDecoded();
    void dtmfReceived(const WebRtcDtmfEvent &event);
    void mediaError(const QString &message);
    // Internal: candidate gathering finished.
    void gatheringComplete();

private:
    friend struct WebRtcGate;
    void ensurePipeline(const WebRtcAudioFormat &format);
    QCoro::Task<QByteArray> negotiateLocal(std::optional<WebRtcAudioFormat> answering);
    // A step of the stack (a promise) that awaitStep can wait for.
    quint64 newStep();
    QCoro::Task<QByteArray> awaitStep(quint64 step);
    void onStepDone(quint64 step, const QByteArray &sdp, const QString &error);
    // Waits while the first offer's answer is still to be applied: a re-offer (hold) must not
    // start a second negotiation beside it.
    QCoro::Task<> awaitAnswerApplied();
    void answerApplied();
    QCoro::Task<> awaitGathering();
    void applyDirection(SipMediaDirection local);
    void updateValve();
    void playNextTone();
    void onGatheringState(int state);
    void onConnectionState(int state);
    void onLevel(double rmsDb);
    void onDecoded();
    void onCrossings(int crossings, int samples, int rate);
    void sendEventPacket(bool end);
    void onDtmfPacket(int event, bool end, int duration, quint32 timestamp, int clockRate);

    WebRtcMediaSettings m_settings;
    std::shared_ptr<WebRtcGate> m_gate;
    std::unique_ptr<WebRtcPipeline> m_pipeline;
    WebRtcMediaStats m_stats;
    WebRtcAudioFormat m_format;
    QElapsedTimer m_clock;
    QByteArray m_localSdp;
    bool m_negotiated = false;
    bool m_gathered = false;
    bool m_muted = false;
    bool m_maySend = true;
    bool m_closed = false;
    quint64 m_nextStep = 1;
    std::map<quint64, WebRtcStepWaiter *> m_steps;
    bool m_answerPending = false;
    QList<WebRtcStepWaiter *> m_answerWaiters;
    QString m_tones;
    int m_toneDurationMs = 100;
    int m_toneGapMs = 500;
    bool m_tonePlaying = false;
    QTimer m_toneTimer;
    // The digit going out: its event code, the RTP timestamp of its start, the time it lasted.
    int m_toneEvent = 0;
    quint32 m_toneTimestamp = 0;
    int m_toneElapsedMs = 0;
    // Inbound zero crossings and samples since the frequency was last worked out.
    qint64 m_crossings = 0;
    qint64 m_crossingSamples = 0;
    // Telephone events being received: the RTP timestamp of the one in progress and of the
    // session's first.
    qint64 m_dtmfTimestamp = -1;
    qint64 m_dtmfFirstTimestamp = -1;
    bool m_dtmfReported = false; // the current event's end was reported
    int m_dtmfClockRate = 48000;
};

} // namespace zara
