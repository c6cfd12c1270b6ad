#pragma once

#include "data/chat/internal_chat_data.h"
#include "data/record/record.h"

namespace zara {

// The payload of a live "INTERNAL_CHAT" message, read from the whole decoded message object.
// Every key is required: a missing key or null fails the read. It decides nothing about the
// recipient; the chat screens do. Read it with InternalChatModel::fromJson.
struct InternalChatModel
{
    struct DataObject
    {
        static InternalChatData fromJson(const nlohmann::json &value)
        {
            return InternalChatData::fromJson(value);
        }
        static nlohmann::json toJson(const InternalChatData &data) { return zara::toJson(data); }
    };

    QString eventName;
    QString message;
    QString type;
    QList<qint64> receivers; // every element a JSON number
    qint64 userId = 0;
    InternalChatData data;

    static constexpr auto fields()
    {
        using C = InternalChatModel;
        return recordTable("InternalChatModel", ZARA_FIELD(C, eventName, "eventName"),
                           ZARA_FIELD(C, message, "message"), ZARA_FIELD(C, type, "type"),
                           ZARA_FIELD(C, receivers, "receivers"), ZARA_FIELD(C, userId, "userId"),
                           ZARA_FIELD(C, data, "data").convertedBy<DataObject>());
    }

    // Throws RecordReadError when a key is missing or null, or a value does not read.
    static InternalChatModel fromJson(const nlohmann::json &json);
};

} // namespace zara
