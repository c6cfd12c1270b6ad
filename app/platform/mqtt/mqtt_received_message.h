#pragma once

#include <QByteArray>
#include <QString>

namespace zara {

// An application message the broker delivered to us (a PUBLISH packet): its topic and the
// payload bytes as sent, undecoded.
struct MqttReceivedMessage
{
    QString topic;
    QByteArray payload;
    int qos = 0;
    bool retain = false;
};

} // namespace zara
