#pragma once

#include "data/chat/chat_detail.h"
#include "data/models/chat_info.h"
#include "data/models/chat_user_suggested.h"

#include <QList>
#include <QMap>
#include <QString>
#include <exception>

namespace zara::chatting {

// The ten fields every internal chat list state carries (the persisted part).
struct InternalChatData
{
    QList<ChatUserSuggested> users;
    QList<ChatInfo> chatList;
    int page = 0;
    bool hasReachedMax = false;
    int total = 0;
    int totalSearch = 0;
    QList<ChatInfo> chatListSearch;
    int searchPage = 0;
    bool searchReachedMax = false;
    QMap<QString, QList<ChatDetail>> chatDetailCache;

    bool operator==(const InternalChatData &other) const;
};

// The kinds of internal chat list states.
enum class InternalChatKind {
    Initial,
    Loading,
    Loaded,
    Refreshing,
    Error,
    SearchLoading,
    SearchLoaded,
    SearchError,
    LocalSearchLoaded,
    Creating,
    Created,
    CreateError,
    Directing,
    Directed,
    DirectError,
    Updated,
    Refreshed,
    DetailLoaded,
};

// One state of the internal chat list: its kind, the ten fields, and the extras of some kinds
// (the failure of an error kind, which takes no part in equality; the opened chat and the
// colleague's id of Directed and DirectError).
struct InternalChatState
{
    InternalChatKind kind = InternalChatKind::Initial;
    InternalChatData data;
    std::exception_ptr error;
    ChatInfo chatInfo;
    int userId = -1;

    static InternalChatState of(InternalChatKind kind, InternalChatData data)
    {
        return {kind, std::move(data), {}, {}, -1};
    }
    InternalChatState with(InternalChatKind newKind, InternalChatData newData) const
    {
        return of(newKind, std::move(newData));
    }

    bool operator==(const InternalChatState &other) const;

    // The text of the failure carried by an error kind (empty for the others).
    QString errorText() const;
};

} // namespace zara::chatting
