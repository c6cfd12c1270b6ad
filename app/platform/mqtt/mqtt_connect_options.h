#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <optional>

namespace zara {

// The will the broker publishes for us when our connection ends without DISCONNECT.
struct MqttWill
{
    QString topic;
    QByteArray message;
    int qos = 0;
    bool retain = false;
};

// Everything one connect needs: where, who, the CONNECT fields and the patience of the client.
struct MqttConnectOptions
{
    // A "wss://" (or "ws://") URL with host, port and optional path.
    QUrl url;
    QStringList subprotocols = {QStringLiteral("mqtt"), QStringLiteral("mqttv3.1"),
                                QStringLiteral("mqttv3.11")};
    QString clientId;
    // Each credential goes into CONNECT only when it is not empty.
    QString username;
    QString password;
    std::optional<MqttWill> will;
    bool cleanSession = true;
    // Announced in CONNECT; a PINGREQ goes out at this interval while connected (0: none).
    int keepAliveSeconds = 20;
    // CONNECT is sent up to this many times, each on a fresh WebSocket, each waiting this long
    // for CONNACK. A WebSocket that cannot be opened (within openTimeoutMs) ends the connect.
    int attempts = 3;
    int acknowledgeTimeoutMs = 5000;
    int openTimeoutMs = 5000;
};

} // namespace zara
