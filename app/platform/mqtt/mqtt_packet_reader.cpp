/*
 * Cuts one control packet at a time out of the buffered bytes, starting at m_offset. The offset
 * moves only once a whole packet has been taken, so an incomplete one is parsed again from its
 * first byte on the next call. A header error fills m_error, and from then on next() answers
 * nothing until reset().
 */
#include "platform/mqtt/mqtt_packet_reader.h"

namespace zara {

std::optional<MqttPacket> MqttPacketReader::next()
{
    if (failed())
        return std::nullopt;
    const qsizetype available = m_buffer.size() - m_offset;
    if (available < 2)
        return std::nullopt;
    const char *data = m_buffer.constData() + m_offset;
    const quint8 first = quint8(data[0]);
    const quint8 type = first >> 4;
    if (type == 0 || type == 15) {
        m_error = QStringLiteral("reserved packet type %1").arg(type);
        return std::nullopt;
    }
    // Remaining length: at most four bytes of seven bits each (section 2.2.3).
    qint64 length = 0;
    int multiplier = 1;
    qsizetype at = 1;
    for (;;) {
        // Tested before the check for more bytes, so a fourth byte with its high bit set fails at
        // once instead of waiting for a fifth.
        if (at > 4) {
            m_error = QStringLiteral("malformed remaining length");
            return std::nullopt;
        }
        if (at >= available)
            return std::nullopt;
        const quint8 digit = quint8(data[at++]);
        // The bytes 0xac 0x02 give 44 + 2 * 128 = 300.
        length += qint64(digit & 0x7f) * multiplier;
        multiplier *= 128;
        if (!(digit & 0x80))
            break;
    }
    // Checked before the body is complete, so an oversized packet is refused on its header alone.
    if (length > m_maxPacketSize) {
        m_error = QStringLiteral("packet of %1 bytes exceeds the limit").arg(length);
        return std::nullopt;
    }
    if (available - at < length)
        return std::nullopt;

    MqttPacket packet;
    packet.type = MqttPacketType(type);
    packet.flags = first & 0x0f;
    // Copies the bytes, so the packet stays valid when the buffer is trimmed below.
    packet.body = QByteArray(data + at, length);
    m_offset += at + length;
    // Drop consumed bytes once they make up most of the buffer, so appends stay cheap.
    if (m_offset == m_buffer.size()) {
        m_buffer.clear();
        m_offset = 0;
    } else if (m_offset > 65536 && m_offset * 2 > m_buffer.size()) {
        m_buffer.remove(0, m_offset);
        m_offset = 0;
    }
    return packet;
}

void MqttPacketReader::reset()
{
    m_buffer.clear();
    m_offset = 0;
    m_error.clear();
}

} // namespace zara
