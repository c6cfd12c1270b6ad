/*
 * Describes the answer of removing the customer from a conversation. `UnassignCustomers` holds the
 * outcome and, optionally, the conversation, whose group and avatar are optional records in turn,
 * with the counters one level deeper inside the group. Because absence is kept at each level, a
 * reader must test every optional on the way down before dereferencing it. The static `fields()`
 * tables pair the members with the keys of the answer.
 */
#pragma once

#include "data/record/record.h"

#include <nlohmann/json.hpp>
#include <optional>

namespace zara::chatting {

ZARA_RECORD_NAMESPACE;

// The counters of the group, as texts (empty by default, not "0").
struct UnassignCustomerStat
{
    // Texts, so they need converting before any arithmetic. None differs from "0" here, while
    // `GroupStat` of the pick list starts both counters at "0".
    std::optional<QString> totalCount;
    std::optional<QString> totalNotReplied;

    static constexpr auto fields()
    {
        using C = UnassignCustomerStat;
        // The table is named "Stat" while the struct has a longer name; the string is independent
        // of the type, so renaming the struct does not change it.
        return recordTable("Stat", ZARA_FIELD(C, totalCount, "total_count"),
                           ZARA_FIELD(C, totalNotReplied, "total_not_replied"));
    }
};

// The group of the conversation in an unset-customer answer; every field none when missing.
struct UnassignCustomerGroup
{
    std::optional<qint64> id;
    std::optional<QString> name;
    std::optional<QString> code;
    std::optional<QString> telegram;
    // To reach a counter, check four optionals in order: the conversation, its group, this one and
    // the counter itself.
    std::optional<UnassignCustomerStat> stat;

    static constexpr auto fields()
    {
        using C = UnassignCustomerGroup;
        return recordTable("Group", ZARA_FIELD(C, id, "id"), ZARA_FIELD(C, name, "name"),
                           ZARA_FIELD(C, code, "code"), ZARA_FIELD(C, telegram, "telegram"),
                           ZARA_FIELD(C, stat, "stat"));
    }
};

// The customer's picture in the conversation.
struct UnassignCustomerAvatar
{
    std::optional<QString> user;
    std::optional<QString> type;

    static constexpr auto fields()
    {
        using C = UnassignCustomerAvatar;
        return recordTable("Avatar", ZARA_FIELD(C, user, "user"), ZARA_FIELD(C, type, "type"));
    }
};

// The conversation of an unset-customer answer; every field none when missing, at every depth.
struct UnassignCustomerData
{
    std::optional<qint64> conversationId;
    // A text here, although the forwarded, pinned and unpinned records hold their sender id as a
    // number.
    std::optional<QString> senderId;
    std::optional<qint64> lockedBy;
    std::optional<QString> senderName;
    std::optional<QString> displayName;
    std::optional<qint64> type;
    std::optional<qint64> messageCount;
    std::optional<qint64> unreadCount;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    std::optional<qint64> createdAtTimestamp;
    std::optional<qint64> updatedAtTimestamp;
    // Test for presence before comparing: an empty optional never equals a number, so `idCustomer
    // == 0` is false when no id was sent.
    std::optional<qint64> idCustomer;
    std::optional<QString> customerName;
    std::optional<QString> lockedName;
    // For each of these permission flags, `if (allowTransfer)` asks whether the key was sent, not
    // whether the action is allowed; a sent false passes that test. Use `value_or(false)` or
    // compare with true.
    std::optional<bool> allowTransfer;
    std::optional<bool> allowUnlock;
    std::optional<bool> allowLock;
    std::optional<bool> allowRevoke;
    std::optional<QString> oaName;
    std::optional<QString> lastMessage;
    std::optional<UnassignCustomerGroup> group;
    // None means the list was not sent, an empty list that it was sent without elements; code that
    // merges this into a known conversation can tell the two apart.
    std::optional<QList<nlohmann::json>> tagIds;
    std::optional<QList<nlohmann::json>> tags;
    std::optional<qint64> botStatus;
    std::optional<QList<nlohmann::json>> phones;
    std::optional<bool> allowCloseCase;
    std::optional<bool> allowChat;
    std::optional<UnassignCustomerAvatar> avatar;

    static constexpr auto fields()
    {
        using C = UnassignCustomerData;
        // Most keys are in snake_case, but "botStatus" is not; changing it to match its neighbours
        // would break the link to the sent key.
        return recordTable(
            "UnassignCustomerData", ZARA_FIELD(C, conversationId, "conversation_id"),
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

// The answer of unlinking a conversation's customer; an answer without "success" counts as a
// success.
struct UnassignCustomers
{
    // Starts true, unlike the forward and unpin answers, so a default-built object already reads
    // as a success before any answer has been read into it.
    bool success = true;
    QList<nlohmann::json> errors;
    // Can be none alongside a true `success`, so a successful outcome alone does not allow reading
    // the conversation.
    std::optional<UnassignCustomerData> data;

    static constexpr auto fields()
    {
        using C = UnassignCustomers;
        return recordTable("UnassignCustomers", ZARA_FIELD(C, success, "success"),
                           ZARA_FIELD(C, errors, "errors"), ZARA_FIELD(C, data, "data"));
    }
};

} // namespace zara::chatting
