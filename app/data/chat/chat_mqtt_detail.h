/*
 * Holds the detail of a live chat message and the table that ties its fields to their JSON keys.
 * ChatMqttData reaches it through its DetailText converter, which calls fromJsonText on reading
 * and toJsonText on writing, so within that record the detail is a string value and not a nested
 * object. The table in fields() is what the record code works from, so a new member needs an entry
 * there as well as a declaration.
 */
#pragma once

#include "data/record/record.h"
#include "data/record/string_to_int_converter.h"

namespace zara {

// The detail of a live social chat message, carried as a JSON text inside the message's data
// object. The first five fields are typed; the others hold any JSON value exactly as it came
// (only a missing key or null takes the default) and compare deeply.
struct ChatMqttDetail
{
    // The three integer ids go through StringToIntConverter in the table, while msgId and senderId
    // are plain texts without a converter. Zero is what an id holds until something is read into
    // it.
    qint64 conversationDetailId = 0;
    qint64 conversationId = 0;
    QString msgId;
    QString senderId;
    qint64 userId = 0;
    // From here on the defaults are JSON values, so an untouched field is an empty JSON string and
    // not null. Keep the equals sign: with braces, nlohmann::json can take the value as a
    // one-element list and build an array. Kinds matter in comparison: the text "5" and the number
    // 5 differ, while the numbers 5 and 5.0 are equal.
    nlohmann::json content = "";
    nlohmann::json type = "";
    nlohmann::json createdAt = "";
    nlohmann::json createdTime = "";
    nlohmann::json href = "";
    nlohmann::json thumb = "";
    nlohmann::json description = "";
    nlohmann::json stickerId = "";
    nlohmann::json params = "";
    nlohmann::json senderName = "";
    nlohmann::json telegramGroupId = "";
    nlohmann::json telegramId = "";
    nlohmann::json commentId = "";
    nlohmann::json facebookUrl = "";
    // A JSON false, not a C++ bool: after a read the field may hold a number or a text, so test
    // its kind before get<bool>(), which throws on other kinds.
    nlohmann::json facebookDeleted = false;
    nlohmann::json isLiked = false;
    nlohmann::json replyMessageSent = "";
    nlohmann::json replyMessageErrorLog = "";
    nlohmann::json idQuotedReply = "";
    nlohmann::json sendStatus = "";
    nlohmann::json sendInfo = "";
    nlohmann::json lockedBy = "";
    nlohmann::json transferredTo = "";
    nlohmann::json fileName = "";
    nlohmann::json fileExt = "";
    // The default is the number 0, yet a value that was read may be a text such as "120", so code
    // that calculates with it must check the kind first.
    nlohmann::json fileSize = 0;
    nlohmann::json fileBaseName = "";
    nlohmann::json baseUrl = "";
    nlohmann::json branchCode = "";
    nlohmann::json replyTime = "";
    nlohmann::json sessionThirdParty = "";
    nlohmann::json threadId = "";
    nlohmann::json react = "";
    nlohmann::json reactUser = "";
    nlohmann::json firstReply = "";
    nlohmann::json canReplied = false;
    nlohmann::json quoted = "";
    nlohmann::json sendInfoIsLink = false;
    nlohmann::json errorMessage = "";
    nlohmann::json downloadClass = "";
    nlohmann::json contactCode = "";
    nlohmann::json isConvertedExtensions = false;

    static constexpr auto fields()
    {
        using C = ChatMqttDetail;
        // The key strings are the names used in the JSON and need not follow the member names.
        // Most are in snake case but downloadClass is not, and respelling it to match its
        // neighbours would change which key is read and written.
        return recordTable(
            "ChatMqttDetail",
            ZARA_FIELD(C, conversationDetailId, "conversation_detail_id")
                .convertedBy<StringToIntConverter>(),
            ZARA_FIELD(C, conversationId, "conversation_id").convertedBy<StringToIntConverter>(),
            ZARA_FIELD(C, msgId, "msg_id"), ZARA_FIELD(C, senderId, "sender_id"),
            ZARA_FIELD(C, userId, "user_id").convertedBy<StringToIntConverter>(),
            ZARA_FIELD(C, content, "content"), ZARA_FIELD(C, type, "type"),
            ZARA_FIELD(C, createdAt, "created_at"), ZARA_FIELD(C, createdTime, "created_time"),
            ZARA_FIELD(C, href, "href"), ZARA_FIELD(C, thumb, "thumb"),
            ZARA_FIELD(C, description, "description"), ZARA_FIELD(C, stickerId, "sticker_id"),
            ZARA_FIELD(C, params, "params"), ZARA_FIELD(C, senderName, "sender_name"),
            ZARA_FIELD(C, telegramGroupId, "telegram_group_id"),
            ZARA_FIELD(C, telegramId, "telegram_id"), ZARA_FIELD(C, commentId, "comment_id"),
            ZARA_FIELD(C, facebookUrl, "facebook_url"),
            ZARA_FIELD(C, facebookDeleted, "facebook_deleted"), ZARA_FIELD(C, isLiked, "is_liked"),
            ZARA_FIELD(C, replyMessageSent, "reply_message_sent"),
            ZARA_FIELD(C, replyMessageErrorLog, "reply_message_error_log"),
            ZARA_FIELD(C, idQuotedReply, "id_quoted_reply"),
            ZARA_FIELD(C, sendStatus, "send_status"), ZARA_FIELD(C, sendInfo, "send_info"),
            ZARA_FIELD(C, lockedBy, "locked_by"), ZARA_FIELD(C, transferredTo, "transferred_to"),
            ZARA_FIELD(C, fileName, "file_name"), ZARA_FIELD(C, fileExt, "file_ext"),
            ZARA_FIELD(C, fileSize, "file_size"), ZARA_FIELD(C, fileBaseName, "file_base_name"),
            ZARA_FIELD(C, baseUrl, "base_url"), ZARA_FIELD(C, branchCode, "branch_code"),
            ZARA_FIELD(C, replyTime, "reply_time"),
            ZARA_FIELD(C, sessionThirdParty, "session_third_party"),
            ZARA_FIELD(C, threadId, "thread_id"), ZARA_FIELD(C, react, "react"),
            ZARA_FIELD(C, reactUser, "react_user"), ZARA_FIELD(C, firstReply, "first_reply"),
            ZARA_FIELD(C, canReplied, "can_replied"), ZARA_FIELD(C, quoted, "quoted"),
            ZARA_FIELD(C, sendInfoIsLink, "send_info_is_link"),
            ZARA_FIELD(C, errorMessage, "error_message"),
            ZARA_FIELD(C, downloadClass, "downloadClass"),
            ZARA_FIELD(C, contactCode, "contact_code"),
            ZARA_FIELD(C, isConvertedExtensions, "is_converted_extensions"));
    }

    // The detail read from the JSON text it travels as; throws RecordReadError when the text is
    // not JSON, its JSON is not an object, or a typed field holds another kind.
    static ChatMqttDetail fromJsonText(const nlohmann::json &text);
    // The JSON text of the detail, keys in table order.
    static std::string toJsonText(const ChatMqttDetail &detail);
};

} // namespace zara
