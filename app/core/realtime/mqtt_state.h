#pragma once

#include "core/realtime/mqtt_event.h"

#include <QString>
#include <variant>

namespace zara {

// The text every failed connect carries.
inline QString mqttErrorMessage()
{
    return QStringLiteral("Kết nối thất bại");
}

// States of MQTTBloc. Each carries the configuration in use and isConnected, which is true while
// a connection is being made as well as while it is up. Equality is over all of their fields.
struct MQTTInitial
{
    MqttModel mqttModel;
    bool isConnected = false;
    bool operator==(const MQTTInitial &) const = default;
};

struct MQTTConnecting
{
    MqttModel mqttModel;
    bool isConnected = true;
    bool operator==(const MQTTConnecting &) const = default;
};

struct MQTTConnected
{
    MqttModel mqttModel;
    bool isConnected = true;
    bool operator==(const MQTTConnected &) const = default;
};

struct MQTTError
{
    QString message = mqttErrorMessage();
    MqttModel mqttModel;
    bool isConnected = false;
    bool operator==(const MQTTError &) const = default;
};

struct MQTTDisconnected
{
    MqttModel mqttModel;
    bool isConnected = false;
    bool operator==(const MQTTDisconnected &) const = default;
};

struct MQTTMessageSocialChat
{
    QString topic;
    SocialChatModel payload;
    MqttModel mqttModel;
    bool isConnected = false;
    bool operator==(const MQTTMessageSocialChat &) const = default;
};

struct MQTTMessageInternalChat
{
    QString topic;
    InternalChatModel payload;
    MqttModel mqttModel;
    bool isConnected = false;
    bool operator==(const MQTTMessageInternalChat &) const = default;
};

struct MQTTMessageCampaign
{
    QString topic;
    CampaignLogModel payload;
    MqttModel mqttModel;
    bool isConnected = false;
    bool operator==(const MQTTMessageCampaign &) const = default;
};

struct MQTTMessageCall
{
    QString topic;
    calling::CallLogModel payload;
    MqttModel mqttModel;
    bool isConnected = false;
    bool operator==(const MQTTMessageCall &) const = default;
};

using MQTTState = std::variant<MQTTInitial, MQTTConnecting, MQTTConnected, MQTTError,
                               MQTTDisconnected, MQTTMessageSocialChat, MQTTMessageInternalChat,
                               MQTTMessageCampaign, MQTTMessageCall>;

// The two values every state carries.
inline const MqttModel &mqttModelOf(const MQTTState &state)
{
    return std::visit([](const auto &s) -> const MqttModel & { return s.mqttModel; }, state);
}

inline bool isConnectedOf(const MQTTState &state)
{
    return std::visit([](const auto &s) { return s.isConnected; }, state);
}

} // namespace zara
