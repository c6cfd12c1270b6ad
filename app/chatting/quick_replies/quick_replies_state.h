#pragma once

#include "chatting/models/quick_reply.h"

#include <exception>
#include <variant>

namespace zara::chatting {

enum class QuickRepliesKind { Initial, Loading, Loaded, Error, Searching, Searched };

// One state of the quick replies: the list as last loaded, the result of the last search, and
// the failure of an error state.
struct QuickRepliesState
{
    QuickRepliesKind kind = QuickRepliesKind::Initial;
    QList<QuickReply> quickReplyList;
    QList<QuickReply> quickReplyListSearch;
    std::exception_ptr error;

    bool operator==(const QuickRepliesState &other) const
    {
        return kind == other.kind && error == other.error &&
               quickReplyList == other.quickReplyList &&
               quickReplyListSearch == other.quickReplyListSearch;
    }
};

struct ResetQuickRepliesEvent
{
};
struct GetQuickRepliesEvent
{
};
struct SearchQuickRepliesEvent
{
    QString keyword;
};

// The events of the quick replies.
using QuickRepliesEvent =
    std::variant<ResetQuickRepliesEvent, GetQuickRepliesEvent, SearchQuickRepliesEvent>;

} // namespace zara::chatting
