#pragma once

#include "core/chat_cache/chat_cache_entry.h"

#include <QList>
#include <variant>

namespace zara {

// Before any stored copy was read: the cache is empty.
struct SaveChatInitial
{
    QList<ChatCacheEntry> data;
    bool operator==(const SaveChatInitial &) const = default;
};

// After a stored copy was read, and after every handled event.
struct SaveChatLoaded
{
    QList<ChatCacheEntry> data;
    bool operator==(const SaveChatLoaded &) const = default;
};

using SaveChatState = std::variant<SaveChatInitial, SaveChatLoaded>;

// The cache entries of either state, in order.
const QList<ChatCacheEntry> &cacheData(const SaveChatState &state);

} // namespace zara
