#pragma once

#include "data/chat/chat_detail.h"
#include "data/record/record.h"

namespace zara {

// One conversation of the chat detail cache: its id and the messages a chat screen last handed
// over, in the screen's order. Persisted as {"id": ..., "messages": [...]}.
struct ChatCacheEntry
{
    qint64 id = -1;
    QList<ChatDetail> messages;

    static constexpr auto fields()
    {
        return recordTable("ChatCacheEntry", ZARA_FIELD(ChatCacheEntry, id, "id"),
                           ZARA_FIELD(ChatCacheEntry, messages, "messages"));
    }
};

} // namespace zara
