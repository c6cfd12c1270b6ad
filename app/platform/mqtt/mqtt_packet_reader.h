#pragma once

#include "platform/mqtt/mqtt_packet.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace zara {

// Cuts the byte stream of a connection into control packets. WebSocket messages need not line
// up with packets (section 6: a packet may span messages, a message may hold several), so bytes
// are appended as they come and whole packets taken out. A malformed fixed header or a packet
// larger than the limit puts the reader in a failed state for good: the connection must end.
class MqttPacketReader final
{
public:
    explicit MqttPacketReader(int maxPacketSize = 16 * 1024 * 1024)
        : m_maxPacketSize(maxPacketSize)
    {
    }

    void append(const QByteArray &bytes) { m_buffer.append(bytes); }
    // The next whole packet, or nothing until more bytes come (or after a failure).
    std::optional<MqttPacket> next();

    bool failed() const { return !m_error.isEmpty(); }
    QString error() const { return m_error; }
    void reset();

private:
    QByteArray m_buffer;
    qsizetype m_offset = 0;
    int m_maxPacketSize;
    QString m_error;
};

} // namespace zara
