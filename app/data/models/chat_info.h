/*
 * Holds a conversation summary as a plain record and ties its members to their JSON keys in a
 * table built at compile time. The record has no logic of its own. A new member needs both a
 * declaration with a sensible default and an entry in fields(), or the table does not know it.
 */
#pragma once

#include "data/models/chat_user.h"
#include "data/models/chat_user_suggested.h"
#include "data/models/tag_model.h"
#include "data/record/record.h"

namespace zara {

// The summary of one internal (staff) conversation, as the internal chat endpoints return it
// and the internal chat list keeps it.
struct ChatInfo
{
    int id = -1;
    int senderId = -1;
    QString name;
    // Counts start at -1, so a default record differs from a conversation with 0 messages; code
    // that adds or shows them has to expect -1.
    int messageCount = -1;
    int lastMessageId = -1;
    int unreadCount = -1;
    QString updatedAt;
    QString createdAt;
    // These two start at 0, unlike the ids and counts, so a test for -1 does not find an unset
    // time.
    qint64 updatedAtTimestamp = 0;
    qint64 createdAtTimestamp = 0;
    ChatUser lastUser;
    QString lastMessage;
    // Ids and full tags are separate lists under separate keys, and nothing in this record keeps
    // them in step.
    QList<int> tagIds;
    QList<TagModel> tags;
    int botStatus = 0;
    bool allowChat = false;
    QList<ChatUserSuggested> users;
    QString smallThumb;
    bool hasReference = false;
    QString directCall;
    QString avatar;

    static constexpr auto fields()
    {
        // Some keys cannot be derived from the member name: id is "internal_chat_id" and
        // directCall is "direct_call_alias", while "botStatus" is in camel case among snake case
        // keys.
        return recordTable(
            "ChatInfo", ZARA_FIELD(ChatInfo, id, "internal_chat_id"),
            ZARA_FIELD(ChatInfo, senderId, "sender_id"), ZARA_FIELD(ChatInfo, name, "name"),
            ZARA_FIELD(ChatInfo, messageCount, "message_count"),
            ZARA_FIELD(ChatInfo, lastMessageId, "last_message_id"),
            ZARA_FIELD(ChatInfo, unreadCount, "unread_count"),
            ZARA_FIELD(ChatInfo, updatedAt, "updated_at"),
            ZARA_FIELD(ChatInfo, createdAt, "created_at"),
            ZARA_FIELD(ChatInfo, updatedAtTimestamp, "updated_at_timestamp"),
            ZARA_FIELD(ChatInfo, createdAtTimestamp, "created_at_timestamp"),
            ZARA_FIELD(ChatInfo, lastUser, "last_user"),
            ZARA_FIELD(ChatInfo, lastMessage, "last_message"),
            ZARA_FIELD(ChatInfo, tagIds, "tag_ids"), ZARA_FIELD(ChatInfo, tags, "tags"),
            ZARA_FIELD(ChatInfo, botStatus, "botStatus"),
            ZARA_FIELD(ChatInfo, allowChat, "allow_chat"), ZARA_FIELD(ChatInfo, users, "users"),
            ZARA_FIELD(ChatInfo, smallThumb, "small_thumb"),
            ZARA_FIELD(ChatInfo, hasReference, "has_reference"),
            ZARA_FIELD(ChatInfo, directCall, "direct_call_alias"),
            ZARA_FIELD(ChatInfo, avatar, "avatar"));
    }
};

} // namespace zara
