#pragma once

#include "chatting/models/transfer_lists.h"

#include <exception>
#include <variant>

namespace zara::chatting {

enum class TransferListGroupKind { Initial, Loading, Loaded, Error };

// One state of the group pick list: the groups loaded, or the failure of the last fetch.
struct TransferChatGroupState
{
    TransferListGroupKind kind = TransferListGroupKind::Initial;
    TransferListGroup transferListGroup;
    std::exception_ptr error;

    bool operator==(const TransferChatGroupState &other) const
    {
        return kind == other.kind && error == other.error &&
               transferListGroup == other.transferListGroup;
    }
};

struct GetTransferListGroupEvent
{
};
struct SearchByGroupNameEvent
{
    QString keyword;
};
// Back to nothing loaded, the stored copy deleted (logout).
struct ResetTransferListGroupEvent
{
};

// The events of the group pick list.
using TransferChatGroupEvent =
    std::variant<GetTransferListGroupEvent, SearchByGroupNameEvent, ResetTransferListGroupEvent>;

} // namespace zara::chatting
