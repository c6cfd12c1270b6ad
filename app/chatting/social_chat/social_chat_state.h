#pragma once

#include "chatting/models/conversation_form.h"
#include "chatting/models/conversation_info.h"
#include "data/chat/conversation_detail.h"

#include <QList>
#include <QMap>
#include <QString>
#include <exception>
#include <optional>

namespace zara::chatting {

// The snapshot every social chat list state carries.
struct SocialChatData
{
    bool isUnread = false;
    bool isNotReplied = false;
    ConversationGroup currentGroup = allGroups();
    QList<ConversationGroup> groups;
    ConversationForm currentForm;
    QList<ConversationForm> forms;
    std::optional<QString> currentType;
    QMap<QString, QString> conversationTypes;
    QList<ConversationInfo> chatList;
    int page = 0;
    bool hasReachedMax = false;
    int total = 0;
    int totalSearch = 0;
    QList<ConversationInfo> chatListSearch;
    int searchPage = 0;
    bool searchReachedMax = false;
    QMap<QString, QList<ConversationDetail>> chatDetailCache;
    QMap<qint64, QString> assignedPhoneNumbers;
    // A local search result is shown: no next page of chatList is asked for until the search
    // is cleared or the list starts anew. Not kept between runs.
    bool isLocalSearching = false;

    // The all-groups entry (id -1) with the given counters.
    static ConversationGroup allGroups(const QString &totalCount = QStringLiteral("0"),
                                       const QString &totalNotReplied = QStringLiteral("0"));

    bool operator==(const SocialChatData &other) const;
};

// The kinds of social chat list states.
enum class SocialChatKind {
    Initial,
    Loading,
    Loaded,
    Error,
    Refreshing,
    Refreshed,
    Updated,
    DetailLoaded,
    SearchLoading,
    SearchLoaded,
    SearchError,
    LocalSearchLoaded,
    UnreadTicked,
    NotReplyTicked,
    TypeChosen,
    FormChosen,
    GroupChosen,
    GroupsLoaded,
    GroupsError,
    ItemsGetting,
    ItemsGotten,
    ItemsError,
    BlockDoing,
    BlockDone,
    BlockError,
    TransferUserDone,
    SetCustomerLoading,
    SetCustomerLoaded,
    SetCustomerError,
};

// One state of the social chat list: its kind, the snapshot, and the extras of some kinds (the
// failure of an error kind, which takes no part in equality; the conversation of the block
// kinds; the ids of TransferUserDone).
struct SocialChatState
{
    SocialChatKind kind = SocialChatKind::Initial;
    SocialChatData data;
    std::exception_ptr error;
    ConversationInfo conversation;
    qint64 conversationId = -1;
    qint64 userId = -1;

    static SocialChatState of(SocialChatKind kind, SocialChatData data)
    {
        SocialChatState state;
        state.kind = kind;
        state.data = std::move(data);
        return state;
    }
    SocialChatState with(SocialChatKind newKind, SocialChatData newData) const
    {
        return of(newKind, std::move(newData));
    }

    bool operator==(const SocialChatState &other) const;

    // The text of the failure carried by an error kind (empty for the others).
    QString errorText() const;
};

} // namespace zara::chatting
