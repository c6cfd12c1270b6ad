/*
 * Implements the comparisons and small helpers of the social chat list's state. A state is equal
 * to another only if its kind, the extras that matter for that kind and the whole snapshot agree.
 */
#include "chatting/social_chat/social_chat_state.h"

namespace zara::chatting {

// The id -1 marks this entry as the one that stands for all groups; the counters are kept as text.
ConversationGroup SocialChatData::allGroups(const QString &totalCount,
                                            const QString &totalNotReplied)
{
    ConversationGroup all;
    all.id = -1;
    all.name = QStringLiteral("Tất cả");
    all.stat.totalCount = totalCount;
    all.stat.totalNotReplied = totalNotReplied;
    return all;
}

// Covers each field of the struct by hand. A field added later must be added here too, or states
// that differ only in it would compare as equal.
bool SocialChatData::operator==(const SocialChatData &other) const
{
    return isUnread == other.isUnread && isNotReplied == other.isNotReplied &&
           currentGroup == other.currentGroup && groups == other.groups &&
           currentForm == other.currentForm && forms == other.forms &&
           currentType == other.currentType && conversationTypes == other.conversationTypes &&
           chatList == other.chatList && page == other.page &&
           hasReachedMax == other.hasReachedMax && total == other.total &&
           totalSearch == other.totalSearch && chatListSearch == other.chatListSearch &&
           searchPage == other.searchPage && searchReachedMax == other.searchReachedMax &&
           chatDetailCache == other.chatDetailCache &&
           assignedPhoneNumbers == other.assignedPhoneNumbers &&
           isLocalSearching == other.isLocalSearching;
}

bool SocialChatState::operator==(const SocialChatState &other) const
{
    if (kind != other.kind || error != other.error)
        return false;
    // Extras are compared only for the kinds that use them, so a leftover conversation or user id
    // does not make two Loaded states differ.
    switch (kind) {
    case SocialChatKind::BlockDone:
    case SocialChatKind::BlockError:
        if (!(conversation == other.conversation))
            return false;
        break;
    case SocialChatKind::TransferUserDone:
        if (conversationId != other.conversationId || userId != other.userId)
            return false;
        break;
    default:
        break;
    }
    return data == other.data;
}

QString SocialChatState::errorText() const
{
    if (!error)
        return {};
    // An exception_ptr cannot be read directly, so it is thrown again and caught by type.
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        // Reached when the stored exception does not derive from std::exception and thus has no
        // text.
        return QStringLiteral("unknown failure");
    }
}

} // namespace zara::chatting
