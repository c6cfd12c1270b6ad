// The SDP edits on any text: the Opus and telephone-event edit changes only the format fields of
// the first audio m-line (its media, port and protocol stay), with or without a far end's offer
// as reference; the direction edit leaves exactly one direction attribute, the one asked for,
// in the first audio section; the default-candidate edit keeps the m-line's media.
//
// Input: one byte choosing the direction, then the SDP, then optionally a NUL and the reference.
#include "fuzz_check.h"
#include "platform/webrtc/webrtc_sdp.h"

#include <QByteArray>
#include <QList>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace {

using zara::SipMediaDirection;
using zara::SipSdp;
using zara::WebRtcSdp;

// The lines as the edits read them: split at LF, one CR before it dropped.
QList<QByteArray> sdpLines(const QByteArray &sdp)
{
    QList<QByteArray> lines;
    for (QByteArray line : sdp.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        lines.append(line);
    }
    return lines;
}

// [first, end) of the first audio section.
std::optional<std::pair<qsizetype, qsizetype>> audioSection(const QList<QByteArray> &lines)
{
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (!lines[i].startsWith("m=audio"))
            continue;
        qsizetype end = i + 1;
        while (end < lines.size() && !lines[end].startsWith("m="))
            ++end;
        return std::make_pair(i, end);
    }
    return std::nullopt;
}

// Media, port and protocol of the first audio m-line; none without one.
std::optional<QList<QByteArray>> mediaFields(const QByteArray &sdp)
{
    const QList<QByteArray> lines = sdpLines(sdp);
    const auto section = audioSection(lines);
    if (!section)
        return std::nullopt;
    return lines[section->first].split(' ').mid(0, 3);
}

bool isDirection(const QByteArray &line)
{
    const QByteArray trimmed = line.trimmed();
    return trimmed == "a=sendrecv" || trimmed == "a=sendonly" || trimmed == "a=recvonly" ||
           trimmed == "a=inactive";
}

void checkFormatsOnly(const QByteArray &before, const QByteArray &after, const char *what)
{
    const auto fields = mediaFields(before);
    if (!fields)
        return;
    FUZZ_CHECK(mediaFields(after) == fields, what);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const auto direction = SipMediaDirection(data[0] % 4);
    const QByteArray rest(reinterpret_cast<const char *>(data) + 1, qsizetype(size - 1));
    const qsizetype split = rest.indexOf('\0');
    const QByteArray sdp = split < 0 ? rest : rest.left(split);
    const QByteArray reference = split < 0 ? QByteArray() : rest.mid(split + 1);

    checkFormatsOnly(sdp, WebRtcSdp::withOpusAndEvents(sdp),
                     "the codec edit changed more than the formats");
    checkFormatsOnly(sdp, WebRtcSdp::withOpusAndEvents(sdp, reference),
                     "the codec edit with a reference changed more than the formats");
    (void)WebRtcSdp::isUsableOffer(sdp);
    (void)WebRtcSdp::isUsableOffer(reference);

    const QByteArray candidate = WebRtcSdp::withDefaultCandidate(sdp);
    const auto fields = mediaFields(sdp);
    if (fields) {
        const auto edited = mediaFields(candidate);
        FUZZ_CHECK(edited && edited->value(0) == fields->value(0),
                   "the candidate edit lost the audio m-line");
    }

    const QByteArray directed = WebRtcSdp::withDirection(sdp, direction);
    const QList<QByteArray> lines = sdpLines(directed);
    if (const auto section = audioSection(lines)) {
        int count = 0;
        for (qsizetype i = section->first + 1; i < section->second; ++i) {
            if (!isDirection(lines[i]))
                continue;
            ++count;
            FUZZ_CHECK(lines[i] == "a=" + SipSdp::directionName(direction),
                       "the direction edit left another direction");
        }
        FUZZ_CHECK(count == 1, "the direction edit left no or several direction lines");
    }
    return 0;
}
