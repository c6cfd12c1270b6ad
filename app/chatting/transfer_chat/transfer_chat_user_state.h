#pragma once

#include "chatting/models/transfer_lists.h"

#include <exception>
#include <variant>

namespace zara::chatting {

enum class TransferListUserKind { Initial, Loading, Loaded, Error };

// One state of the staff pick list: the pages loaded so far with the page last loaded, whether
// the last page was reached and whether a further page is being fetched; or the failure of the
// last fetch.
struct TransferChatUserState
{
    TransferListUserKind kind = TransferListUserKind::Initial;
    TransferListUser transferListUser;
    int currentPage = 0;
    bool hasReachedMax = false;
    bool isLoadingMore = false;
    std::exception_ptr error;

    bool operator==(const TransferChatUserState &other) const
    {
        return kind == other.kind && error == other.error &&
               transferListUser == other.transferListUser && currentPage == other.currentPage &&
               hasReachedMax == other.hasReachedMax && isLoadingMore == other.isLoadingMore;
    }
};

struct GetTransferListUserEvent
{
    int page = 1;
};
struct SearchByNameEvent
{
    QString keyword;
    int page = 1;
};
// Back to nothing loaded, the stored copy deleted (logout).
struct ResetTransferListUserEvent
{
};

// The events of the staff pick list.
using TransferChatUserEvent =
    std::variant<GetTransferListUserEvent, SearchByNameEvent, ResetTransferListUserEvent>;

} // namespace zara::chatting
