#include "data/chat/conversation_detail.h"

#include "data/chat/chat_record_rules.h"
#include "data/chat/push_data_reader.h"

namespace zara {

namespace {

ConversationDetail readConversationDetail(const nlohmann::json &json)
{
    const PushDataReader data(json);
    ConversationDetail m;
    m.id = data.integer("conversation_detail_id", -1);
    m.conversationId = data.integer("conversation_id", -1);
    m.type = data.integer("type", -1);
    m.idQuotedReply = data.integer("id_quoted_reply", -1);
    m.createdAtTimestamp = data.integer("created_at_timestamp", 0);
    m.facebookDeleted = data.integer("facebook_deleted", 0);
    m.isLiked = data.integer("is_liked", 0);

    m.canReplied = data.looseTrue("can_replied");
    m.isMsgIn = data.looseTrue("is_msg_in");
    m.isPinned = data.looseTrue("is_pinned");
    m.sameUser = data.looseTrue("same_user");
    m.sameDate = data.looseTrue("same_date");

    m.senderId = data.text("sender_id");
    m.senderName = data.text("sender_name");
    m.href = data.text("href");
    m.thumb = data.text("thumb");
    m.content = data.text("content");
    m.description = data.text("description");
    m.createdAt = data.text("created_at");
    m.facebookUrl = data.text("facebook_url");
    m.sendStatus = data.text("send_status");
    m.errorMessage = data.text("error_message");
    m.fileName = data.text("file_name");
    m.size = data.text("size");

    if (const auto *quoted = data.find("quoted")) {
        try {
            NestingGuard guard;
            // Only a JSON text is accepted here: a map fails like any other kind.
            m.quoted = readConversationDetail(objectFromJsonText(*quoted));
        } catch (const RecordReadError &error) {
            throw error.within("quoted");
        }
    }
    if (auto user = data.nested("user", zara::fromJson<ChatDetailUser>))
        m.user = *user;
    return m;
}

} // namespace

ConversationDetail ConversationDetail::fromStringJson(const nlohmann::json &data)
{
    try {
        return readConversationDetail(data);
    } catch (const RecordReadError &error) {
        throw error.within("ConversationDetail");
    }
}

bool operator==(const ConversationDetail &a, const ConversationDetail &b)
{
    return a.thumbVideo == b.thumbVideo && sameTableFields(a, b);
}

void appendText(QString &out, const ConversationDetail &message)
{
    appendTableText(out, message, "thumb", "thumbVideo",
                    [&](QString &o) { appendBytesText(o, message.thumbVideo); });
}

QString toText(const ConversationDetail &message)
{
    QString out;
    appendText(out, message);
    return out;
}

} // namespace zara
