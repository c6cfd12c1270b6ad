/*
 * Carries requests to the internal chat list as plain values, each struct holding just the input
 * its request needs. The alias at the end joins them into one std::variant, so a receiver picks
 * the handling by the type held, and a new event has to be added there before it can travel as an
 * InternalChatEvent.
 */
#pragma once

#include "data/chat/chat_detail.h"
#include "data/models/chat_info.h"

#include <functional>
#include <optional>
#include <variant>

namespace zara::chatting {

struct ResetInternalChatEvent
{
};
struct GetInternalChatEvent
{
};
struct RefreshInternalChatEvent
{
};
struct SearchInternalChatEvent
{
    QString name;
    bool isNewSearch = false;
};
struct LocalSearchInternalChatEvent
{
    QString text;
};
struct UpdateInternalChatDetail
{
    // An event built without an id carries -1 instead of an indeterminate number.
    int internalChatId = -1;
    QList<ChatDetail> details;
};
struct RefreshInternalChatWithIdEvent
{
    int internalChatId = -1;
    // May be empty; calling an empty std::function throws std::bad_function_call, so it has to be
    // tested first.
    std::function<void(const ChatInfo &)> onLoaded;
};
struct RefreshInternalChatWithChatDetailEvent
{
    ChatDetail detail;
};
struct RefreshInternalChatWithChatInfoEvent
{
    ChatInfo chatInfo;
};
struct CreateNewChatEvent
{
    QString name;
    QList<int> memberIds;
    // Empty when the chat is created without a picture.
    std::optional<QString> imagePath;
};
struct DirectChatEvent
{
    int userId = -1;
};
struct ReadInternalChatEvent
{
    ChatInfo chatInfo;
};
struct ReadMessage
{
    int internalChatId = -1;
};
struct LoadImageEvent
{
};
struct UpdateChatInfoEvent
{
    ChatInfo chatInfo;
};

// The events of the internal chat list.
using InternalChatEvent =
    std::variant<ResetInternalChatEvent, GetInternalChatEvent, RefreshInternalChatEvent,
                 SearchInternalChatEvent, UpdateInternalChatDetail, RefreshInternalChatWithIdEvent,
                 RefreshInternalChatWithChatDetailEvent, RefreshInternalChatWithChatInfoEvent,
                 CreateNewChatEvent, DirectChatEvent, ReadInternalChatEvent,
                 LocalSearchInternalChatEvent, ReadMessage, LoadImageEvent, UpdateChatInfoEvent>;

} // namespace zara::chatting
