/*
 * Reads SDP text line by line to find which way audio flows, works out the direction to answer
 * with, and tells whether audio was refused. The functions keep no state and look at the first
 * audio stream. direction() scans the text itself, while isAudioRejected() and describeAudio()
 * share a helper that cuts out that stream's lines. Lines are trimmed before they are compared, so
 * LF and CRLF endings both work.
 */
#include "platform/sip/sip_media_session.h"

#include <QList>

namespace zara {

SipMediaDirection SipSdp::direction(const QByteArray &sdp)
{
    // An attribute before the first m= line is the session default, and one in the audio section
    // overrides it. With a=sendonly at session level and a=recvonly under m=audio the result is
    // recvonly; with neither it is sendrecv.
    std::optional<SipMediaDirection> session;
    std::optional<SipMediaDirection> media;
    bool inAudio = false;
    bool seenMedia = false;
    for (QByteArray line : sdp.split('\n')) {
        line = line.trimmed();
        if (line.startsWith("m=")) {
            if (seenMedia && inAudio)
                break; // only the first audio stream counts
            seenMedia = true;
            inAudio = line.startsWith("m=audio");
            continue;
        }
        std::optional<SipMediaDirection> found;
        if (line == "a=sendrecv")
            found = SipMediaDirection::sendrecv;
        else if (line == "a=sendonly")
            found = SipMediaDirection::sendonly;
        else if (line == "a=recvonly")
            found = SipMediaDirection::recvonly;
        else if (line == "a=inactive")
            found = SipMediaDirection::inactive;
        if (!found)
            continue;
        if (!seenMedia)
            session = found;
        else if (inAudio && !media)
            media = found;
    }
    return media.value_or(session.value_or(SipMediaDirection::sendrecv));
}

QByteArray SipSdp::directionName(SipMediaDirection direction)
{
    switch (direction) {
    case SipMediaDirection::sendrecv:
        return "sendrecv";
    case SipMediaDirection::sendonly:
        return "sendonly";
    case SipMediaDirection::recvonly:
        return "recvonly";
    case SipMediaDirection::inactive:
        return "inactive";
    }
    return "sendrecv";
}

SipMediaDirection SipSdp::answerDirection(SipMediaDirection offered, SipMediaDirection wanted)
{
    // We may send only if they receive, and receive only if they send. Offered sendonly and wanted
    // sendrecv: theyReceive is false, so weSend is false, weReceive is true and the answer is
    // recvonly.
    const bool theySend =
        offered == SipMediaDirection::sendrecv || offered == SipMediaDirection::sendonly;
    const bool theyReceive =
        offered == SipMediaDirection::sendrecv || offered == SipMediaDirection::recvonly;
    const bool weSend = theyReceive && (wanted == SipMediaDirection::sendrecv ||
                                        wanted == SipMediaDirection::sendonly);
    const bool weReceive = theySend && (wanted == SipMediaDirection::sendrecv ||
                                        wanted == SipMediaDirection::recvonly);
    if (weSend && weReceive)
        return SipMediaDirection::sendrecv;
    if (weSend)
        return SipMediaDirection::sendonly;
    if (weReceive)
        return SipMediaDirection::recvonly;
    return SipMediaDirection::inactive;
}

namespace {

// The first audio section's lines, trimmed; empty when there is none.
QList<QByteArray> sipSdpAudioLines(const QByteArray &sdp)
{
    // An empty section also means that no audio m-line was met yet: lines before it are dropped,
    // and the next m-line of whatever kind ends the scan.
    QList<QByteArray> section;
    for (QByteArray line : sdp.split('\n')) {
        line = line.trimmed();
        if (line.startsWith("m=")) {
            if (!section.isEmpty())
                break;
            if (line.startsWith("m=audio"))
                section.append(line);
        } else if (!section.isEmpty()) {
            section.append(line);
        }
    }
    return section;
}

} // namespace

bool SipSdp::isAudioRejected(const QByteArray &sdp)
{
    const QList<QByteArray> section = sipSdpAudioLines(sdp);
    if (section.isEmpty())
        return true;
    // In "m=audio 0 RTP/AVP 0" the port is at index 1. A line without a port counts as rejected
    // too.
    const QList<QByteArray> m = section.first().split(' ');
    return m.size() < 2 || m[1] == "0" || direction(sdp) == SipMediaDirection::inactive;
}

QByteArray SipSdp::describeAudio(const QByteArray &sdp)
{
    const QList<QByteArray> section = sipSdpAudioLines(sdp);
    if (section.isEmpty())
        return "no audio stream";
    // Gives for example "audio 9 RTP/AVP 0, 0 PCMU/8000".
    QByteArray text = section.first().mid(2);
    for (const QByteArray &line : section) {
        if (line.startsWith("a=rtpmap:"))
            text += ", " + line.mid(9);
    }
    return text;
}

} // namespace zara
