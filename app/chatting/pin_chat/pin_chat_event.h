#pragma once

#include <variant>

namespace zara::chatting {

struct GetPinListEvent
{
    int internalChatId = -1;
};
struct AddPinChatEvent
{
    int internalChatId = -1;
    int internalChatDetailId = -1;
};
struct RemovePinChatEvent
{
    int internalChatId = -1;
    int internalChatDetailId = -1;
};
// Back to nothing loaded, the stored copy deleted (logout).
struct ResetPinChatEvent
{
};

// The events of the pinned messages.
using PinChatEvent =
    std::variant<GetPinListEvent, AddPinChatEvent, RemovePinChatEvent, ResetPinChatEvent>;

} // namespace zara::chatting
