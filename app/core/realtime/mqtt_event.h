#pragma once

#include "calling/call_log/call_log_model.h"
#include "data/chat/campaign_log_model.h"
#include "data/chat/internal_chat_model.h"
#include "data/chat/social_chat_model.h"
#include "data/models/mqtt_model.h"

#include <QString>
#include <variant>

namespace zara {

// Connect to the broker with the configuration the backend handed out.
struct MQTTConnect
{
    MqttModel mqttModel;
    bool operator==(const MQTTConnect &) const = default;
};

// Try again with the configuration of the current state (after a back-off wait).
struct ReconnectMQTTEvent
{
    bool operator==(const ReconnectMQTTEvent &) const = default;
};

// End the connection (logout).
struct MQTTDisconnect
{
    bool operator==(const MQTTDisconnect &) const = default;
};

// Forget the signed-out user's configuration: end any connection, drop a pending reconnect and
// return to the initial state, so that no later reconnect can use that user's credentials.
struct MQTTClearConfiguration
{
    bool operator==(const MQTTClearConfiguration &) const = default;
};

// The broker accepted the connection (sent by the client's connected callback).
struct MQTTConnectedEvent
{
    bool operator==(const MQTTConnectedEvent &) const = default;
};

// The connection ended without MQTTDisconnect (sent by the client's disconnected callback).
struct MQTTConnectionLost
{
    bool operator==(const MQTTConnectionLost &) const = default;
};

// A message of each known kind, read by the message listener.
struct MQTTOnMessageSocialChat
{
    QString topic;
    SocialChatModel payload;
    bool operator==(const MQTTOnMessageSocialChat &) const = default;
};

struct MQTTOnMessageInternalChat
{
    QString topic;
    InternalChatModel payload;
    bool operator==(const MQTTOnMessageInternalChat &) const = default;
};

struct MQTTOnMessageCampaign
{
    QString topic;
    CampaignLogModel payload;
    bool operator==(const MQTTOnMessageCampaign &) const = default;
};

struct MQTTOnMessageCall
{
    QString topic;
    calling::CallLogModel payload;
    bool operator==(const MQTTOnMessageCall &) const = default;
};

// The events of MQTTBloc.
using MQTTEvent =
    std::variant<MQTTConnect, ReconnectMQTTEvent, MQTTDisconnect, MQTTConnectedEvent,
                 MQTTConnectionLost, MQTTOnMessageSocialChat, MQTTOnMessageInternalChat,
                 MQTTOnMessageCampaign, MQTTOnMessageCall, MQTTClearConfiguration>;

} // namespace zara
