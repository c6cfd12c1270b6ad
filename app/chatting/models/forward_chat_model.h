/*
 * Describes the answer of forwarding an internal chat message as nested plain records.
 * `ForwardChatModel` holds the outcome and at most one `ForwardChatData`, which in turn may hold a
 * `ForwardChatUser`. Each record carries a static `fields()` table that pairs its members with the
 * keys of the answer; beyond these tables the structs have no logic. The inner records are
 * declared first because a `std::optional` member needs the complete type it holds by value.
 */
#pragma once

#include "data/record/record.h"

#include <nlohmann/json.hpp>
#include <optional>

namespace zara::chatting {

ZARA_RECORD_NAMESPACE;

// The sender of a forwarded message; every field none when missing.
struct ForwardChatUser
{
    // An optional keeps a sender without an id apart from one whose id was sent as 0.
    std::optional<qint64> id;
    std::optional<QString> username;
    std::optional<QString> fullName;
    std::optional<QString> email;
    std::optional<QString> role;
    std::optional<QString> avatar;

    // Being `static constexpr`, the table needs no object. It is what ties a member to its key: a
    // new member needs an entry here as well, and the key string must keep the server's spelling
    // even when the member is renamed.
    static constexpr auto fields()
    {
        using C = ForwardChatUser;
        return recordTable("ForwardChatUser", ZARA_FIELD(C, id, "id"),
                           ZARA_FIELD(C, username, "username"),
                           ZARA_FIELD(C, fullName, "full_name"), ZARA_FIELD(C, email, "email"),
                           ZARA_FIELD(C, role, "role"), ZARA_FIELD(C, avatar, "avatar"));
    }
};

// A forwarded message as the forward call answers it; every field none when missing, the
// untyped ones held as sent.
struct ForwardChatData
{
    std::optional<qint64> internalChatDetailId;
    std::optional<qint64> internalChatId;
    std::optional<qint64> senderId;
    std::optional<QString> senderName;
    std::optional<QString> content;
    std::optional<qint64> type;
    // A default-built `nlohmann::json` is null, so null stands both for a key that was not sent
    // and for one sent as null.
    nlohmann::json detailReacts;
    std::optional<QString> createdAt;
    std::optional<QString> createdAtFormat;
    std::optional<QString> file;
    std::optional<QString> href;
    std::optional<QString> thumb;
    std::optional<QString> description;
    nlohmann::json stickerId;
    nlohmann::json params;
    nlohmann::json idQuotedReply;
    nlohmann::json quoted;
    std::optional<QString> facebookUrl;
    std::optional<qint64> facebookDeleted;
    std::optional<qint64> isLiked;
    std::optional<qint64> isEdited;
    std::optional<qint64> isDeleted;
    // Has three states: test the optional for presence and its value for the answer, since `if
    // (canReplied)` is also true for a sent false.
    std::optional<bool> canReplied;
    std::optional<bool> isMsgIn;
    // Reading a sender's name takes two checks, first this optional, then the one inside it.
    std::optional<ForwardChatUser> user;
    std::optional<qint64> createdAtTimestamp;
    std::optional<bool> isPinned;
    std::optional<QString> displayTime;
    std::optional<QString> displayDate;
    std::optional<bool> sameUser;
    std::optional<bool> sameDate;
    std::optional<QString> size;
    nlohmann::json fileInfo;
    nlohmann::json reacts;

    static constexpr auto fields()
    {
        using C = ForwardChatData;
        return recordTable(
            "ForwardChatData", ZARA_FIELD(C, internalChatDetailId, "internal_chat_detail_id"),
            ZARA_FIELD(C, internalChatId, "internal_chat_id"), ZARA_FIELD(C, senderId, "sender_id"),
            ZARA_FIELD(C, senderName, "sender_name"), ZARA_FIELD(C, content, "content"),
            ZARA_FIELD(C, type, "type"), ZARA_FIELD(C, detailReacts, "detail_reacts"),
            ZARA_FIELD(C, createdAt, "created_at"),
            ZARA_FIELD(C, createdAtFormat, "created_at_format"), ZARA_FIELD(C, file, "file"),
            ZARA_FIELD(C, href, "href"), ZARA_FIELD(C, thumb, "thumb"),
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
            ZARA_FIELD(C, fileInfo, "file_info"), ZARA_FIELD(C, reacts, "reacts"));
    }
};

// The answer of forwarding an internal message; only `success` is read.
struct ForwardChatModel
{
    bool success = false;
    QList<nlohmann::json> errors;
    // Nothing in the type ties this to `success`, so check it before reading the message.
    std::optional<ForwardChatData> data;

    static constexpr auto fields()
    {
        using C = ForwardChatModel;
        return recordTable("ForwardChatModel", ZARA_FIELD(C, success, "success"),
                           ZARA_FIELD(C, errors, "errors"), ZARA_FIELD(C, data, "data"));
    }
};

} // namespace zara::chatting
