/*
 * Declares the messages that can be put on the app-wide bus as small value types joined in one
 * variant. Each type lists its members in a static fields table, which the record machinery reads,
 * so a new member must be entered there as well to take part in comparing, hashing and printing.
 * AppBloc turns each case into a matching case of AppState, so a new event needs a struct, a place
 * in the variant, a pulse and a handler. ChangeIndex comes first in the variant and is therefore
 * what a default-constructed AppEvent holds.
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

// The cases of AppEvent: what a feature tells the others through the app-wide event bus. Each
// case compares by value over its fields, hashes and prints through its table
// ("AppEvent.changeIndex(index: 3)"); records inside compare by their own equality and the
// audio player by identity.
namespace app_events {

// Value equality over the fields of each case table.
using zara::operator==;

// Announced as IndexChanged; index is 0 unless set.
struct ChangeIndex
{
    qint64 index = 0;

    static constexpr auto fields()
    {
        return recordTable("AppEvent.changeIndex", ZARA_FIELD(ChangeIndex, index, "index"));
    }
};

// Without fields any two values are equal, and the text is the bare name with empty brackets.
struct GoToChat
{
    static constexpr auto fields() { return recordTable("AppEvent.goToChat"); }
};

// Carries only the id, so a listener has to find the conversation itself.
struct GoToInternalChat
{
    qint64 id = 0;

    static constexpr auto fields()
    {
        return recordTable("AppEvent.goToInternalChat", ZARA_FIELD(GoToInternalChat, id, "id"));
    }
};

// Same field as GoToInternalChat but a type of its own: with id 7 in both, the two events still
// differ.
struct GoToInternalChatMQTT
{
    qint64 id = 0;

    static constexpr auto fields()
    {
        return recordTable("AppEvent.goToInternalChatMQTT",
                           ZARA_FIELD(GoToInternalChatMQTT, id, "id"));
    }
};

// Announced as SocialChatOpened, so its id is not mixed up with that of an internal chat.
struct GoToSocialChat
{
    qint64 id = 0;

    static constexpr auto fields()
    {
        return recordTable("AppEvent.goToSocialChat", ZARA_FIELD(GoToSocialChat, id, "id"));
    }
};

struct GoToSocialChatMQTT
{
    qint64 id = 0;

    static constexpr auto fields()
    {
        return recordTable("AppEvent.goToSocialChatMQTT", ZARA_FIELD(GoToSocialChatMQTT, id, "id"));
    }
};

// Brings the whole chat record where GoToInternalChat brings an id; announced as
// InternalChatOpenedDesktop.
struct OpenChatDesktop
{
    ChatInfo chat;

    static constexpr auto fields()
    {
        return recordTable("AppEvent.openChatDesktop", ZARA_FIELD(OpenChatDesktop, chat, "chat"));
    }
};

struct GoToCampaign
{
    qint64 id = 0;

    static constexpr auto fields()
    {
        return recordTable("AppEvent.gotoCampaign", ZARA_FIELD(GoToCampaign, id, "id"));
    }
};

// Announced as TicketPresetChanged, with the same id.
struct GoToTicketPreset
{
    qint64 id = 0;

    static constexpr auto fields()
    {
        return recordTable("AppEvent.goToTicketPreset", ZARA_FIELD(GoToTicketPreset, id, "id"));
    }
};

// The ticket's id travels beside the task. The table order sets the printed order, ticketId before
// task.
struct CreateTask
{
    qint64 ticketId = 0;
    Task task;

    static constexpr auto fields()
    {
        return recordTable("AppEvent.createTask", ZARA_FIELD(CreateTask, ticketId, "ticketId"),
                           ZARA_FIELD(CreateTask, task, "task"));
    }
};

struct UpdateTaskInfo
{
    Task task;

    static constexpr auto fields()
    {
        return recordTable("AppEvent.updateTaskInfo", ZARA_FIELD(UpdateTaskInfo, task, "task"));
    }
};

// Announced as TicketInfoUpdated. RefreshTicket has the same payload but its own pulse, so a
// listener to one does not hear the other.
struct UpdateTicketInfo
{
    Ticket ticket;

    static constexpr auto fields()
    {
        return recordTable("AppEvent.updateTicketInfo",
                           ZARA_FIELD(UpdateTicketInfo, ticket, "ticket"));
    }
};

struct RefreshTicket
{
    Ticket ticket;

    static constexpr auto fields()
    {
        return recordTable("AppEvent.refreshTicket", ZARA_FIELD(RefreshTicket, ticket, "ticket"));
    }
};

// Names no ticket, unlike UpdateTicketInfo and RefreshTicket; its pulse is UpdatedTicket.
struct UpdateTicket
{
    static constexpr auto fields() { return recordTable("AppEvent.updateTicket"); }
};

struct MarkNotificationAsRead
{
    Notification notification;

    static constexpr auto fields()
    {
        return recordTable("AppEvent.markNotificationAsRead",
                           ZARA_FIELD(MarkNotificationAsRead, notification, "notification"));
    }
};

// Does not own the player, which may be destroyed while the event is waiting; the reference then
// yields nullptr but still compares by the same identity.
struct StopCurrentAudio
{
    AudioPlayerRef player;

    static constexpr auto fields()
    {
        return recordTable("AppEvent.stopCurrentAudio",
                           ZARA_FIELD(StopCurrentAudio, player, "player"));
    }
};

// Both fields count in comparing, so showing and hiding the date of the same chat are different
// events.
struct ShowConversationDate
{
    ConversationDetail chat;
    bool show = false;

    static constexpr auto fields()
    {
        return recordTable("AppEvent.showConversationDate",
                           ZARA_FIELD(ShowConversationDate, chat, "chat"),
                           ZARA_FIELD(ShowConversationDate, show, "show"));
    }
};

struct UpdateChat
{
    ChatInfo chatInfo;

    static constexpr auto fields()
    {
        return recordTable("AppEvent.updateChat", ZARA_FIELD(UpdateChat, chatInfo, "chatInfo"));
    }
};

// A plain signal: its pulse TicketScrollingToTop has no fields either.
struct TicketScrollToTop
{
    static constexpr auto fields() { return recordTable("AppEvent.ticketScrollToTop"); }
};

struct GoToMyCreatedTicket
{
    static constexpr auto fields() { return recordTable("AppEvent.goToMyCreatedTicket"); }
};

} // namespace app_events

using AppEvent = std::variant<
    app_events::ChangeIndex, app_events::GoToChat, app_events::GoToInternalChat,
    app_events::GoToInternalChatMQTT, app_events::GoToSocialChat, app_events::GoToSocialChatMQTT,
    app_events::OpenChatDesktop, app_events::GoToCampaign, app_events::GoToTicketPreset,
    app_events::CreateTask, app_events::UpdateTaskInfo, app_events::UpdateTicketInfo,
    app_events::RefreshTicket, app_events::UpdateTicket, app_events::MarkNotificationAsRead,
    app_events::StopCurrentAudio, app_events::ShowConversationDate, app_events::UpdateChat,
    app_events::TicketScrollToTop, app_events::GoToMyCreatedTicket>;

// "AppEvent.<factory>(<field>: <value>, ...)".
QString toText(const AppEvent &event);
// Equal events must give equal hashes, so a member left out of comparing has to be left out of
// hashing too; sharing one table ensures this.
std::size_t hashOf(const AppEvent &event);

} // namespace zara
