/*
 * Edits SDP as a list of lines: an edit splits the text, finds the lines it is after, mostly in
 * the first audio section, changes them and joins the list with CRLF. Nothing is kept between
 * calls, so a result depends on the arguments alone. The edits that look for an audio section
 * return the text as it came when there is none. For an answer, the format worked out from the
 * offer can be written into a local description, and both steps read payload numbers from the m=
 * line first. Inserting or removing a line shifts the section's indexes, so code that does so must
 * adjust them or look the section up again.
 */
#include "platform/webrtc/webrtc_sdp.h"

#include <QList>
#include <algorithm>
#include <optional>

namespace zara {

namespace {

// Takes LF and CRLF input alike. Trailing empty lines are dropped, so a line inserted at the end
// of the last section follows its attributes and not a blank line; empty lines in the middle stay.
QList<QByteArray> webrtcSdpLines(const QByteArray &sdp)
{
    QList<QByteArray> lines;
    for (QByteArray line : sdp.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        lines.append(line);
    }
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// The last line gets its CRLF too, so "v=0" comes out as "v=0\r\n"; an empty list gives empty
// text.
QByteArray webrtcSdpJoin(const QList<QByteArray> &lines)
{
    QByteArray out;
    for (const QByteArray &line : lines)
        out += line + "\r\n";
    return out;
}

// Index range [first, end) of the first audio media section; first is the m= line.
std::optional<std::pair<int, int>> webrtcSdpAudioSection(const QList<QByteArray> &lines)
{
    for (int i = 0; i < lines.size(); ++i) {
        if (!lines[i].startsWith("m=audio"))
            continue;
        // The section runs to the next m= line of whatever kind, or to the end of the text.
        // Session-level lines before it are outside the range.
        int end = i + 1;
        while (end < lines.size() && !lines[end].startsWith("m="))
            ++end;
        return std::make_pair(i, end);
    }
    return std::nullopt;
}

// One rtpmap entry in the form it is written back: with empty parameters the line ends after the
// rate.
struct WebrtcSdpCodec
{
    int payload = 0;
    int rate = 48000;
    QByteArray parameters; // channels, for Opus
};

// The payload of `codec` in the first audio section, preferring 48 kHz.
std::optional<WebrtcSdpCodec> webrtcSdpCodecOf(const QByteArray &sdp, const QByteArray &codec)
{
    const QList<QByteArray> lines = webrtcSdpLines(sdp);
    const auto section = webrtcSdpAudioSection(lines);
    if (!section)
        return std::nullopt;
    std::optional<WebrtcSdpCodec> found;
    for (int i = section->first; i < section->second; ++i) {
        const QByteArray &line = lines[i];
        if (!line.startsWith("a=rtpmap:"))
            continue;
        const int space = line.indexOf(' ');
        if (space < 0)
            continue;
        const QList<QByteArray> name = line.mid(space + 1).split('/');
        // Only the line's name is folded to lower case, so `codec` must be passed in lower case.
        if (name.size() < 2 || name[0].toLower() != codec)
            continue;
        bool ok = false;
        // The 9 is the length of "a=rtpmap:"; the number runs from there to the space.
        const int payload = line.mid(9, space - 9).toInt(&ok);
        const int rate = name[1].toInt();
        if (!ok)
            continue;
        // The channel count is copied into the answer, so it has to be a number.
        const QByteArray channels = name.size() > 2 ? name[2].trimmed() : QByteArray();
        if (name.size() > 2 &&
            (channels.isEmpty() || !std::all_of(channels.begin(), channels.end(),
                                                [](char c) { return c >= '0' && c <= '9'; })))
            continue;
        // The first match stands until one at 48000 Hz replaces it: telephone-event as 97 at 8000
        // and then 98 at 48000 gives 98, while 8000 and then 16000 keeps the 8000 entry.
        if (!found || rate == 48000)
            found = WebrtcSdpCodec{payload, rate, channels};
    }
    return found;
}

} // namespace

namespace {

// Makes the audio section list `codec` and carry its rtpmap (and fmtp when given).
void webrtcSdpEnsureCodec(QList<QByteArray> &lines, const WebrtcSdpCodec &codec,
                          const QByteArray &name, const QByteArray &fmtp, bool first)
{
    // Looked up afresh on each call, because an earlier call may have inserted lines.
    const auto section = webrtcSdpAudioSection(lines);
    if (!section)
        return;
    const QByteArray pt = QByteArray::number(codec.payload);
    // m=<media> <port> <proto> <fmt>...: only the formats are edited, so a payload number that
    // equals the port leaves the port alone.
    QList<QByteArray> m = lines[section->first].split(' ');
    if (m.size() < 3)
        return;
    QList<QByteArray> formats = m.mid(3);
    // Format order states preference. With `first`, 111 turns "96 111" into "111 96", and a
    // repeated entry is removed on the way; otherwise the number goes last, and only if it is
    // absent.
    if (first) {
        formats.removeAll(pt);
        formats.prepend(pt);
    } else if (!formats.contains(pt)) {
        formats.append(pt);
    }
    lines[section->first] = (m.mid(0, 3) + formats).join(' ');
    bool hasRtpmap = false;
    bool hasFmtp = false;
    int lastRtpmap = -1;
    for (int i = section->first + 1; i < section->second; ++i) {
        if (lines[i].startsWith("a=rtpmap:")) {
            lastRtpmap = i;
            // The space after the number keeps payload 11 from matching a line for 111.
            hasRtpmap = hasRtpmap || lines[i].startsWith("a=rtpmap:" + pt + ' ');
        }
        hasFmtp = hasFmtp || lines[i].startsWith("a=fmtp:" + pt + ' ');
    }
    // New lines go after the last rtpmap, or at the section's end when there is none. The
    // increment on insertion puts a new fmtp directly below the new rtpmap.
    int at = lastRtpmap >= 0 ? lastRtpmap + 1 : section->second;
    if (!hasRtpmap) {
        QByteArray map = "a=rtpmap:" + pt + ' ' + name + '/' + QByteArray::number(codec.rate);
        if (!codec.parameters.isEmpty())
            map += '/' + codec.parameters;
        lines.insert(at++, map);
    }
    // An fmtp already present for this number is kept with its own parameters.
    if (!hasFmtp && !fmtp.isEmpty())
        lines.insert(at, "a=fmtp:" + pt + ' ' + fmtp);
}

} // namespace

QByteArray WebRtcSdp::withOpusAndEvents(const QByteArray &sdp, const QByteArray &reference)
{
    QList<QByteArray> lines = webrtcSdpLines(sdp);
    if (!webrtcSdpAudioSection(lines))
        return sdp;
    std::optional<WebrtcSdpCodec> opus = WebrtcSdpCodec{opusPayload, 48000, "2"};
    std::optional<WebrtcSdpCodec> events = WebrtcSdpCodec{telephoneEventPayload, 48000, {}};
    // Both defaults are overwritten, so a codec the reference lacks becomes empty and is skipped
    // below.
    if (!reference.isEmpty()) {
        opus = webrtcSdpCodecOf(reference, "opus");
        events = webrtcSdpCodecOf(reference, "telephone-event");
    }
    // Opus goes to the front and events to the back, other formats staying between them: "96"
    // becomes "111 96 101" without a reference.
    if (opus)
        webrtcSdpEnsureCodec(lines, *opus, "OPUS", {}, true);
    if (events)
        webrtcSdpEnsureCodec(lines, *events, "telephone-event", "0-15", false);
    return webrtcSdpJoin(lines);
}

namespace {

// The empty name and zero rate mean that nothing has described the payload number yet; such an
// entry matches no codec lookup.
struct WebrtcSdpMap
{
    QByteArray name; // lower case
    int rate = 0;
    int channels = 1;
};

// The payload formats of the first audio m-line in their order, with what each one names: its
// rtpmap, or the static assignment of RFC 3551 section 6 for PCMU and PCMA.
QList<std::pair<int, WebrtcSdpMap>> webrtcSdpFormats(const QList<QByteArray> &lines,
                                                     std::pair<int, int> section)
{
    QList<std::pair<int, WebrtcSdpMap>> formats;
    const QList<QByteArray> m = lines[section.first].split(' ');
    // Formats start at the fourth field, after "m=audio", the port and the protocol.
    for (int i = 3; i < m.size(); ++i) {
        bool ok = false;
        const int payload = m[i].trimmed().toInt(&ok);
        // RTP payload types have seven bits, so other numbers and non-numeric formats are passed
        // over.
        if (!ok || payload < 0 || payload > 127)
            continue;
        WebrtcSdpMap map;
        // Set before the rtpmap lines are read, so an explicit rtpmap for 0 or 8 overrides the
        // static meaning.
        if (payload == 0)
            map = {"pcmu", 8000, 1};
        else if (payload == 8)
            map = {"pcma", 8000, 1};
        formats.append({payload, map});
    }
    for (int i = section.first + 1; i < section.second; ++i) {
        const QByteArray &line = lines[i];
        const int space = line.indexOf(' ');
        if (!line.startsWith("a=rtpmap:") || space < 0)
            continue;
        bool ok = false;
        const int payload = line.mid(9, space - 9).toInt(&ok);
        const QList<QByteArray> name = line.mid(space + 1).trimmed().split('/');
        if (!ok || name.size() < 2)
            continue;
        // An rtpmap whose number is not in the m= line finds no entry here and has no effect.
        for (auto &[number, map] : formats) {
            if (number != payload)
                continue;
            map.name = name[0].toLower();
            map.rate = name[1].toInt();
            // A missing channel count means one: "PCMU/8000" gives 1, "opus/48000/2" gives 2.
            map.channels = name.size() > 2 ? name[2].toInt() : 1;
        }
    }
    return formats;
}

} // namespace

std::optional<WebRtcAudioFormat> WebRtcSdp::answerFormat(const QByteArray &offer)
{
    const QList<QByteArray> lines = webrtcSdpLines(offer);
    const auto section = webrtcSdpAudioSection(lines);
    // Port 0 marks a stream that is declined or switched off, so there is nothing to answer.
    if (!section || lines[section->first].split(' ').value(1) == "0")
        return std::nullopt;
    const auto formats = webrtcSdpFormats(lines, *section);
    // Name, rate and channels must all match. Among several matches the first in m= line order is
    // returned, and -1 stands for none, since 0 is PCMU's valid number.
    const auto find = [&](const QByteArray &name, int rate, int channels) {
        for (const auto &[payload, map] : formats) {
            if (map.name == name && map.rate == rate && map.channels == channels)
                return payload;
        }
        return -1;
    };
    WebRtcAudioFormat format;
    // The order of these tests decides, not the order of the offer: "0 8 111" with 111 mapped to
    // Opus still gives 111.
    if (const int opus = find("opus", 48000, 2); opus >= 0) {
        // Only the number is set; the other fields keep the format's defaults.
        format.payload = opus;
    } else if (const int pcmu = find("pcmu", 8000, 1); pcmu >= 0) {
        format = {"PCMU", pcmu, 8000, 1};
    } else if (const int pcma = find("pcma", 8000, 1); pcma >= 0) {
        format = {"PCMA", pcma, 8000, 1};
    } else {
        return std::nullopt;
    }
    // Events in the codec's own clock when offered so (RFC 4733 section 2.1), else the first.
    format.eventPayload = -1;
    for (const auto &[payload, map] : formats) {
        if (map.name != "telephone-event" || map.rate <= 0)
            continue;
        // The first event entry is taken, then replaced by one in the codec's rate. For Opus at
        // 48000, events 97 at 8000 followed by 98 at 48000 end as 98; for PCMU the same offer
        // keeps 97.
        if (format.eventPayload < 0 || map.rate == format.rate) {
            format.eventPayload = payload;
            format.eventRate = map.rate;
        }
    }
    return format;
}

QByteArray WebRtcSdp::withFormat(const QByteArray &sdp, const WebRtcAudioFormat &format)
{
    QList<QByteArray> lines = webrtcSdpLines(sdp);
    const auto section = webrtcSdpAudioSection(lines);
    if (!section)
        return sdp;
    QList<QByteArray> m = lines[section->first].split(' ');
    if (m.size() < 3)
        return sdp;
    // This list is both the new format list, codec first, and the filter for the attributes below.
    QList<QByteArray> kept = {QByteArray::number(format.payload)};
    if (format.hasEvents())
        kept.append(QByteArray::number(format.eventPayload));
    lines[section->first] = (m.mid(0, 3) + kept).join(' ');
    // Attributes of the formats that are no longer offered go with them.
    for (int i = section->second - 1; i > section->first; --i) {
        // The loop runs from the end backwards, so a removal does not move the lines still to be
        // visited.
        const QByteArray &line = lines[i];
        for (const char *prefix : {"a=rtpmap:", "a=fmtp:", "a=rtcp-fb:"}) {
            if (!line.startsWith(prefix))
                continue;
            const QByteArray rest = line.mid(qstrlen(prefix));
            const QByteArray number = rest.left(rest.indexOf(' '));
            if (!kept.contains(number))
                lines.removeAt(i);
            // Needed after a removal: `line` refers into the list, and index i no longer holds the
            // line that was tested.
            break;
        }
    }
    // Adds whatever rtpmap the stack left out. Opus is written with "/2", the other codecs without
    // a channel count.
    webrtcSdpEnsureCodec(lines, {format.payload, format.rate, format.codec == "OPUS" ? "2" : ""},
                         format.codec, {}, true);
    if (format.hasEvents())
        webrtcSdpEnsureCodec(lines, {format.eventPayload, format.eventRate, {}}, "telephone-event",
                             "0-15", false);
    return webrtcSdpJoin(lines);
}

QByteArray WebRtcSdp::withoutChannelHints(const QByteArray &sdp, int payload)
{
    QList<QByteArray> lines = webrtcSdpLines(sdp);
    const QByteArray prefix = "a=fmtp:" + QByteArray::number(payload) + ' ';
    // Goes through the whole text, not just the first audio section, and backwards because lines
    // may be removed.
    for (int i = lines.size() - 1; i >= 0; --i) {
        if (!lines[i].startsWith(prefix))
            continue;
        QList<QByteArray> kept;
        // "minptime=10;stereo=1;useinbandfec=1" becomes "minptime=10;useinbandfec=1".
        for (const QByteArray &parameter : lines[i].mid(prefix.size()).split(';')) {
            const QByteArray name = parameter.split('=').value(0).trimmed().toLower();
            if (name != "stereo" && name != "sprop-stereo" && !parameter.trimmed().isEmpty())
                kept.append(parameter.trimmed());
        }
        // With "stereo=1" as the sole parameter the line goes, rather than staying as an fmtp
        // without parameters.
        if (kept.isEmpty())
            lines.removeAt(i);
        else
            lines[i] = prefix + kept.join(';');
    }
    return webrtcSdpJoin(lines);
}

std::optional<std::pair<int, int>> WebRtcSdp::events(const QByteArray &sdp)
{
    const QList<QByteArray> lines = webrtcSdpLines(sdp);
    const auto section = webrtcSdpAudioSection(lines);
    if (!section)
        return std::nullopt;
    // The first event format in m= line order wins, whatever its rate; unlike the choice for an
    // answer, no codec clock is considered.
    for (const auto &[payload, map] : webrtcSdpFormats(lines, *section)) {
        if (map.name == "telephone-event" && map.rate > 0)
            return std::make_pair(payload, map.rate);
    }
    return std::nullopt;
}

QByteArray WebRtcSdp::withNarrowbandEvents(const QByteArray &sdp)
{
    QList<QByteArray> lines = webrtcSdpLines(sdp);
    if (!webrtcSdpAudioSection(lines))
        return sdp;
    // Appended, so event formats already listed stay ahead of it. A second call changes nothing,
    // as the number, rtpmap and fmtp are then found.
    webrtcSdpEnsureCodec(lines, {narrowbandEventPayload, 8000, {}}, "telephone-event", "0-15",
                         false);
    return webrtcSdpJoin(lines);
}

bool WebRtcSdp::isUsableOffer(const QByteArray &sdp)
{
    const QList<QByteArray> lines = webrtcSdpLines(sdp);
    return !lines.isEmpty() && lines.first().trimmed() == "v=0" &&
           webrtcSdpAudioSection(lines).has_value();
}

// Needs a description that already holds its candidates; without a matching one the text is
// returned unchanged.
QByteArray WebRtcSdp::withDefaultCandidate(const QByteArray &sdp)
{
    QList<QByteArray> lines = webrtcSdpLines(sdp);
    const auto section = webrtcSdpAudioSection(lines);
    if (!section)
        return sdp;
    QByteArray address;
    QByteArray port;
    for (int i = section->first; i < section->second && address.isEmpty(); ++i) {
        // a=candidate:<foundation> <component> <transport> <priority> <address> <port> typ <type>
        if (!lines[i].startsWith("a=candidate:"))
            continue;
        const QList<QByteArray> f = lines[i].split(' ');
        // Splitting at spaces leaves the foundation in f[0], so f[1] is the component, f[4] the
        // address and f[5] the port. TCP, reflexive and relayed candidates are passed over.
        if (f.size() < 8 || f[1] != "1" || f[2].toUpper() != "UDP" || f[6] != "typ" ||
            f[7] != "host")
            continue;
        address = f[4];
        port = f[5];
    }
    if (address.isEmpty())
        return sdp;
    // Only an IPv6 address contains a colon.
    const QByteArray family = address.contains(':') ? "IP6" : "IP4";
    QList<QByteArray> m = lines[section->first].split(' ');
    // A port other than the placeholder is left alone. The c= lines are checked separately, over
    // the whole text.
    if (m.size() >= 2 && m[1] == "9") {
        m[1] = port;
        lines[section->first] = m.join(' ');
    }
    for (QByteArray &line : lines) {
        if (line == "c=IN IP4 0.0.0.0")
            line = "c=IN " + family + ' ' + address;
    }
    return webrtcSdpJoin(lines);
}

QByteArray WebRtcSdp::withDirection(const QByteArray &sdp, SipMediaDirection direction)
{
    QList<QByteArray> lines = webrtcSdpLines(sdp);
    const auto section = webrtcSdpAudioSection(lines);
    if (!section)
        return sdp;
    const QByteArray attribute = "a=" + SipSdp::directionName(direction);
    // One direction line is left: the first one found is replaced, any further one dropped.
    bool replaced = false;
    // A copy of the section's end that shrinks with each removal, so the loop stays inside the
    // section and a later insert lands before the next m= line.
    int end = section->second;
    for (int i = section->first + 1; i < end;) {
        const QByteArray line = lines[i].trimmed();
        if (line != "a=sendrecv" && line != "a=sendonly" && line != "a=recvonly" &&
            line != "a=inactive") {
            ++i;
        } else if (replaced) {
            lines.removeAt(i);
            --end;
        } else {
            lines[i] = attribute;
            replaced = true;
            ++i;
        }
    }
    // A direction line at session level is not looked at, so the section gets its own.
    if (!replaced)
        lines.insert(end, attribute);
    for (QByteArray &line : lines) {
        // o=<username> <sess-id> <sess-version> <nettype> <addrtype> <address>
        if (!line.startsWith("o="))
            continue;
        QList<QByteArray> o = line.split(' ');
        // Only the third field changes: version 2 becomes 3. It is raised even when the direction
        // stays the same, so each pass through here counts as a new version.
        if (o.size() >= 3)
            o[2] = QByteArray::number(o[2].toULongLong() + 1);
        line = o.join(' ');
        break;
    }
    return webrtcSdpJoin(lines);
}

bool WebRtcSdp::sends(SipMediaDirection direction)
{
    return direction == SipMediaDirection::sendrecv || direction == SipMediaDirection::sendonly;
}

} // namespace zara
