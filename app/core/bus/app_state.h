/*
 * Declares what listeners of the app-wide bus receive, as value types joined in one variant. Apart
 * from Initial, each case mirrors one event and has the same members, so a member added to an
 * event has to be added here and passed on in AppBloc's constructor. The static fields tables feed
 * comparing, hashing and printing, as they do for the events. A pulse holds copies of the event's
 * data and lasts only until the Initial that follows it.
 */
#pragma once

#include "core/bus/audio_player_ref.h"
#include "core/bus/ticket.h"
#include "data/chat/conversation_detail.h"
#include "data/models/chat_info.h"
#include "data/models/notification.h"
#include "data/models/task.h"
#include "data/record/record.h"

#include <variant>

namespace zara {

// The cases of AppState: the initial state and one short-lived pulse per event, carrying the
// event's fields unchanged. Compared, hashed and printed like the events
// ("AppState.indexChanged(index: 3)", "AppState.initial()").
namespace app_states {

// Value equality over the fields of each case table.
using zara::operator==;

// The resting state between pulses. It is first in the variant, so a default-constructed AppState
// holds it, and it follows every pulse, so a listener should not take it for news.
struct Initial
{
    static constexpr auto fields() { return recordTable("AppState.initial"); }
};

// Answers ChangeIndex; a listener must take the index from here, as the Initial that follows has
// none.
struct IndexChanged
{
    qint64 index = 0;

    static constexpr auto fields()
    {
        return recordTable("AppState.indexChanged", ZARA_FIELD(IndexChanged, index, "index"));
    }
};

// Answers GoToChat and names no conversation.
struct ChatOpened
{
    static constexpr auto fields() { return recordTable("AppState.chatOpened"); }
};

// Answers GoToInternalChat with the id unchanged, so a default id of 0 arrives as 0.
struct InternalChatOpened
{
    qint64 id = 0;

    static constexpr auto fields()
    {
        return recordTable("AppState.internalChatOpened", ZARA_FIELD(InternalChatOpened, id, "id"));
    }
};

// Answers GoToInternalChatMQTT. A listener that wants both ways of opening has to handle this case
// beside InternalChatOpened.
struct InternalChatOpenedMQTT
{
    qint64 id = 0;

    static constexpr auto fields()
    {
        return recordTable("AppState.internalChatOpenedMQTT",
                           ZARA_FIELD(InternalChatOpenedMQTT, id, "id"));
    }
};

// Answers GoToSocialChat; the id is that of a social conversation, which the type alone tells.
struct SocialChatOpened
{
    qint64 id = 0;

    static constexpr auto fields()
    {
        return recordTable("AppState.socialChatOpened", ZARA_FIELD(SocialChatOpened, id, "id"));
    }
};

// Answers GoToSocialChatMQTT and is not equal to a SocialChatOpened with the same id.
struct SocialChatOpenedMQTT
{
    qint64 id = 0;

    static constexpr auto fields()
    {
        return recordTable("AppState.socialChatOpenedMQTT",
                           ZARA_FIELD(SocialChatOpenedMQTT, id, "id"));
    }
};

// Answers OpenChatDesktop. The chat record comes along whole, so two pulses are equal only if
// their records are.
struct InternalChatOpenedDesktop
{
    ChatInfo chat;

    static constexpr auto fields()
    {
        return recordTable("AppState.internalChatOpenedDesktop",
                           ZARA_FIELD(InternalChatOpenedDesktop, chat, "chat"));
    }
};

struct CampaignOpened
{
    qint64 id = 0;

    static constexpr auto fields()
    {
        return recordTable("AppState.campaignOpened", ZARA_FIELD(CampaignOpened, id, "id"));
    }
};

// Answers GoToTicketPreset, though the names differ.
struct TicketPresetChanged
{
    qint64 id = 0;

    static constexpr auto fields()
    {
        return recordTable("AppState.ticketPresetChanged",
                           ZARA_FIELD(TicketPresetChanged, id, "id"));
    }
};

// Answers CreateTask; ticketId is given separately, so a listener can compare it with its own
// ticket without looking into the task.
struct TaskCreated
{
    qint64 ticketId = 0;
    Task task;

    static constexpr auto fields()
    {
        return recordTable("AppState.taskCreated", ZARA_FIELD(TaskCreated, ticketId, "ticketId"),
                           ZARA_FIELD(TaskCreated, task, "task"));
    }
};

// Answers UpdateTaskInfo and, unlike TaskCreated, brings no separate ticket id.
struct TaskInfoUpdated
{
    Task task;

    static constexpr auto fields()
    {
        return recordTable("AppState.taskInfoUpdated", ZARA_FIELD(TaskInfoUpdated, task, "task"));
    }
};

// Answers UpdateTicketInfo, while TicketRefreshed answers RefreshTicket with the same kind of
// payload.
struct TicketInfoUpdated
{
    Ticket ticket;

    static constexpr auto fields()
    {
        return recordTable("AppState.ticketInfoUpdated",
                           ZARA_FIELD(TicketInfoUpdated, ticket, "ticket"));
    }
};

struct TicketRefreshed
{
    Ticket ticket;

    static constexpr auto fields()
    {
        return recordTable("AppState.ticketRefreshed",
                           ZARA_FIELD(TicketRefreshed, ticket, "ticket"));
    }
};

// Answers UpdateTicket. With no ticket inside, a listener cannot tell from it which one changed.
struct UpdatedTicket
{
    static constexpr auto fields() { return recordTable("AppState.updatedTicket"); }
};

// Answers MarkNotificationAsRead with the notification as the sender passed it; the bus changes
// nothing in it.
struct NotificationRead
{
    Notification notification;

    static constexpr auto fields()
    {
        return recordTable("AppState.notificationRead",
                           ZARA_FIELD(NotificationRead, notification, "notification"));
    }
};

// Answers StopCurrentAudio. A listener can use refersTo on the reference to tell whether its own
// player is meant, and must expect get to return nullptr once the player is gone.
struct CurrentAudioStopped
{
    AudioPlayerRef player;

    static constexpr auto fields()
    {
        return recordTable("AppState.currentAudioStopped",
                           ZARA_FIELD(CurrentAudioStopped, player, "player"));
    }
};

// Answers ShowConversationDate; show holds the wanted visibility itself, so hearing it twice has
// the same effect as once.
struct ConversationShownDate
{
    ConversationDetail chat;
    bool show = false;

    static constexpr auto fields()
    {
        return recordTable("AppState.conversationShownDate",
                           ZARA_FIELD(ConversationShownDate, chat, "chat"),
                           ZARA_FIELD(ConversationShownDate, show, "show"));
    }
};

// Answers UpdateChat with the full record, not just the changed parts.
struct ChatUpdated
{
    ChatInfo chatInfo;

    static constexpr auto fields()
    {
        return recordTable("AppState.chatUpdated", ZARA_FIELD(ChatUpdated, chatInfo, "chatInfo"));
    }
};

// Answers TicketScrollToTop; being without fields, it reaches all listeners alike.
struct TicketScrollingToTop
{
    static constexpr auto fields() { return recordTable("AppState.ticketScrollingToTop"); }
};

struct MyCreatedTicket
{
    static constexpr auto fields() { return recordTable("AppState.myCreatedTicket"); }
};

} // namespace app_states

using AppState = std::variant<app_states::Initial, app_states::IndexChanged, app_states::ChatOpened,
                              app_states::InternalChatOpened, app_states::InternalChatOpenedMQTT,
                              app_states::SocialChatOpened, app_states::SocialChatOpenedMQTT,
                              app_states::InternalChatOpenedDesktop, app_states::CampaignOpened,
                              app_states::TicketPresetChanged, app_states::TaskCreated,
                              app_states::TaskInfoUpdated, app_states::TicketInfoUpdated,
                              app_states::TicketRefreshed, app_states::UpdatedTicket,
                              app_states::NotificationRead, app_states::CurrentAudioStopped,
                              app_states::ConversationShownDate, app_states::ChatUpdated,
                              app_states::TicketScrollingToTop, app_states::MyCreatedTicket>;

// "AppState.<factory>(<field>: <value>, ...)".
QString toText(const AppState &state);
// Hashes the held case only, so every Initial has the same hash.
std::size_t hashOf(const AppState &state);

} // namespace zara
