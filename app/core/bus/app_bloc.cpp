/*
 * Maps each event case to the pulse state that announces it. The constructor installs one handler
 * per case through the answer template, and each handler only copies the event's fields into its
 * pulse, so no data is kept between events. The free functions at the end print and hash the two
 * variants by passing the call on to the case they hold. A new event case needs its own answer
 * call here besides its place in the variant.
 */
#include "core/bus/app_bloc.h"

namespace zara {

// Event must be named by the caller, while ToPulse is deduced from the lambda. The handler keeps
// its own copy of toPulse, since it runs long after this call has returned.
template <typename Event, typename ToPulse> void AppBloc::answer(ToPulse toPulse)
{
    on<Event>(
        [this, toPulse](Event event) -> QCoro::Task<> {
            // Going back to Initial keeps equal events apart: ChangeIndex 3 sent twice gives
            // IndexChanged 3, Initial, IndexChanged 3, Initial. A listener has to act on the pulse
            // itself, because the state is already Initial when the handler ends.
            emit(toPulse(event));
            emit(app_states::Initial{});
            co_return;
        },
        EventMode::Sequential);
}

AppBloc::AppBloc(QObject *parent)
    : Bloc(app_states::Initial{}, parent)
{
    answer<app_events::ChangeIndex>(
        [](const app_events::ChangeIndex &e) { return app_states::IndexChanged{e.index}; });
    answer<app_events::GoToChat>(
        [](const app_events::GoToChat &) { return app_states::ChatOpened{}; });
    answer<app_events::GoToInternalChat>(
        [](const app_events::GoToInternalChat &e) { return app_states::InternalChatOpened{e.id}; });
    // Kept apart from GoToInternalChat by the type of the pulse alone, since both carry just an
    // id.
    answer<app_events::GoToInternalChatMQTT>([](const app_events::GoToInternalChatMQTT &e) {
        return app_states::InternalChatOpenedMQTT{e.id};
    });
    answer<app_events::GoToSocialChat>(
        [](const app_events::GoToSocialChat &e) { return app_states::SocialChatOpened{e.id}; });
    answer<app_events::GoToSocialChatMQTT>([](const app_events::GoToSocialChatMQTT &e) {
        return app_states::SocialChatOpenedMQTT{e.id};
    });
    answer<app_events::OpenChatDesktop>([](const app_events::OpenChatDesktop &e) {
        return app_states::InternalChatOpenedDesktop{e.chat};
    });
    answer<app_events::GoToCampaign>(
        [](const app_events::GoToCampaign &e) { return app_states::CampaignOpened{e.id}; });
    answer<app_events::GoToTicketPreset>([](const app_events::GoToTicketPreset &e) {
        return app_states::TicketPresetChanged{e.id};
    });
    answer<app_events::CreateTask>([](const app_events::CreateTask &e) {
        return app_states::TaskCreated{e.ticketId, e.task};
    });
    answer<app_events::UpdateTaskInfo>(
        [](const app_events::UpdateTaskInfo &e) { return app_states::TaskInfoUpdated{e.task}; });
    answer<app_events::UpdateTicketInfo>([](const app_events::UpdateTicketInfo &e) {
        return app_states::TicketInfoUpdated{e.ticket};
    });
    answer<app_events::RefreshTicket>(
        [](const app_events::RefreshTicket &e) { return app_states::TicketRefreshed{e.ticket}; });
    // The event brings no ticket, so the pulse can only say that something changed.
    answer<app_events::UpdateTicket>(
        [](const app_events::UpdateTicket &) { return app_states::UpdatedTicket{}; });
    answer<app_events::MarkNotificationAsRead>([](const app_events::MarkNotificationAsRead &e) {
        return app_states::NotificationRead{e.notification};
    });
    answer<app_events::StopCurrentAudio>([](const app_events::StopCurrentAudio &e) {
        return app_states::CurrentAudioStopped{e.player};
    });
    answer<app_events::ShowConversationDate>([](const app_events::ShowConversationDate &e) {
        return app_states::ConversationShownDate{e.chat, e.show};
    });
    answer<app_events::UpdateChat>(
        [](const app_events::UpdateChat &e) { return app_states::ChatUpdated{e.chatInfo}; });
    answer<app_events::TicketScrollToTop>(
        [](const app_events::TicketScrollToTop &) { return app_states::TicketScrollingToTop{}; });
    answer<app_events::GoToMyCreatedTicket>(
        [](const app_events::GoToMyCreatedTicket &) { return app_states::MyCreatedTicket{}; });
}

// GoToInternalChat with id 7 gives "AppEvent.goToInternalChat(id: 7)"; the variant adds nothing of
// its own.
QString toText(const AppEvent &event)
{
    return std::visit([](const auto &c) { return zara::toText(c); }, event);
}

// The position in the variant is not mixed in here, so telling GoToInternalChat 7 from
// GoToSocialChat 7 is left to the hash of the case.
std::size_t hashOf(const AppEvent &event)
{
    return std::visit([](const auto &c) { return zara::hashOf(c); }, event);
}

QString toText(const AppState &state)
{
    return std::visit([](const auto &c) { return zara::toText(c); }, state);
}

std::size_t hashOf(const AppState &state)
{
    return std::visit([](const auto &c) { return zara::hashOf(c); }, state);
}

} // namespace zara
