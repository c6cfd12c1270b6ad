/*
 * Describes the answer to adding a note as plain structs, each with a static table that ties its
 * members to JSON keys. The answer holds the conversation by value, which in turn holds its group
 * and picture, and the group holds its counters. The nested structs therefore have to be declared
 * before the ones that contain them. There is no logic here beyond the defaults and the tables, so
 * a change of key or type takes effect through fields().
 */
#pragma once

#include "data/record/record.h"

#include <nlohmann/json.hpp>
#include <optional>

namespace zara::chatting {

ZARA_RECORD_NAMESPACE;

// The counters of the group, as texts (empty by default, not "0").
struct AddChatNoteStat
{
    // A count of 12 is held as the text "12". QString::toInt on the empty default returns 0 but
    // sets its ok flag to false, which tells an unset counter from a real "0".
    QString total_count;
    QString total_not_replied;

    static constexpr auto fields()
    {
        using C = AddChatNoteStat;
        // The record's name differs from the struct's name, and the keys are spelled out beside
        // the members, so renaming the C++ type or a member does not by itself change either text.
        return recordTable("CustomerStat", ZARA_FIELD(C, total_count, "total_count"),
                           ZARA_FIELD(C, total_not_replied, "total_not_replied"));
    }
};

// The group of the conversation in an add-note answer.
struct AddChatNoteGroup
{
    qint64 id = 0;
    QString name;
    QString code;
    QString telegram;
    AddChatNoteStat stat;

    static constexpr auto fields()
    {
        using C = AddChatNoteGroup;
        return recordTable("Group", ZARA_FIELD(C, id, "id"), ZARA_FIELD(C, name, "name"),
                           ZARA_FIELD(C, code, "code"), ZARA_FIELD(C, telegram, "telegram"),
                           ZARA_FIELD(C, stat, "stat"));
    }
};

// The customer's picture in the conversation.
struct AddChatNoteAvatar
{
    QString user;
    QString type;

    static constexpr auto fields()
    {
        using C = AddChatNoteAvatar;
        return recordTable("Avatar", ZARA_FIELD(C, user, "user"), ZARA_FIELD(C, type, "type"));
    }
};

// The conversation of an add-note answer, its fields named as their keys; carried, not interpreted.
struct AddChatNoteData
{
    qint64 conversation_id = 0;
    QString sender_id;
    qint64 locked_by = 0;
    QString sender_name;
    QString display_name;
    qint64 type = 0;
    // Optional, unlike unread_count, so that a conversation without a count stays distinct from
    // one with 0 messages.
    std::optional<qint64> message_count;
    qint64 unread_count = 0;
    QString created_at;
    QString updated_at;
    qint64 created_at_timestamp = 0;
    qint64 updated_at_timestamp = 0;
    qint64 id_customer = 0;
    QString customer_name;
    QString locked_name;
    bool allow_transfer = false;
    bool allow_unlock = false;
    bool allow_lock = false;
    bool allow_revoke = false;
    QString oa_name;
    QString last_message;
    AddChatNoteGroup group;
    // The elements stay raw JSON, so code that starts using one has to check its type first.
    // ConversationInfo holds the same key as integers.
    QList<nlohmann::json> tag_ids;
    QList<nlohmann::json> tags;
    // The key is camel case as well, unlike the keys around it; respelling it in the table would
    // make it a different key.
    qint64 botStatus = 0;
    QList<nlohmann::json> phones;
    bool allow_close_case = false;
    bool allow_chat = false;
    AddChatNoteAvatar avatar;
    QList<QString> notes;

    static constexpr auto fields()
    {
        using C = AddChatNoteData;
        // A member is tied to its key only by its entry here, so a new field needs both a
        // declaration above and an entry in this table.
        return recordTable(
            "AddChatNoteData", ZARA_FIELD(C, conversation_id, "conversation_id"),
            ZARA_FIELD(C, sender_id, "sender_id"), ZARA_FIELD(C, locked_by, "locked_by"),
            ZARA_FIELD(C, sender_name, "sender_name"), ZARA_FIELD(C, display_name, "display_name"),
            ZARA_FIELD(C, type, "type"), ZARA_FIELD(C, message_count, "message_count"),
            ZARA_FIELD(C, unread_count, "unread_count"), ZARA_FIELD(C, created_at, "created_at"),
            ZARA_FIELD(C, updated_at, "updated_at"),
            ZARA_FIELD(C, created_at_timestamp, "created_at_timestamp"),
            ZARA_FIELD(C, updated_at_timestamp, "updated_at_timestamp"),
            ZARA_FIELD(C, id_customer, "id_customer"),
            ZARA_FIELD(C, customer_name, "customer_name"),
            ZARA_FIELD(C, locked_name, "locked_name"),
            ZARA_FIELD(C, allow_transfer, "allow_transfer"),
            ZARA_FIELD(C, allow_unlock, "allow_unlock"), ZARA_FIELD(C, allow_lock, "allow_lock"),
            ZARA_FIELD(C, allow_revoke, "allow_revoke"), ZARA_FIELD(C, oa_name, "oa_name"),
            ZARA_FIELD(C, last_message, "last_message"), ZARA_FIELD(C, group, "group"),
            ZARA_FIELD(C, tag_ids, "tag_ids"), ZARA_FIELD(C, tags, "tags"),
            ZARA_FIELD(C, botStatus, "botStatus"), ZARA_FIELD(C, phones, "phones"),
            ZARA_FIELD(C, allow_close_case, "allow_close_case"),
            ZARA_FIELD(C, allow_chat, "allow_chat"), ZARA_FIELD(C, avatar, "avatar"),
            ZARA_FIELD(C, notes, "notes"));
    }
};

// The answer of adding a note to a social conversation: the conversation as the server holds it
// afterwards.
struct AddChatNoteModel
{
    bool success = false;
    QList<nlohmann::json> errors;
    // Held by value, so even a default-constructed answer contains a conversation, with
    // conversation_id 0. Look at `success` rather than at the presence of data.
    AddChatNoteData data;

    static constexpr auto fields()
    {
        using C = AddChatNoteModel;
        return recordTable("AddChatNoteModel", ZARA_FIELD(C, success, "success"),
                           ZARA_FIELD(C, errors, "errors"), ZARA_FIELD(C, data, "data"));
    }
};

} // namespace zara::chatting
