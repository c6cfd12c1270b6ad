#pragma once

#include "data/chat/chat_detail.h"

#include <QList>
#include <variant>

namespace zara {

// Stores `messages` as the cached list of conversation `internalChatId`, replacing the whole
// previous list of that conversation.
struct AddSaveChat
{
    qint64 internalChatId = -1;
    QList<ChatDetail> messages;
};

// Empties the cache and deletes its stored copy (logout).
struct ClearAllChatCache
{
};

using SaveChatEvent = std::variant<AddSaveChat, ClearAllChatCache>;

} // namespace zara
