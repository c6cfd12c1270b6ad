#pragma once

#include "data/chat/chat_detail_user.h"
#include "data/chat/chat_record_rules.h"
#include "data/chat/push_data_reader.h"

#include <QString>
#include <nlohmann/json.hpp>

namespace zara {

// Rules that the two message records (ChatDetail and ConversationDetail) share: the lenient
// reading of push-message data, and equality and text form with `thumbVideo`, the field that
// never travels in JSON.

// A flag rule of PushDataReader (exactTrue or looseTrue).
using PushFlagRule = bool (PushDataReader::*)(const char *) const;

// Reads the fields both messages take from push data under the same keys: counters, flags (by
// the message's own `flag` rule) and texts.
template <typename Message>
void readCommonPushFields(const PushDataReader &data, Message &m, PushFlagRule flag)
{
    m.type = data.integer("type", -1);
    m.idQuotedReply = data.integer("id_quoted_reply", -1);
    m.createdAtTimestamp = data.integer("created_at_timestamp", 0);
    m.facebookDeleted = data.integer("facebook_deleted", 0);
    m.isLiked = data.integer("is_liked", 0);

    m.canReplied = (data.*flag)("can_replied");
    m.isMsgIn = (data.*flag)("is_msg_in");
    m.isPinned = (data.*flag)("is_pinned");
    m.sameUser = (data.*flag)("same_user");
    m.sameDate = (data.*flag)("same_date");

    m.senderName = data.text("sender_name");
    m.href = data.text("href");
    m.thumb = data.text("thumb");
    m.content = data.text("content");
    m.createdAt = data.text("created_at");
    m.facebookUrl = data.text("facebook_url");
    m.size = data.text("size");
}

// Reads the quoted message with `read` one nesting level deeper, then the sender; a failure
// names the key in its path.
template <typename Message, typename ReadQuoted>
void readQuotedAndUser(const PushDataReader &data, Message &m, ReadQuoted read)
{
    if (const auto *quoted = data.find("quoted")) {
        try {
            NestingGuard guard;
            m.quoted = read(*quoted);
        } catch (const RecordReadError &error) {
            throw error.within("quoted");
        }
    }
    if (auto user = data.nested("user", zara::fromJson<ChatDetailUser>))
        m.user = *user;
}

// Runs `read` over push data, naming the record in the path of a failure.
template <typename Message>
Message readPushMessage(const char *name, Message (*read)(const nlohmann::json &),
                        const nlohmann::json &data)
{
    try {
        return read(data);
    } catch (const RecordReadError &error) {
        throw error.within(name);
    }
}

// Equality over the table and `thumbVideo`.
template <typename Message> bool sameMessage(const Message &a, const Message &b)
{
    return a.thumbVideo == b.thumbVideo && sameTableFields(a, b);
}

// The text form: the table with `thumbVideo` printed right after "thumb".
template <typename Message> void appendMessageText(QString &out, const Message &message)
{
    appendTableText(out, message, "thumb", "thumbVideo",
                    [&](QString &o) { appendBytesText(o, message.thumbVideo); });
}

// Defines the equality and text form that a message record's header declares, from the rules
// above; used once in the record's source, inside namespace zara.
#define ZARA_PUSH_MESSAGE_FUNCTIONS(Message)                                                       \
    bool operator==(const Message &a, const Message &b)                                            \
    {                                                                                              \
        return sameMessage(a, b);                                                                  \
    }                                                                                              \
    void appendText(QString &out, const Message &message)                                          \
    {                                                                                              \
        appendMessageText(out, message);                                                           \
    }                                                                                              \
    QString toText(const Message &message)                                                         \
    {                                                                                              \
        QString out;                                                                               \
        appendText(out, message);                                                                  \
        return out;                                                                                \
    }

} // namespace zara
