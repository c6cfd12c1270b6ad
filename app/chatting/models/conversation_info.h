/*
 * Holds the social conversation record together with its group, counters and picture, each struct
 * carrying the table that ties its members to JSON keys. The structs nest by value, from the
 * counters up to the conversation, so their declaration order matters. Defaults carry meaning
 * here: several ids and numbers start at -1 so that an unset value differs from 0, and a
 * default-constructed conversation stands for no selection.
 */
#pragma once

#include "data/models/tag_model.h"
#include "data/record/record.h"

#include <optional>

namespace zara::chatting {

ZARA_RECORD_NAMESPACE;

// The counters of a chat group, as decimal texts.
struct Stat
{
    // Starts as "0" and not as an empty text, so an untouched counter can be shown or converted as
    // it is. The counters in add_chat_note_model.h and conversation_response.h start empty
    // instead.
    QString totalCount = QStringLiteral("0");
    QString totalNotReplied = QStringLiteral("0");

    static constexpr auto fields()
    {
        return recordTable("Stat", ZARA_FIELD(Stat, totalCount, "total_count"),
                           ZARA_FIELD(Stat, totalNotReplied, "total_not_replied"));
    }
};

// A chat group of social conversations: the group of a conversation and an item of the group
// list. Id -1 is the all-groups entry.
struct ConversationGroup
{
    // A default-constructed group therefore equals the all-groups entry in its id. Code that
    // builds a real group has to set the id, or it will be taken for that entry.
    qint64 id = -1;
    QString name;
    QString code;
    QString telegram;
    Stat stat;

    static constexpr auto fields()
    {
        using C = ConversationGroup;
        return recordTable("ConversationGroup", ZARA_FIELD(C, id, "id"),
                           ZARA_FIELD(C, name, "name"), ZARA_FIELD(C, code, "code"),
                           ZARA_FIELD(C, telegram, "telegram"), ZARA_FIELD(C, stat, "stat"));
    }
};

// The picture of the customer of a conversation.
struct ConversationAvatar
{
    QString user;
    QString type;

    static constexpr auto fields()
    {
        return recordTable("ConversationAvatar", ZARA_FIELD(ConversationAvatar, user, "user"),
                           ZARA_FIELD(ConversationAvatar, type, "type"));
    }
};

// One conversation with a customer writing in from a social channel. The default value stands
// for "no conversation selected" (its createdAt is empty).
struct ConversationInfo
{
    // Read from "conversation_id", not "id"; the key "id" belongs to the nested group.
    qint64 id = -1;
    QString senderId;
    QString senderName;
    // Tied to the key "display_name", while senderName and customerName have keys of their own, so
    // the three names can differ.
    QString name;
    qint64 type = -1;
    // No value means that no count is known, which is not the same as 0 messages.
    std::optional<qint64> messageCount;
    // Starts at -1, so a test for unread messages should be "greater than 0"; "not equal to 0"
    // would also accept the unset value.
    qint64 unreadCount = -1;
    QString updatedAt;
    // Empty in the default value, which is how no selection is recognised; a conversation built by
    // hand needs this text set to count as selected.
    QString createdAt;
    qint64 updatedAtTimestamp = 0;
    qint64 createdAtTimestamp = 0;
    // Starts at -1 here but at 0 in AddChatNoteData and ConversationData, so copying between these
    // records also carries over a different unset value.
    qint64 idCustomer = -1;
    QString customerName;
    QString lockedName;
    bool allowTransfer = false;
    bool allowUnlock = false;
    bool allowLock = false;
    bool allowRevoke = false;
    QString oaName;
    ConversationGroup group;
    QString lastMessage;
    QList<qint64> tagIds;
    QList<TagModel> tags;
    qint64 botStatus = 0;
    QList<QString> phones;
    bool allowCloseCase = false;
    bool allowChat = false;
    ConversationAvatar avatar;
    qint64 lockedBy = -1;
    QList<QString> notes;
    QString content;
    QString thumb;
    QString href;
    QString fileName;
    QString fileExt;
    QString sendStatus;
    bool isMsgIn = false;

    static constexpr auto fields()
    {
        using C = ConversationInfo;
        // Member names and keys differ in more than case style, for example id and
        // "conversation_id" or name and "display_name", so a key cannot be derived from its
        // member. "botStatus" is the one camel-case key.
        return recordTable(
            "ConversationInfo", ZARA_FIELD(C, id, "conversation_id"),
            ZARA_FIELD(C, senderId, "sender_id"), ZARA_FIELD(C, senderName, "sender_name"),
            ZARA_FIELD(C, name, "display_name"), ZARA_FIELD(C, type, "type"),
            ZARA_FIELD(C, messageCount, "message_count"),
            ZARA_FIELD(C, unreadCount, "unread_count"), ZARA_FIELD(C, updatedAt, "updated_at"),
            ZARA_FIELD(C, createdAt, "created_at"),
            ZARA_FIELD(C, updatedAtTimestamp, "updated_at_timestamp"),
            ZARA_FIELD(C, createdAtTimestamp, "created_at_timestamp"),
            ZARA_FIELD(C, idCustomer, "id_customer"), ZARA_FIELD(C, customerName, "customer_name"),
            ZARA_FIELD(C, lockedName, "locked_name"),
            ZARA_FIELD(C, allowTransfer, "allow_transfer"),
            ZARA_FIELD(C, allowUnlock, "allow_unlock"), ZARA_FIELD(C, allowLock, "allow_lock"),
            ZARA_FIELD(C, allowRevoke, "allow_revoke"), ZARA_FIELD(C, oaName, "oa_name"),
            ZARA_FIELD(C, group, "group"), ZARA_FIELD(C, lastMessage, "last_message"),
            ZARA_FIELD(C, tagIds, "tag_ids"), ZARA_FIELD(C, tags, "tags"),
            ZARA_FIELD(C, botStatus, "botStatus"), ZARA_FIELD(C, phones, "phones"),
            ZARA_FIELD(C, allowCloseCase, "allow_close_case"),
            ZARA_FIELD(C, allowChat, "allow_chat"), ZARA_FIELD(C, avatar, "avatar"),
            ZARA_FIELD(C, lockedBy, "locked_by"), ZARA_FIELD(C, notes, "notes"),
            ZARA_FIELD(C, content, "content"), ZARA_FIELD(C, thumb, "thumb"),
            ZARA_FIELD(C, href, "href"), ZARA_FIELD(C, fileName, "file_name"),
            ZARA_FIELD(C, fileExt, "file_ext"), ZARA_FIELD(C, sendStatus, "send_status"),
            ZARA_FIELD(C, isMsgIn, "is_msg_in"));
    }
};

} // namespace zara::chatting
