/*
 * Describes the answer of unpinning an internal message. `UnPinModel` carries the outcome and a
 * list of `UnPinItem`, each with its `UnPinUser` held by value. The fields resemble those of the
 * pinned-message record, but several types, defaults and keys differ, so a value cannot be copied
 * across without looking at both. The static `fields()` tables tie the members to the keys of the
 * answer.
 */
#pragma once

#include "data/record/record.h"

#include <nlohmann/json.hpp>
#include <optional>

namespace zara::chatting {

ZARA_RECORD_NAMESPACE;

// The sender of a unpinned message.
struct UnPinUser
{
    // Defaults to 0 instead of none, unlike the sender of a forwarded message, so no check is
    // needed before reading it.
    qint64 id = 0;
    QString username;
    QString fullName;
    QString email;
    QString role;
    std::optional<QString> avatar;

    static constexpr auto fields()
    {
        using C = UnPinUser;
        return recordTable("UnPinUser", ZARA_FIELD(C, id, "id"),
                           ZARA_FIELD(C, username, "username"),
                           ZARA_FIELD(C, fullName, "full_name"), ZARA_FIELD(C, email, "email"),
                           ZARA_FIELD(C, role, "role"), ZARA_FIELD(C, avatar, "avatar"));
    }
};

// A unpinned message as the unpin call answers it; carried, not interpreted.
struct UnPinItem
{
    // The ids start at 0 here and at -1 in `PinItem`; a test for an unset id has to use the value
    // of its own record.
    qint64 internalChatDetailId = 0;
    qint64 internalChatId = 0;
    qint64 senderId = 0;
    QString senderName;
    QString content;
    qint64 type = 0;
    QString createdAt;
    std::optional<QString> file;
    std::optional<QString> href;
    std::optional<QString> thumb;
    std::optional<QString> description;
    std::optional<qint64> stickerId;
    std::optional<QMap<QString, nlohmann::json>> params;
    std::optional<qint64> idQuotedReply;
    // Raw JSON, null by default, where `PinItem` holds a typed optional message.
    nlohmann::json quoted;
    std::optional<QString> facebookUrl;
    qint64 facebookDeleted = 0;
    qint64 isLiked = 0;
    qint64 isEdited = 0;
    qint64 isDeleted = 0;
    // This flag and the next start true, while `PinItem` starts both at false, so an absent key
    // reads differently in the two records.
    bool canReplied = true;
    bool isMsgIn = true;
    UnPinUser user;
    qint64 createdAtTimestamp = 0;
    // Also true by default: an item without "is_pinned" reads as pinned, so the flag alone does
    // not show that the key was sent.
    bool isPinned = true;
    QString displayTime;
    QString displayDate;
    bool sameUser = false;
    bool sameDate = false;
    std::optional<QString> size;
    // A plain text under "file_name", not the `FileName` record that `PinItem` fills from
    // "file_info".
    std::optional<QString> fileName;

    static constexpr auto fields()
    {
        using C = UnPinItem;
        return recordTable(
            "UnPinItem", ZARA_FIELD(C, internalChatDetailId, "internal_chat_detail_id"),
            ZARA_FIELD(C, internalChatId, "internal_chat_id"), ZARA_FIELD(C, senderId, "sender_id"),
            ZARA_FIELD(C, senderName, "sender_name"), ZARA_FIELD(C, content, "content"),
            ZARA_FIELD(C, type, "type"), ZARA_FIELD(C, createdAt, "created_at"),
            ZARA_FIELD(C, file, "file"), ZARA_FIELD(C, href, "href"), ZARA_FIELD(C, thumb, "thumb"),
            ZARA_FIELD(C, description, "description"), ZARA_FIELD(C, stickerId, "sticker_id"),
            ZARA_FIELD(C, params, "params"), ZARA_FIELD(C, idQuotedReply, "id_quoted_reply"),
            ZARA_FIELD(C, quoted, "quoted"), ZARA_FIELD(C, facebookUrl, "facebook_url"),
            ZARA_FIELD(C, facebookDeleted, "facebook_deleted"), ZARA_FIELD(C, isLiked, "is_liked"),
            ZARA_FIELD(C, isEdited, "is_edited"), ZARA_FIELD(C, isDeleted, "is_deleted"),
            ZARA_FIELD(C, canReplied, "can_replied"), ZARA_FIELD(C, isMsgIn, "is_msg_in"),
            ZARA_FIELD(C, user, "user"), ZARA_FIELD(C, createdAtTimestamp, "created_at_timestamp"),
            ZARA_FIELD(C, isPinned, "is_pinned"), ZARA_FIELD(C, displayTime, "display_time"),
            ZARA_FIELD(C, displayDate, "display_date"), ZARA_FIELD(C, sameUser, "same_user"),
            ZARA_FIELD(C, sameDate, "same_date"), ZARA_FIELD(C, size, "size"),
            ZARA_FIELD(C, fileName, "file_name"));
    }
};

// The answer of unpinning an internal message.
struct UnPinModel
{
    bool success = false;
    QList<nlohmann::json> errors;
    // A list, where the forward answer has a single optional message; it can be empty, so check
    // before taking the first item.
    QList<UnPinItem> data;

    static constexpr auto fields()
    {
        using C = UnPinModel;
        return recordTable("UnPinModel", ZARA_FIELD(C, success, "success"),
                           ZARA_FIELD(C, errors, "errors"), ZARA_FIELD(C, data, "data"));
    }
};

} // namespace zara::chatting
