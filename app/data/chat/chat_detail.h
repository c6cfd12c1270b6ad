#pragma once

#include "data/chat/boxed.h"
#include "data/chat/chat_detail_user.h"
#include "data/chat/detail_react.h"
#include "data/chat/file_name.h"
#include "data/record/record.h"

#include <QByteArray>
#include <optional>

namespace zara {

// One message of an internal (staff-to-staff) conversation: from the internal chat API, the live
// internal-chat payload, push-message data, and the chat detail cache. Built locally too while a
// message is being sent (negative id, `loading`), and copied with `error` when sending fails.
//
// Every field but `thumbVideo` is in the table, in the order of the text form; `thumbVideo`
// (a video's thumbnail image) never travels in JSON but takes part in equality and the text form.
// zara::fromJson<ChatDetail> / zara::toJson are the typed reader and writer; fromStringJson is
// the lenient reader for push-message data.
struct ChatDetail
{
    bool loading = false;
    bool error = false;
    qint64 id = -1;
    qint64 internalChatId = -1;
    qint64 senderId = -1;
    QString senderName;
    QString href;
    QString thumb;
    std::optional<QByteArray> thumbVideo;
    QString content;
    qint64 type = -1;
    std::optional<QList<QString>> reacts;
    QList<DetailReact> detailReacts;
    std::optional<QString> file;
    std::optional<QMap<QString, nlohmann::json>> params;
    std::optional<qint64> stickerId;
    nlohmann::json description; // any JSON value; null is none
    QString createdAt;
    QString createdAtFormat;
    qint64 createdAtTimestamp = 0;
    bool canReplied = false;
    qint64 idQuotedReply = -1;
    Boxed<ChatDetail> quoted;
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
    QString smallThumb;
    std::optional<FileName> fileName;
    QString size;
    qint64 isMsgForward = 0;

    static constexpr auto fields()
    {
        using C = ChatDetail;
        return recordTable(
            "ChatDetail", ZARA_FIELD(C, loading, "loading"), ZARA_FIELD(C, error, "error"),
            ZARA_FIELD(C, id, "internal_chat_detail_id"),
            ZARA_FIELD(C, internalChatId, "internal_chat_id"), ZARA_FIELD(C, senderId, "sender_id"),
            ZARA_FIELD(C, senderName, "sender_name"), ZARA_FIELD(C, href, "href"),
            ZARA_FIELD(C, thumb, "thumb"), ZARA_FIELD(C, content, "content"),
            ZARA_FIELD(C, type, "type"), ZARA_FIELD(C, reacts, "reacts"),
            ZARA_FIELD(C, detailReacts, "detail_reacts"), ZARA_FIELD(C, file, "file"),
            ZARA_FIELD(C, params, "params"), ZARA_FIELD(C, stickerId, "sticker_id"),
            ZARA_FIELD(C, description, "description"), ZARA_FIELD(C, createdAt, "created_at"),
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
            ZARA_FIELD(C, sameDate, "same_date"), ZARA_FIELD(C, smallThumb, "small_thumb"),
            ZARA_FIELD(C, fileName, "file_info"), ZARA_FIELD(C, size, "size"),
            ZARA_FIELD(C, isMsgForward, "is_msg_forward"));
    }

    // Reads push-message data, whose values are normally all texts: integers and flags are taken
    // from their text forms, nested values from JSON texts, the thumbnail from Base64 (a bad
    // Base64 text gives empty bytes). Throws RecordReadError when a list, map or text field holds
    // another kind, or a nested JSON text does not read.
    static ChatDetail fromStringJson(const nlohmann::json &data);
};

bool operator==(const ChatDetail &a, const ChatDetail &b);
QString toText(const ChatDetail &message);
// Found by the record machinery when a message is printed as part of another record.
void appendText(QString &out, const ChatDetail &message);

} // namespace zara
