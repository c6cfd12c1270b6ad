#pragma once

#include <QByteArray>

namespace zara {

// What one call sends and receives (platform layer): the codec with its payload number and
// clock rate, and the RFC 4733 telephone events, each as the offer named them (RFC 3264
// section 6.1: the answer uses the offerer's numbers, and both ends send with them).
struct WebRtcAudioFormat
{
    QByteArray codec = "OPUS"; // OPUS, PCMU or PCMA
    int payload = 111;
    int rate = 48000;
    int channels = 2;
    int eventPayload = 101; // -1: no telephone events agreed
    int eventRate = 48000;

    bool hasEvents() const { return eventPayload >= 0; }
};

} // namespace zara
