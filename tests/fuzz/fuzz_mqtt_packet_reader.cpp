// The packet reader cuts a byte stream into the same packets, and fails at the same point,
// however the stream is split into WebSocket messages; the codec reads any packet body without
// failing unsafely.
#include "fuzz_check.h"
#include "platform/mqtt/mqtt_codec.h"
#include "platform/mqtt/mqtt_packet_reader.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

using zara::MqttPacket;
using zara::MqttPacketReader;

constexpr int kLimit = 4096; // small, so that the limit is reached often

struct Outcome
{
    std::vector<MqttPacket> packets;
    bool failed = false;
};

void drain(MqttPacketReader &reader, Outcome &outcome)
{
    while (auto packet = reader.next())
        outcome.packets.push_back(std::move(*packet));
    outcome.failed = reader.failed();
}

bool samePackets(const std::vector<MqttPacket> &a, const std::vector<MqttPacket> &b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].type != b[i].type || a[i].flags != b[i].flags || a[i].body != b[i].body)
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 1)
        return 0;
    // The first byte chooses the message sizes; the rest is the stream.
    const unsigned splitSeed = data[0];
    const QByteArray stream(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));

    Outcome whole;
    MqttPacketReader wholeReader(kLimit);
    wholeReader.append(stream);
    drain(wholeReader, whole);

    Outcome split;
    MqttPacketReader splitReader(kLimit);
    qsizetype at = 0;
    unsigned step = splitSeed;
    while (at < stream.size()) {
        step = step * 1103515245u + 12345u;
        const qsizetype length = qsizetype(1 + (step >> 16) % 7 * (splitSeed % 3 == 0 ? 1 : 3));
        splitReader.append(stream.mid(at, length));
        at += length;
        drain(splitReader, split);
    }
    drain(splitReader, split);

    FUZZ_CHECK(whole.failed == split.failed, "splitting the stream changed the failure");
    FUZZ_CHECK(samePackets(whole.packets, split.packets), "splitting the stream changed packets");

    for (const MqttPacket &packet : whole.packets) {
        FUZZ_CHECK(packet.body.size() <= kLimit, "a packet past the limit was given out");
        (void)zara::MqttCodec::readConnAck(packet);
        quint16 packetId = 0;
        if (auto message = zara::MqttCodec::readPublish(packet, &packetId))
            (void)message->payload.size();
        (void)zara::MqttCodec::readPacketId(packet);
    }
    return 0;
}
