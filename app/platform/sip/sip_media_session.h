#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>
#include <qcoro/qcorotask.h>

namespace zara {

// Direction of a media stream as SDP writes it (RFC 3264 section 5.1).
enum class SipMediaDirection { sendrecv, sendonly, recvonly, inactive };

// The media half of one call, as the user agent needs it: it makes SDP offers and answers,
// takes the far end's description, plays DTMF as RFC 4733 telephone events, mutes the
// microphone. The WebRTC implementation lives with the media stack; tests use a fake.
class SipMediaSession
{
public:
    virtual ~SipMediaSession() = default;

    // Both answer SDP text; they throw when no description can be made.
    virtual QCoro::Task<QByteArray> createOffer(SipMediaDirection direction) = 0;
    virtual QCoro::Task<QByteArray> createAnswer(QByteArray remoteOffer,
                                                 SipMediaDirection direction) = 0;
    // Applies the far end's answer; throws when it cannot be used.
    virtual QCoro::Task<> setRemoteDescription(QByteArray remoteAnswer) = 0;
    virtual void sendDtmf(const QString &tones, int durationMs, int gapMs) = 0;
    virtual void setMuted(bool muted) = 0;
    virtual void close() = 0;
};

using SipMediaSessionFactory = std::function<std::unique_ptr<SipMediaSession>()>;

// SDP helpers the agent needs for hold (RFC 3264 section 8.4).
struct SipSdp
{
    // The direction of the first audio stream (session-level attribute as fallback).
    static SipMediaDirection direction(const QByteArray &sdp);
    static QByteArray directionName(SipMediaDirection direction);
    // What we may answer to an offer of `offered` when we want `wanted`.
    static SipMediaDirection answerDirection(SipMediaDirection offered, SipMediaDirection wanted);
    // Whether the first audio stream is missing, refused (port 0) or inactive: no audio flows
    // either way (RFC 3264 sections 6 and 8.2).
    static bool isAudioRejected(const QByteArray &sdp);
    // The first audio m-line after "m=" and its rtpmaps, for log lines.
    static QByteArray describeAudio(const QByteArray &sdp);
};

} // namespace zara
