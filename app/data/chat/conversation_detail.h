#pragma once

#include "data/chat/boxed.h"
#include "data/chat/chat_detail_user.h"
#include "data/record/record.h"

#include <QByteArray>
#include <optional>

namespace zara {

// One message of a social conversation between staff and a customer: from the social chat API,
// push-message data, and carried by the app-wide event bus. The social counterpart of
// ChatDetail with fields and readers of its own.
//
// Every field but `thumbVideo` is in the table; `thumbVideo` never travels in JSON and is read by
// neither reader, but takes part in equality and the text form. zara::fromJson /
// zara::toJson are the typed reader and writer; fromStringJson reads push-message data.
struct ConversationDetail
{
    bool loading = false;
    bool error = false;
    qint64 id = -1;
    qint64 conversationId = -1;
    QString senderId;
    QString senderName;
    QString href;
    QString thumb;
    std::optional<QByteArray> thumbVideo;
    QString content;
    QString description;
    qint64 type = -1;
    QString createdAt;
    qint64 createdAtTimestamp = 0;
    bool canReplied = false;
    qint64 idQuotedReply = -1;
    Boxed<ConversationDetail> quoted;
    QString facebookUrl;
    qint64 facebookDeleted = 0;
    qint64 isLiked = 0;
    bool isMsgIn = false;
    ChatDetailUser user;
    bool isPinned = false;
    QString sendStatus;
    QString errorMessage;
    QString fileName;
    nlohmann::json sendInfoIsLink; // any JSON value; null is none
    bool sameUser = false;
    bool sameDate = false;
    QString size;

    static constexpr auto fields()
    {
        using C = ConversationDetail;
        return recordTable(
            "ConversationDetail", ZARA_FIELD(C, loading, "loading"), ZARA_FIELD(C, error, "error"),
            ZARA_FIELD(C, id, "conversation_detail_id"),
            ZARA_FIELD(C, conversationId, "conversation_id"), ZARA_FIELD(C, senderId, "sender_id"),
            ZARA_FIELD(C, senderName, "sender_name"), ZARA_FIELD(C, href, "href"),
            ZARA_FIELD(C, thumb, "thumb"), ZARA_FIELD(C, content, "content"),
            ZARA_FIELD(C, description, "description"), ZARA_FIELD(C, type, "type"),
            ZARA_FIELD(C, createdAt, "created_at"),
            ZARA_FIELD(C, createdAtTimestamp, "created_at_timestamp"),
            ZARA_FIELD(C, canReplied, "can_replied"),
            ZARA_FIELD(C, idQuotedReply, "id_quoted_reply"), ZARA_FIELD(C, quoted, "quoted"),
            ZARA_FIELD(C, facebookUrl, "facebook_url"),
            ZARA_FIELD(C, facebookDeleted, "facebook_deleted"), ZARA_FIELD(C, isLiked, "is_liked"),
            ZARA_FIELD(C, isMsgIn, "is_msg_in"), ZARA_FIELD(C, user, "user"),
            ZARA_FIELD(C, isPinned, "is_pinned"), ZARA_FIELD(C, sendStatus, "send_status"),
            ZARA_FIELD(C, errorMessage, "error_message"), ZARA_FIELD(C, fileName, "file_name"),
            ZARA_FIELD(C, sendInfoIsLink, "send_info_is_link"),
            ZARA_FIELD(C, sameUser, "same_user"), ZARA_FIELD(C, sameDate, "same_date"),
            ZARA_FIELD(C, size, "size"));
    }

    // Reads push-message data, whose values are normally all texts: integers and flags come
    // from their text forms (flags: "true" in any case, or "1"), "quoted" must be a JSON text
    // and "user" a JSON text or a map. Throws RecordReadError when a text field holds another
    // kind or a nested value does not read.
    static ConversationDetail fromStringJson(const nlohmann::json &data);
};

bool operator==(const ConversationDetail &a, const ConversationDetail &b);
QString toText(const ConversationDetail &message);
// Found by the record machinery when a message is printed as part of another record.
void appendText(QString &out, const ConversationDetail &message);

} // namespace zara
