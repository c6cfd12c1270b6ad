#pragma once

#include "data/record/record.h"

namespace zara {

// The broker data of the MQTT configuration; every value is a text, the numeric ones too. The
// password never shows in the text form.
struct MqttData
{
    QString enable = QStringLiteral("0");
    QString server;
    QString servicePort;
    QString sendPort;
    QString username;
    QString password;
    QString tls = QStringLiteral("0");
    QString topic;
    QString keepAlive = QStringLiteral("0");
    QString reconnectDuration = QStringLiteral("0");

    static constexpr auto fields()
    {
        return recordTable(
            "MqttData", ZARA_FIELD(MqttData, enable, "enable"),
            ZARA_FIELD(MqttData, server, "server"),
            ZARA_FIELD(MqttData, servicePort, "service_port"),
            ZARA_FIELD(MqttData, sendPort, "send_port"), ZARA_FIELD(MqttData, username, "username"),
            ZARA_FIELD(MqttData, password, "password").masked(), ZARA_FIELD(MqttData, tls, "tls"),
            ZARA_FIELD(MqttData, topic, "topic"), ZARA_FIELD(MqttData, keepAlive, "keep_alive"),
            ZARA_FIELD(MqttData, reconnectDuration, "reconnect_duration"));
    }
};

} // namespace zara
