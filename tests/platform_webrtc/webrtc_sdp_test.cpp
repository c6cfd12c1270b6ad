// The SDP edits applied to what webrtcbin writes.
#include "platform/webrtc/webrtc_sdp.h"

#include <gtest/gtest.h>

using namespace zara;

namespace {

// Every line gets a CRLF, the last one too, so a check for a line plus "\r\n" also matches at the
// end, and a check across two lines pins their order.
QByteArray sdpOf(std::initializer_list<const char *> lines)
{
    QByteArray out;
    for (const char *line : lines)
        out += QByteArray(line) + "\r\n";
    return out;
}

const QByteArray stackOffer =
    sdpOf({"v=0", "o=- 42 0 IN IP4 0.0.0.0", "s=-", "t=0 0", "m=audio 9 UDP/TLS/RTP/SAVPF 101",
           "c=IN IP4 0.0.0.0", "a=sendrecv", "a=rtpmap:101 TELEPHONE-EVENT/48000",
           "a=candidate:1 1 TCP 1015 127.0.0.1 9 typ host tcptype active",
           "a=candidate:2 1 UDP 2015 127.0.0.1 48265 typ host",
           "a=candidate:3 1 UDP 2016 127.0.0.2 50000 typ host"});

TEST(WebRtcSdpTest, codecsAreCompletedFromTheFarEndsOffer)
{
    struct Case
    {
        const char *name;
        QByteArray sdp;
        QByteArray reference;
        // Checked with a CRLF appended, so an extra format at the end of the line fails the case.
        // The entries of present and absent are plain substrings that match anywhere in the text.
        QByteArray mLine;
        QList<QByteArray> present;
        QList<QByteArray> absent;
    };
    const QByteArray opusOnlyAnswer =
        sdpOf({"v=0", "m=audio 9 UDP/TLS/RTP/SAVPF 96", "a=rtpmap:96 OPUS/48000/2", "a=recvonly"});
    const QByteArray farOffer =
        sdpOf({"v=0", "m=audio 30000 UDP/TLS/RTP/SAVPF 96 110", "a=rtpmap:96 opus/48000/2",
               "a=rtpmap:110 telephone-event/8000"});
    // Payload 9 is also the port in opusOnlyAnswer, so an edit that looked for a bare 9 in the m=
    // line would take the port for a listed format. The port stays, the offered 9 goes in front of
    // the answer's own 96, and the events come last.
    const QByteArray farOfferOpusOnNine =
        sdpOf({"v=0", "m=audio 30000 UDP/TLS/RTP/SAVPF 9 110", "a=rtpmap:9 opus/48000/2",
               "a=rtpmap:110 telephone-event/8000"});
    const QByteArray farOfferWithoutEvents =
        sdpOf({"v=0", "m=audio 30000 UDP/TLS/RTP/SAVPF 96", "a=rtpmap:96 opus/48000/2"});
    // In the second row the answer lists 96 and the offer 96 and 110. Opus already has the offered
    // number, so only 110 is appended, at the offered 8000 Hz and with events 0-15. The offer has
    // no 101, so the answer must not name it either.
    const Case cases[] = {
        {"own offer gains Opus first",
         stackOffer,
         {},
         "m=audio 9 UDP/TLS/RTP/SAVPF 111 101",
         {"a=rtpmap:111 OPUS/48000/2", "a=rtpmap:101 TELEPHONE-EVENT/48000"},
         {"a=rtpmap:101 telephone-event"}},
        {"answer takes the offer's event payload and rate",
         opusOnlyAnswer,
         farOffer,
         "m=audio 9 UDP/TLS/RTP/SAVPF 96 110",
         {"a=rtpmap:110 telephone-event/8000", "a=fmtp:110 0-15"},
         {"a=rtpmap:101"}},
        {"an offered payload equal to the port leaves the port alone",
         opusOnlyAnswer,
         farOfferOpusOnNine,
         "m=audio 9 UDP/TLS/RTP/SAVPF 9 96 110",
         {"a=rtpmap:9 OPUS/48000/2", "a=rtpmap:110 telephone-event/8000"},
         {}},
        {"an answer without formats gains them after the protocol",
         sdpOf({"v=0", "m=audio 9 UDP/TLS/RTP/SAVPF", "a=recvonly"}),
         farOfferOpusOnNine,
         "m=audio 9 UDP/TLS/RTP/SAVPF 9 110",
         {"a=rtpmap:9 OPUS/48000/2"},
         {}},
        {"an offered Opus whose channel count is not a number is not taken",
         opusOnlyAnswer,
         sdpOf({"v=0", "m=audio 30000 UDP/TLS/RTP/SAVPF 97 110", "a=rtpmap:97 opus/48000/2;x=1",
                "a=rtpmap:110 telephone-event/8000"}),
         "m=audio 9 UDP/TLS/RTP/SAVPF 96 110",
         {"a=rtpmap:96 OPUS/48000/2", "a=rtpmap:110 telephone-event/8000"},
         {"a=rtpmap:97", "x=1"}},
        {"no events in the answer when none were offered",
         opusOnlyAnswer,
         farOfferWithoutEvents,
         "m=audio 9 UDP/TLS/RTP/SAVPF 96",
         {"a=rtpmap:96 OPUS/48000/2"},
         {"telephone-event"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray out = WebRtcSdp::withOpusAndEvents(c.sdp, c.reference);
        EXPECT_TRUE(out.contains(c.mLine + "\r\n")) << out.toStdString();
        for (const QByteArray &line : c.present)
            EXPECT_TRUE(out.contains(line)) << line.toStdString();
        for (const QByteArray &line : c.absent)
            EXPECT_FALSE(out.contains(line)) << line.toStdString();
    }
}

// What a far end offers decides what goes out: its numbers, its rates, Opus before G.711.
TEST(WebRtcSdpTest, theAnswerFormatTakesTheOfferedNumbersAndRates)
{
    struct Case
    {
        const char *name;
        QByteArray offer;
        std::optional<WebRtcAudioFormat> expected;
    };
    const auto format = [](QByteArray codec, int payload, int rate, int channels, int events,
                           int eventRate) {
        return WebRtcAudioFormat{std::move(codec), payload, rate, channels, events, eventRate};
    };
    // In the G.711 row 8 is listed before 0, yet PCMU on 0 is expected: the offer's order does not
    // decide between the two. Payloads 0 and 8 have fixed meanings in the RTP audio profile and
    // need no rtpmap, while 96 is dynamic and means nothing without one. Beside Opus at 48000 Hz,
    // events on 101 at 48000 win over those on 100 at 8000, although 100 comes first.
    const Case cases[] = {
        {"softphone: Opus on 96, events at 8000",
         sdpOf({"v=0", "m=audio 4000 RTP/AVP 96 0 8 101", "a=rtpmap:96 opus/48000/2",
                "a=rtpmap:0 PCMU/8000", "a=rtpmap:101 telephone-event/8000"}),
         format("OPUS", 96, 48000, 2, 101, 8000)},
        {"events in the codec's clock are preferred",
         sdpOf({"v=0", "m=audio 4000 RTP/AVP 97 100 101", "a=rtpmap:97 OPUS/48000/2",
                "a=rtpmap:100 telephone-event/8000", "a=rtpmap:101 telephone-event/48000"}),
         format("OPUS", 97, 48000, 2, 101, 48000)},
        {"G.711 only, static numbers without rtpmap",
         sdpOf({"v=0", "m=audio 4000 RTP/AVP 8 0 101", "a=rtpmap:101 telephone-event/8000"}),
         format("PCMU", 0, 8000, 1, 101, 8000)},
        {"PCMA alone, no events", sdpOf({"v=0", "m=audio 4000 RTP/AVP 8", "a=rtpmap:8 PCMA/8000"}),
         format("PCMA", 8, 8000, 1, -1, 48000)},
        {"a listed format without its rtpmap is not guessed",
         sdpOf({"v=0", "m=audio 4000 RTP/AVP 96 101", "a=rtpmap:101 telephone-event/8000"}),
         std::nullopt},
        {"nothing this end can send",
         sdpOf({"v=0", "m=audio 4000 RTP/AVP 9", "a=rtpmap:9 G722/8000"}), std::nullopt},
        {"a refused stream", sdpOf({"v=0", "m=audio 0 RTP/AVP 0", "a=rtpmap:0 PCMU/8000"}),
         std::nullopt},
        {"no audio at all", sdpOf({"v=0", "m=video 4000 RTP/AVP 96"}), std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto got = WebRtcSdp::answerFormat(c.offer);
        // A mismatch ends the test here, so past this line both sides are filled or both are
        // empty, and c.expected can be dereferenced whenever got can.
        ASSERT_EQ(got.has_value(), c.expected.has_value());
        if (!got)
            continue;
        EXPECT_EQ(got->codec, c.expected->codec);
        EXPECT_EQ(got->payload, c.expected->payload);
        EXPECT_EQ(got->rate, c.expected->rate);
        EXPECT_EQ(got->channels, c.expected->channels);
        EXPECT_EQ(got->eventPayload, c.expected->eventPayload);
        if (got->hasEvents())
            EXPECT_EQ(got->eventRate, c.expected->eventRate);
    }
}

// The stack's answer is rewritten to name exactly what will be sent.
TEST(WebRtcSdpTest, theAnswerNamesExactlyTheAgreedFormat)
{
    // Opus stands under two numbers, and 111 also has fmtp and rtcp-fb lines. When 96 is agreed,
    // these must go together with the rtpmap, or the answer would describe a payload its m= line
    // no longer lists.
    const QByteArray stackAnswer =
        sdpOf({"v=0", "m=audio 9 UDP/TLS/RTP/SAVPF 111 96", "a=rtpmap:111 OPUS/48000/2",
               "a=fmtp:111 useinbandfec=1", "a=rtcp-fb:111 nack", "a=rtpmap:96 OPUS/48000/2",
               "a=recvonly"});
    const QByteArray opus =
        WebRtcSdp::withFormat(stackAnswer, WebRtcAudioFormat{"OPUS", 96, 48000, 2, 101, 8000});
    EXPECT_TRUE(opus.contains("m=audio 9 UDP/TLS/RTP/SAVPF 96 101\r\n")) << opus.toStdString();
    EXPECT_TRUE(opus.contains("a=rtpmap:101 telephone-event/8000\r\na=fmtp:101 0-15\r\n"));
    EXPECT_FALSE(opus.contains(":111"));

    // Static payload 0 comes without an rtpmap, so one is added at the end of the audio section,
    // after a=recvonly. An event payload of -1 adds no event line.
    const QByteArray pcmu =
        WebRtcSdp::withFormat(sdpOf({"v=0", "m=audio 9 UDP/TLS/RTP/SAVPF 0", "a=recvonly"}),
                              WebRtcAudioFormat{"PCMU", 0, 8000, 1, -1, 8000});
    EXPECT_TRUE(
        pcmu.contains("m=audio 9 UDP/TLS/RTP/SAVPF 0\r\na=recvonly\r\na=rtpmap:0 PCMU/8000"))
        << pcmu.toStdString();
    EXPECT_FALSE(pcmu.contains("telephone-event"));
    EXPECT_EQ(WebRtcSdp::events(opus), std::make_pair(101, 8000));
    EXPECT_FALSE(WebRtcSdp::events(pcmu).has_value());
}

TEST(WebRtcSdpTest, aRefusedOrInactiveStreamCarriesNoAudio)
{
    // Audio counts as rejected with port 0, with a=inactive in its section or above the first m=
    // line, where it covers the whole session, and when there is no audio section. One-way audio
    // is still audio, and a video port of 0 says nothing about it.
    const std::pair<QByteArray, bool> cases[] = {
        {sdpOf({"v=0", "m=audio 0 RTP/AVP 0"}), true},
        {sdpOf({"v=0", "m=audio 4000 RTP/AVP 0", "a=inactive"}), true},
        {sdpOf({"v=0", "a=inactive", "m=audio 4000 RTP/AVP 0"}), true},
        {sdpOf({"v=0", "m=video 4000 RTP/AVP 96"}), true},
        {sdpOf({"v=0", "m=audio 4000 RTP/AVP 0", "a=recvonly"}), false},
        {sdpOf({"v=0", "m=audio 4000 RTP/AVP 0", "m=video 0 RTP/AVP 96"}), false},
    };
    for (const auto &[sdp, rejected] : cases)
        EXPECT_EQ(SipSdp::isAudioRejected(sdp), rejected) << sdp.toStdString();
    EXPECT_EQ(
        SipSdp::describeAudio(sdpOf({"v=0", "m=audio 4000 RTP/AVP 9", "a=rtpmap:9 G722/8000"})),
        "audio 4000 RTP/AVP 9, 9 G722/8000");
}

TEST(WebRtcSdpTest, firstUdpHostCandidateReplacesThePlaceholders)
{
    const QByteArray out = WebRtcSdp::withDefaultCandidate(stackOffer);
    EXPECT_TRUE(out.contains("m=audio 48265 UDP/TLS/RTP/SAVPF 101\r\n"));
    EXPECT_TRUE(out.contains("c=IN IP4 127.0.0.1\r\n"));
    EXPECT_FALSE(out.contains("0.0.0.0\r\nc=") || out.contains("c=IN IP4 0.0.0.0"));

    // The address family must change along with the address, from IP4 to IP6, and the lower-case
    // transport must still be recognised.
    const QByteArray v6 =
        WebRtcSdp::withDefaultCandidate(sdpOf({"v=0", "m=audio 9 RTP/AVP 0", "c=IN IP4 0.0.0.0",
                                               "a=candidate:1 1 udp 2015 ::1 40000 typ host"}));
    EXPECT_TRUE(v6.contains("c=IN IP6 ::1\r\n"));
    EXPECT_TRUE(v6.contains("m=audio 40000 "));

    const QByteArray none = sdpOf({"v=0", "m=audio 9 RTP/AVP 0", "c=IN IP4 0.0.0.0"});
    EXPECT_EQ(WebRtcSdp::withDefaultCandidate(none), none);
}

TEST(WebRtcSdpTest, directionIsReplacedOrAddedAndTheVersionRises)
{
    // The second number in the o= line is the session version, which offer/answer raises by one
    // when a description changes: 0 becomes 1 while the session id 42 stays.
    const QByteArray held = WebRtcSdp::withDirection(stackOffer, SipMediaDirection::sendonly);
    EXPECT_TRUE(held.contains("a=sendonly\r\n"));
    EXPECT_FALSE(held.contains("a=sendrecv"));
    EXPECT_TRUE(held.contains("o=- 42 1 IN IP4"));
    EXPECT_EQ(SipSdp::direction(held), SipMediaDirection::sendonly);

    // With no direction line to replace, one is added at the end of the audio section. Placed
    // after m=video it would apply to the video instead.
    const QByteArray bare = sdpOf({"v=0", "o=- 1 7 IN IP4 127.0.0.1", "m=audio 1 RTP/AVP 0",
                                   "a=rtpmap:0 PCMU/8000", "m=video 2 RTP/AVP 96"});
    const QByteArray inactive = WebRtcSdp::withDirection(bare, SipMediaDirection::inactive);
    EXPECT_TRUE(inactive.contains("a=rtpmap:0 PCMU/8000\r\na=inactive\r\nm=video"));
    EXPECT_TRUE(inactive.contains("o=- 1 8 IN IP4"));
}

TEST(WebRtcSdpTest, directionLinesWithBlanksOrRepeatsLeaveOneDirection)
{
    // Each spelling stands twice in the audio section. The first is replaced where it is and the
    // second dropped; blanks around a line must not hide it, or two contradicting directions would
    // remain. The a=sendrecv under m=video belongs to another stream and stays.
    for (const char *written : {"a=sendrecv ", " a=recvonly", "a=inactive\t", "a=sendrecv"}) {
        const QByteArray offer =
            sdpOf({"v=0", "o=- 1 1 IN IP4 127.0.0.1", "m=audio 1 RTP/AVP 0", written,
                   "a=rtpmap:0 PCMU/8000", written, "m=video 2 RTP/AVP 96", "a=sendrecv"});
        const QByteArray held = WebRtcSdp::withDirection(offer, SipMediaDirection::sendonly);
        EXPECT_TRUE(held.contains("m=audio 1 RTP/AVP 0\r\na=sendonly\r\na=rtpmap:0 PCMU/8000\r\n"
                                  "m=video 2 RTP/AVP 96\r\na=sendrecv\r\n"))
            << held.toStdString();
    }
}

TEST(WebRtcSdpTest, onlyVersionZeroWithAudioIsUsable)
{
    EXPECT_TRUE(WebRtcSdp::isUsableOffer(stackOffer));
    for (const QByteArray &bad :
         {QByteArray(), QByteArray("not sdp at all"), sdpOf({"v=0", "m=video 1 RTP/AVP 96"}),
          sdpOf({"v=1", "m=audio 1 RTP/AVP 0"})})
        EXPECT_FALSE(WebRtcSdp::isUsableOffer(bad)) << bad.toStdString();
}

} // namespace
