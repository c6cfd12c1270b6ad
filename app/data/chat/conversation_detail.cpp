/*
 * Builds a ConversationDetail from push-message data. fromStringJson passes the reader below to
 * readPushMessage together with the type name. The reader takes the common fields through
 * readCommonPushFields, reads its own ones directly, and leaves the quoted message and the user to
 * readQuotedAndUser.
 */
#include "data/chat/conversation_detail.h"

#include "data/chat/push_message_rules.h"

namespace zara {

namespace {

ConversationDetail readConversationDetail(const nlohmann::json &json)
{
    const PushDataReader data(json);
    ConversationDetail m;
    // The -1 given here is the same value the struct starts with.
    m.id = data.integer("conversation_detail_id", -1);
    m.conversationId = data.integer("conversation_id", -1);
    readCommonPushFields(data, m, &PushDataReader::looseTrue);

    m.senderId = data.text("sender_id");
    m.description = data.text("description");
    m.sendStatus = data.text("send_status");
    m.errorMessage = data.text("error_message");
    m.fileName = data.text("file_name");

    // Only a JSON text is accepted for "quoted": a map fails like any other kind.
    readQuotedAndUser(data, m, [](const nlohmann::json &quoted) {
        // The quoted message goes through this same reader, so a quote within a quote recurses.
        return readConversationDetail(objectFromJsonText(quoted));
    });
    return m;
}

} // namespace

ConversationDetail ConversationDetail::fromStringJson(const nlohmann::json &data)
{
    return readPushMessage("ConversationDetail", readConversationDetail, data);
}

ZARA_PUSH_MESSAGE_FUNCTIONS(ConversationDetail)

} // namespace zara
