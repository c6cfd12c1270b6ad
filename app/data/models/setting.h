#pragma once

#include "data/models/av_codec.h"
#include "data/models/dnd.h"
#include "data/models/outbound_prefix.h"
#include "data/record/record.h"

namespace zara {

// The signed-in user's SIP call setting: STUN address, outbound prefix, codecs, fail-over flag,
// forwarding numbers and the do-not-disturb state.
struct Setting
{
    QString stunAddress;
    OutboundPrefix outboundPrefix;
    QList<AVCodec> audioCodecs;
    QList<AVCodec> videoCodecs;
    int failOverGsm = 0;
    QString forwardAll;
    QString forwardNoAnswer;
    QString forwardWhenUnavailable;
    QString forwardWhenBusy;
    QString forwardWhenCongestion;
    DnD dnd;

    // This setting with `dnd` in place of its do-not-disturb state.
    Setting copyWithDnD(const DnD &dnd) const;
    // Every field of `other` except the do-not-disturb state, which stays this setting's.
    Setting copyWithoutDnD(const Setting &other) const;

    static constexpr auto fields()
    {
        return recordTable("Setting", ZARA_FIELD(Setting, stunAddress, "stun_address"),
                           ZARA_FIELD(Setting, outboundPrefix, "outbound_prefix"),
                           ZARA_FIELD(Setting, audioCodecs, "audio_codecs"),
                           ZARA_FIELD(Setting, videoCodecs, "video_codecs"),
                           ZARA_FIELD(Setting, failOverGsm, "fail_over_gsm"),
                           ZARA_FIELD(Setting, forwardAll, "forward_all"),
                           ZARA_FIELD(Setting, forwardNoAnswer, "forward_no_answer"),
                           ZARA_FIELD(Setting, forwardWhenUnavailable, "forward_when_unavailable"),
                           ZARA_FIELD(Setting, forwardWhenBusy, "forward_when_busy"),
                           ZARA_FIELD(Setting, forwardWhenCongestion, "forward_when_congestion"),
                           ZARA_FIELD(Setting, dnd, "dnd"));
    }
};

} // namespace zara
