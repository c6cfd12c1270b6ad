#pragma once

#include "platform/sip/sip_media_session.h"
#include "platform/webrtc/webrtc_audio_format.h"

#include <QByteArray>
#include <optional>

namespace zara {

// Edits of the SDP text that the WebRTC stack writes, before it goes out in SIP or back into
// the stack (platform layer). Each edit keeps line order and CRLF line ends.
struct WebRtcSdp
{
    static constexpr int opusPayload = 111;
    static constexpr int telephoneEventPayload = 101;
    // Telephone events in the 8000 Hz clock that most phones and trunks only take.
    static constexpr int narrowbandEventPayload = 110;

    // Makes the first audio m-line carry Opus and telephone-event, each with its payload type
    // in the format list and its rtpmap (and an fmtp for the digits): the stack may write only
    // one of them. `reference` is the far end's offer when answering one: its payload types
    // and rates are used, and a codec it did not offer is not added. Without a reference,
    // Opus 111 and telephone-event 101 at 48000 Hz are added.
    static QByteArray withOpusAndEvents(const QByteArray &sdp, const QByteArray &reference = {});
    // Adds telephone events at 8000 Hz on `narrowbandEventPayload` to an offer of our own, so a
    // far end without wideband events still agrees to digits.
    static QByteArray withNarrowbandEvents(const QByteArray &sdp);
    // The format to answer `offer` with: Opus on whatever number it was offered, else PCMU,
    // else PCMA (a static payload type needs no rtpmap), with telephone events at the offered
    // rate when offered. Nothing when the offer holds no codec this end can send.
    static std::optional<WebRtcAudioFormat> answerFormat(const QByteArray &offer);
    // Makes the first audio m-line carry exactly the format's codec and events (the stack may
    // write one of them, or its own numbers), each with its rtpmap.
    static QByteArray withFormat(const QByteArray &sdp, const WebRtcAudioFormat &format);
    // Drops the Opus channel hints ("stereo", "sprop-stereo", RFC 7587 section 7) of `payload`
    // from a far end's offer before the stack reads it: the stack matches them as fixed values
    // against its own mono encoder and would then only receive. The decoder plays either.
    static QByteArray withoutChannelHints(const QByteArray &sdp, int payload);
    // The telephone-event payload and rate the first audio stream names, if any.
    static std::optional<std::pair<int, int>> events(const QByteArray &sdp);
    // Whether a far end's description can be handed to the stack at all: SDP version 0 with an
    // audio stream.
    static bool isUsableOffer(const QByteArray &sdp);
    // Writes the first UDP host candidate of component 1 into the m= port and the c= address
    // in place of the stack's placeholders "9" and "0.0.0.0" (RFC 8839 section 4.2.1.2).
    static QByteArray withDefaultCandidate(const QByteArray &sdp);
    // Replaces the first audio stream's direction attribute (adding one when it has none) and
    // raises the o= version, as a re-offer or re-answer needs (RFC 3264 section 8).
    static QByteArray withDirection(const QByteArray &sdp, SipMediaDirection direction);
    // Whether the first audio stream lets the side that wrote `sdp` send.
    static bool sends(SipMediaDirection direction);
};

} // namespace zara
