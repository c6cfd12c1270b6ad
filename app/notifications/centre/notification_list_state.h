#pragma once

#include "data/models/notification.h"

#include <variant>

namespace zara::notifications {

// What every state of a notification list carries: the notifications, the last page loaded (the
// first page is 0) and whether no further page exists.
struct NotificationListFields
{
    QList<Notification> notifications;
    int page = 0;
    bool hasReachedMax = false;
    friend bool operator==(const NotificationListFields &,
                           const NotificationListFields &) = default;
};

// The cases of one list machine's states, told apart by the machine's tag.
template <typename Tag> struct ListInitial : NotificationListFields
{
    friend bool operator==(const ListInitial &, const ListInitial &) = default;
};
template <typename Tag> struct ListLoading : NotificationListFields
{
    friend bool operator==(const ListLoading &, const ListLoading &) = default;
};
template <typename Tag> struct ListLoaded : NotificationListFields
{
    friend bool operator==(const ListLoaded &, const ListLoaded &) = default;
};
// The list changed here (a conversation was opened), not by an answer.
template <typename Tag> struct ListUpdated : NotificationListFields
{
    friend bool operator==(const ListUpdated &, const ListUpdated &) = default;
};
template <typename Tag> struct ListError : NotificationListFields
{
    QString error;
    friend bool operator==(const ListError &, const ListError &) = default;
};

struct AllNotificationsTag;
using AllNotificationsInitial = ListInitial<AllNotificationsTag>;
using AllNotificationsLoading = ListLoading<AllNotificationsTag>;
using AllNotificationsLoaded = ListLoaded<AllNotificationsTag>;
using AllNotificationsUpdated = ListUpdated<AllNotificationsTag>;
using AllNotificationsError = ListError<AllNotificationsTag>;
using AllNotificationsState =
    std::variant<AllNotificationsInitial, AllNotificationsLoading, AllNotificationsLoaded,
                 AllNotificationsError, AllNotificationsUpdated>;

struct CommunicationNotificationsTag;
using CommunicationNotificationsInitial = ListInitial<CommunicationNotificationsTag>;
using CommunicationNotificationsLoaded = ListLoaded<CommunicationNotificationsTag>;
using CommunicationNotificationsUpdated = ListUpdated<CommunicationNotificationsTag>;
using CommunicationNotificationsState =
    std::variant<CommunicationNotificationsInitial, CommunicationNotificationsLoaded,
                 CommunicationNotificationsUpdated>;

struct CampaignNotificationsTag;
using CampaignNotificationsInitial = ListInitial<CampaignNotificationsTag>;
using CampaignNotificationsLoaded = ListLoaded<CampaignNotificationsTag>;
using CampaignNotificationsState =
    std::variant<CampaignNotificationsInitial, CampaignNotificationsLoaded>;

struct TaskNotificationsTag;
using TaskNotificationsInitial = ListInitial<TaskNotificationsTag>;
using TaskNotificationsLoaded = ListLoaded<TaskNotificationsTag>;
using TaskNotificationsState = std::variant<TaskNotificationsInitial, TaskNotificationsLoaded>;

// One page of a category (the empty object: every category), from 0.
struct FilterNotificationsEvent
{
    QString object;
    int page = 0;
    friend bool operator==(const FilterNotificationsEvent &,
                           const FilterNotificationsEvent &) = default;
};
// A customer conversation was opened: its chat notifications are read.
struct ReadSocialChatAllNotificationsEvent
{
    int id = -1;
    friend bool operator==(const ReadSocialChatAllNotificationsEvent &,
                           const ReadSocialChatAllNotificationsEvent &) = default;
};
// An internal chat was opened: its chat notifications are read.
struct ReadInternalChatAllNotificationsEvent
{
    int id = -1;
    friend bool operator==(const ReadInternalChatAllNotificationsEvent &,
                           const ReadInternalChatAllNotificationsEvent &) = default;
};
struct ResetAllNotificationsEvent
{
    friend bool operator==(const ResetAllNotificationsEvent &,
                           const ResetAllNotificationsEvent &) = default;
};
using AllNotificationsEvent =
    std::variant<FilterNotificationsEvent, ReadSocialChatAllNotificationsEvent,
                 ReadInternalChatAllNotificationsEvent, ResetAllNotificationsEvent>;

struct ReadSocialChatCommunicationNotificationsEvent
{
    int id = -1;
    friend bool operator==(const ReadSocialChatCommunicationNotificationsEvent &,
                           const ReadSocialChatCommunicationNotificationsEvent &) = default;
};
struct ReadInternalChatCommunicationNotificationsEvent
{
    int id = -1;
    friend bool operator==(const ReadInternalChatCommunicationNotificationsEvent &,
                           const ReadInternalChatCommunicationNotificationsEvent &) = default;
};
struct ResetCommunicationNotificationsEvent
{
    friend bool operator==(const ResetCommunicationNotificationsEvent &,
                           const ResetCommunicationNotificationsEvent &) = default;
};
using CommunicationNotificationsEvent =
    std::variant<ReadSocialChatCommunicationNotificationsEvent,
                 ReadInternalChatCommunicationNotificationsEvent,
                 ResetCommunicationNotificationsEvent>;

struct ResetCampaignNotificationsEvent
{
    friend bool operator==(const ResetCampaignNotificationsEvent &,
                           const ResetCampaignNotificationsEvent &) = default;
};
using CampaignNotificationsEvent = std::variant<ResetCampaignNotificationsEvent>;

struct ResetTaskNotificationsEvent
{
    friend bool operator==(const ResetTaskNotificationsEvent &,
                           const ResetTaskNotificationsEvent &) = default;
};
using TaskNotificationsEvent = std::variant<ResetTaskNotificationsEvent>;

template <typename State> const NotificationListFields &listFieldsOf(const State &state)
{
    return std::visit([](const auto &s) -> const NotificationListFields & { return s; }, state);
}

// Loaded or updated: a list that the screens show.
inline bool isShownList(const AllNotificationsState &state)
{
    return std::holds_alternative<AllNotificationsLoaded>(state) ||
           std::holds_alternative<AllNotificationsUpdated>(state);
}

// The chat type of the read events: "CHAT" for customer conversations, "INTERNAL_CHAT" for
// internal chats.
inline const QString &socialChatType()
{
    static const QString type = QStringLiteral("CHAT");
    return type;
}
inline const QString &internalChatType()
{
    static const QString type = QStringLiteral("INTERNAL_CHAT");
    return type;
}

// The list with every notification of that chat type and object id marked read.
QList<Notification> markChatRead(QList<Notification> list, const QString &type, int id);

} // namespace zara::notifications
