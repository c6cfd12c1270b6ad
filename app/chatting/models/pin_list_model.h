/*
 * Describes the list of pinned messages of an internal conversation. `PinListModel` carries the
 * outcome and the list, and each `PinItem` takes in the shared chat records for its sender, its
 * quoted message and its file. The static `fields()` tables link members to keys, and the member
 * initializers give the state of an item before anything is read into it.
 */
#pragma once

#include "data/chat/chat_detail.h"
#include "data/chat/chat_detail_user.h"
#include "data/chat/file_name.h"
#include "data/record/record.h"

#include <nlohmann/json.hpp>
#include <optional>

namespace zara::chatting {

ZARA_RECORD_NAMESPACE;

// One pinned message of an internal conversation, as the pin list answers it.
struct PinItem
{
    // Bound to "internal_chat_detail_id", so this is the id of the message, not of the
    // conversation, which is the next field. The default -1 keeps an unset id apart from 0.
    qint64 id = -1;
    qint64 internalChatId = -1;
    qint64 senderId = -1;
    QString senderName;
    QString href;
    QString thumb;
    QString content;
    qint64 type = -1;
    // Untyped and null by default; check that it has the expected shape before iterating.
    nlohmann::json reacts;
    std::optional<QString> file;
    // Keys are texts and values raw JSON. None and an empty map are different states, so test the
    // optional first.
    std::optional<QMap<QString, nlohmann::json>> params;
    std::optional<qint64> stickerId;
    std::optional<QString> description;
    QString createdAt;
    QString createdAtFormat;
    qint64 createdAtTimestamp = 0;
    bool canReplied = false;
    // Starts at -1 for no id, whereas the quoted message itself is an optional; the two are filled
    // from separate keys.
    qint64 idQuotedReply = -1;
    // Typed as a full `ChatDetail`, unlike the raw JSON of the forward and unpin records.
    std::optional<ChatDetail> quoted;
    QString facebookUrl;
    qint64 facebookDeleted = 0;
    qint64 isLiked = 0;
    qint64 isEdited = 0;
    qint64 isDeleted = 0;
    bool isMsgIn = false;
    ChatDetailUser user;
    bool isPinned = false;
    QString displayTime;
    QString displayDate;
    bool sameUser = false;
    bool sameDate = false;
    // Filled from "file_info" although the member is called `fileName`; the unpin record uses the
    // key "file_name" for its own.
    FileName fileName;
    QString size;

    static constexpr auto fields()
    {
        using C = PinItem;
        return recordTable(
            "PinItem", ZARA_FIELD(C, id, "internal_chat_detail_id"),
            ZARA_FIELD(C, internalChatId, "internal_chat_id"), ZARA_FIELD(C, senderId, "sender_id"),
            ZARA_FIELD(C, senderName, "sender_name"), ZARA_FIELD(C, href, "href"),
            ZARA_FIELD(C, thumb, "thumb"), ZARA_FIELD(C, content, "content"),
            ZARA_FIELD(C, type, "type"), ZARA_FIELD(C, reacts, "reacts"),
            ZARA_FIELD(C, file, "file"), ZARA_FIELD(C, params, "params"),
            ZARA_FIELD(C, stickerId, "sticker_id"), ZARA_FIELD(C, description, "description"),
            ZARA_FIELD(C, createdAt, "created_at"),
            ZARA_FIELD(C, createdAtFormat, "created_at_format"),
            ZARA_FIELD(C, createdAtTimestamp, "created_at_timestamp"),
            ZARA_FIELD(C, canReplied, "can_replied"),
            ZARA_FIELD(C, idQuotedReply, "id_quoted_reply"), ZARA_FIELD(C, quoted, "quoted"),
            ZARA_FIELD(C, facebookUrl, "facebook_url"),
            ZARA_FIELD(C, facebookDeleted, "facebook_deleted"), ZARA_FIELD(C, isLiked, "is_liked"),
            ZARA_FIELD(C, isEdited, "is_edited"), ZARA_FIELD(C, isDeleted, "is_deleted"),
            ZARA_FIELD(C, isMsgIn, "is_msg_in"), ZARA_FIELD(C, user, "user"),
            ZARA_FIELD(C, isPinned, "is_pinned"), ZARA_FIELD(C, displayTime, "display_time"),
            ZARA_FIELD(C, displayDate, "display_date"), ZARA_FIELD(C, sameUser, "same_user"),
            ZARA_FIELD(C, sameDate, "same_date"), ZARA_FIELD(C, fileName, "file_info"),
            ZARA_FIELD(C, size, "size"));
    }
};

// The pinned messages of an internal conversation; the pin state persists it whole.
struct PinListModel
{
    // False until an answer sets it, so an empty default-built model does not pass for a
    // conversation without pins.
    bool success = false;
    QList<nlohmann::json> errors;
    QList<PinItem> data;

    static constexpr auto fields()
    {
        using C = PinListModel;
        return recordTable("PinListModel", ZARA_FIELD(C, success, "success"),
                           ZARA_FIELD(C, errors, "errors"), ZARA_FIELD(C, data, "data"));
    }
};

} // namespace zara::chatting
