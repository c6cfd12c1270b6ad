/*
 * Decides when two list states count as the same and turns a carried failure into text. State
 * equality checks the kind first, then the extras that matter for that kind, and last the shared
 * data, which is compared field by field.
 */
#include "chatting/internal_chat/internal_chat_state.h"

namespace zara::chatting {

// A field added to InternalChatData has to be added here too, or states differing only in it will
// compare equal.
bool InternalChatData::operator==(const InternalChatData &other) const
{
    return users == other.users && chatList == other.chatList && page == other.page &&
           hasReachedMax == other.hasReachedMax && total == other.total &&
           totalSearch == other.totalSearch && chatListSearch == other.chatListSearch &&
           searchPage == other.searchPage && searchReachedMax == other.searchReachedMax &&
           chatDetailCache == other.chatDetailCache;
}

bool InternalChatState::operator==(const InternalChatState &other) const
{
    if (kind != other.kind)
        return false;
    // For other kinds the chat and user id are ignored, so two Loaded states with user ids 3 and 5
    // and the same data are equal, while two Directed ones are not.
    if (kind == InternalChatKind::Directed || kind == InternalChatKind::DirectError) {
        if (!(chatInfo == other.chatInfo) || userId != other.userId)
            return false;
    }
    return data == other.data;
}

QString InternalChatState::errorText() const
{
    if (!error)
        return {};
    try {
        // An exception_ptr cannot be read directly; rethrowing it is the way to reach what(). The
        // last handler covers thrown values not derived from std::exception.
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown failure");
    }
}

} // namespace zara::chatting
