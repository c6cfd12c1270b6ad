#pragma once

#include "chatting/models/pin_list_model.h"

#include <exception>
#include <nlohmann/json.hpp>

namespace zara::chatting {

enum class PinChatKind { Initial, Loading, Loaded, Error };

// One state of the pinned messages: nothing loaded, loading, the pin list of a chat, or an
// error carrying either the refusal's errors list or the failure of a request.
struct PinChatState
{
    PinChatKind kind = PinChatKind::Initial;
    PinListModel pinList;
    int internalChatId = -1;
    nlohmann::json errors;      // a refusal: the answer's errors list
    std::exception_ptr failure; // a failed request

    bool operator==(const PinChatState &other) const
    {
        if (kind != other.kind)
            return false;
        if (kind == PinChatKind::Loaded)
            return pinList == other.pinList && internalChatId == other.internalChatId;
        if (kind == PinChatKind::Error)
            return errors == other.errors && failure == other.failure;
        return true;
    }
};

} // namespace zara::chatting
