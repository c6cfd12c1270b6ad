/*
 * Describes the answer to connecting a ZNS contact's conversation to a customer, as structs that
 * each tie their members to JSON keys in a static table. The answer holds a success flag, a
 * free-form error value and the conversation, which contains its group, counters and picture by
 * value. The helper structs come first because the later ones contain them. The keys largely match
 * those of ConversationInfo, but this is a separate type with its own defaults, so the two are not
 * interchangeable.
 */
#pragma once

#include "data/record/record.h"

#include <nlohmann/json.hpp>
#include <optional>

namespace zara::chatting {

ZARA_RECORD_NAMESPACE;

// The counters of the group, as texts (empty by default, not "0").
struct ConversationDataStat
{
    QString totalCount;
    QString totalNotReplied;

    static constexpr auto fields()
    {
        using C = ConversationDataStat;
        // The record is named "Stat", as is the counters record in conversation_info.h, although
        // the C++ types differ. The struct's longer name keeps the two apart within the shared
        // namespace.
        return recordTable("Stat", ZARA_FIELD(C, totalCount, "total_count"),
                           ZARA_FIELD(C, totalNotReplied, "total_not_replied"));
    }
};

// The group of the conversation in a ZNS connection answer.
struct ConversationDataGroup
{
    // Starts at 0, whereas ConversationGroup starts at -1, its all-groups id. A default group from
    // here is therefore not the all-groups entry when its id is copied over.
    qint64 id = 0;
    QString name;
    QString code;
    QString telegram;
    ConversationDataStat stat;

    static constexpr auto fields()
    {
        using C = ConversationDataGroup;
        return recordTable("Group", ZARA_FIELD(C, id, "id"), ZARA_FIELD(C, name, "name"),
                           ZARA_FIELD(C, code, "code"), ZARA_FIELD(C, telegram, "telegram"),
                           ZARA_FIELD(C, stat, "stat"));
    }
};

// The customer's picture in the conversation.
struct ConversationDataAvatar
{
    QString user;
    QString type;

    static constexpr auto fields()
    {
        using C = ConversationDataAvatar;
        return recordTable("Avatar", ZARA_FIELD(C, user, "user"), ZARA_FIELD(C, type, "type"));
    }
};

// The conversation of a ZNS connection answer; tag ids are integers and phones texts here.
struct ConversationData
{
    // 0 until filled, unlike ConversationInfo, whose unset id is -1; a check for an unset
    // conversation has to match the type at hand.
    qint64 conversationId = 0;
    QString senderId;
    qint64 lockedBy = 0;
    QString senderName;
    QString displayName;
    qint64 type = 0;
    // The optional keeps an unknown count apart from a count of 0, which the plain unreadCount
    // cannot do.
    std::optional<qint64> messageCount;
    qint64 unreadCount = 0;
    QString createdAt;
    QString updatedAt;
    qint64 createdAtTimestamp = 0;
    qint64 updatedAtTimestamp = 0;
    qint64 idCustomer = 0;
    QString customerName;
    QString lockedName;
    bool allowTransfer = false;
    bool allowUnlock = false;
    bool allowLock = false;
    bool allowRevoke = false;
    QString oaName;
    QString lastMessage;
    ConversationDataGroup group;
    QList<qint64> tagIds;
    // Tags stay raw JSON although their ids above are typed, so anything that reads a tag has to
    // check its shape itself.
    QList<nlohmann::json> tags;
    qint64 botStatus = 0;
    QList<QString> phones;
    bool allowCloseCase = false;
    bool allowChat = false;
    ConversationDataAvatar avatar;

    static constexpr auto fields()
    {
        using C = ConversationData;
        // Each entry pairs a member with its exact key. The spelling follows no single rule:
        // botStatus keeps its camel case while the other keys with several words use underscores.
        return recordTable(
            "ConversationData", ZARA_FIELD(C, conversationId, "conversation_id"),
            ZARA_FIELD(C, senderId, "sender_id"), ZARA_FIELD(C, lockedBy, "locked_by"),
            ZARA_FIELD(C, senderName, "sender_name"), ZARA_FIELD(C, displayName, "display_name"),
            ZARA_FIELD(C, type, "type"), ZARA_FIELD(C, messageCount, "message_count"),
            ZARA_FIELD(C, unreadCount, "unread_count"), ZARA_FIELD(C, createdAt, "created_at"),
            ZARA_FIELD(C, updatedAt, "updated_at"),
            ZARA_FIELD(C, createdAtTimestamp, "created_at_timestamp"),
            ZARA_FIELD(C, updatedAtTimestamp, "updated_at_timestamp"),
            ZARA_FIELD(C, idCustomer, "id_customer"), ZARA_FIELD(C, customerName, "customer_name"),
            ZARA_FIELD(C, lockedName, "locked_name"),
            ZARA_FIELD(C, allowTransfer, "allow_transfer"),
            ZARA_FIELD(C, allowUnlock, "allow_unlock"), ZARA_FIELD(C, allowLock, "allow_lock"),
            ZARA_FIELD(C, allowRevoke, "allow_revoke"), ZARA_FIELD(C, oaName, "oa_name"),
            ZARA_FIELD(C, lastMessage, "last_message"), ZARA_FIELD(C, group, "group"),
            ZARA_FIELD(C, tagIds, "tag_ids"), ZARA_FIELD(C, tags, "tags"),
            ZARA_FIELD(C, botStatus, "botStatus"), ZARA_FIELD(C, phones, "phones"),
            ZARA_FIELD(C, allowCloseCase, "allow_close_case"),
            ZARA_FIELD(C, allowChat, "allow_chat"), ZARA_FIELD(C, avatar, "avatar"));
    }
};

// The answer of connecting a ZNS contact's conversation to a customer; `errors` holds any JSON
// value (a list or one text), shown as the failure message.
struct ConversationResponse
{
    bool success = false;
    // Starts as an empty JSON array, since a default-constructed json would be null. The value may
    // also be a single text, so check its type before iterating or converting: ["a", "b"] is an
    // array of two, while "a" is one string.
    nlohmann::json errors = nlohmann::json::array();
    // Present even in a default-constructed answer, with conversationId 0, so `success` has to
    // decide whether the conversation means anything.
    ConversationData data;

    static constexpr auto fields()
    {
        using C = ConversationResponse;
        return recordTable("ConversationResponse", ZARA_FIELD(C, success, "success"),
                           ZARA_FIELD(C, errors, "errors"), ZARA_FIELD(C, data, "data"));
    }
};

} // namespace zara::chatting
