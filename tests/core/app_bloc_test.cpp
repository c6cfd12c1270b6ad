// The app-wide event bus: one pulse per event followed by initial, in order, text forms.
#include "core/bus/app_bloc.h"
#include "support/async.h"
#include "support/state_recorder.h"

#include <gtest/gtest.h>
#include <utility>
#include <variant>
#include <vector>

using namespace zara;
using namespace zara::app_events;
using namespace zara::app_states;
using zara::test::waitUntil;

using Recorder = zara::test::StateRecorder<AppBloc>;

namespace zara {
// Has the name and signature GoogleTest looks for when it prints a value; the text comes from
// toText, the same form that TextForms checks.
void PrintTo(const AppState &state, std::ostream *os)
{
    *os << toText(state).toStdString();
}
} // namespace zara

namespace {

// Builds a new but equal task on each call, so an event and the state expected from it can hold
// separate copies and still match by value.
Task sampleTask()
{
    Task task;
    task.id = 8;
    task.info.name = QStringLiteral("Gọi lại khách");
    return task;
}

// Like sampleTask, gives equal values on each call; OpenChatDesktop and UpdateChat are both
// checked with it.
ChatInfo sampleChat()
{
    ChatInfo chat;
    chat.id = 12;
    chat.name = QStringLiteral("Nhóm bán hàng");
    return chat;
}

// The name in front of the text form of every event case, in the order of the cases.
template <std::size_t... I> QString eventNames(std::index_sequence<I...>)
{
    // The fold over the comma operator runs left to right, so the names come in the order of the
    // variant's alternatives. Each case is built from its default values, which means every
    // alternative must be default constructible, and section keeps the text before the first
    // bracket: "AppEvent.goToChat()" becomes "AppEvent.goToChat".
    QStringList names;
    (names.append(toText(AppEvent(std::in_place_index<I>)).section(QLatin1Char('('), 0, 0)), ...);
    return names.join(QLatin1Char(' '));
}

} // namespace

// Queues all the events before the event loop runs, then compares the whole recorded sequence.
// This shows that events do not overtake each other and that the pulse of one is not merged with
// the pulse of the next.
TEST(AppBloc, EveryEventGivesItsPulseThenInitialInOrder)
{
    // A plain QObject is enough as the player, because the reference is only compared here. It is
    // declared before the table so that it outlives the references to it.
    QObject playerA;
    const Ticket ticket{.id = 3, .allowEdit = true};
    const ConversationDetail message{.id = 40, .content = QStringLiteral("chào")};
    const AudioPlayerRef player(&playerA);
    // Each row pairs an event with the pulse expected from it, and the row order is the order of
    // sending. A new event case needs a row here by hand; only the name list in TextForms notices
    // a case that was added to the variant.
    const std::vector<std::pair<AppEvent, AppState>> table = {
        {ChangeIndex{3}, IndexChanged{3}},
        {ChangeIndex{3}, IndexChanged{3}}, // the tab already shown pulses again
        {GoToChat{}, ChatOpened{}},
        {GoToInternalChat{5}, InternalChatOpened{5}},
        {GoToInternalChatMQTT{6}, InternalChatOpenedMQTT{6}},
        {GoToSocialChat{7}, SocialChatOpened{7}},
        {GoToSocialChatMQTT{8}, SocialChatOpenedMQTT{8}},
        {OpenChatDesktop{sampleChat()}, InternalChatOpenedDesktop{sampleChat()}},
        {GoToCampaign{9}, CampaignOpened{9}},
        {GoToTicketPreset{10}, TicketPresetChanged{10}},
        {CreateTask{4, sampleTask()}, TaskCreated{4, sampleTask()}},
        {UpdateTaskInfo{sampleTask()}, TaskInfoUpdated{sampleTask()}},
        {UpdateTicketInfo{ticket}, TicketInfoUpdated{ticket}},
        {RefreshTicket{ticket}, TicketRefreshed{ticket}},
        {UpdateTicket{}, UpdatedTicket{}},
        {MarkNotificationAsRead{Notification{.id = 2}}, NotificationRead{Notification{.id = 2}}},
        {StopCurrentAudio{player}, CurrentAudioStopped{player}},
        {ShowConversationDate{message, true}, ConversationShownDate{message, true}},
        {UpdateChat{sampleChat()}, ChatUpdated{sampleChat()}},
        {TicketScrollToTop{}, TicketScrollingToTop{}},
        {GoToMyCreatedTicket{}, MyCreatedTicket{}},
    };
    AppBloc bloc;
    // Attached before the first add, since a listener gets nothing from earlier events, and
    // declared after the bloc so that it is destroyed first.
    Recorder recorder(bloc);
    std::vector<AppState> expected;
    // Each row adds two expected states, the pulse and the return to initial, so the 21 rows make
    // 42 states.
    for (const auto &[event, pulse] : table) {
        bloc.add(event);
        expected.push_back(pulse);
        expected.push_back(Initial{});
    }
    EXPECT_TRUE(recorder.states.empty()) << "add returns before the event is handled";
    // Waits for at least the expected number, not exactly that number, so surplus states lead to
    // the comparison below with its full printout and not to a timeout.
    ASSERT_TRUE(waitUntil([&] { return recorder.states.size() >= expected.size(); }));
    // Gives the loop more time after the last expected state, so that a pulse sent once too often
    // is recorded and breaks the comparison.
    zara::test::spin();
    EXPECT_EQ(recorder.states, expected);
    EXPECT_EQ(bloc.state(), AppState(Initial{}));
}

// Attaching alone must record nothing: neither the earlier pulse nor the current state is replayed
// to a new listener.
TEST(AppBloc, ListenerAttachedLaterHearsNothingOfEarlierEvents)
{
    AppBloc bloc;
    Recorder early(bloc);
    bloc.add(GoToChat{});
    // Both states of the first event, the pulse and initial, must have arrived before the second
    // recorder attaches; otherwise it could still hear the tail of that event.
    ASSERT_TRUE(waitUntil([&] { return early.states.size() == 2; }));

    Recorder late(bloc);
    zara::test::spin();
    EXPECT_TRUE(late.states.empty());
    // Without this second event the empty list above would also be accepted from a recorder that
    // was never connected.
    bloc.add(MarkNotificationAsRead{});
    ASSERT_TRUE(waitUntil([&] { return late.states.size() == 2; }));
    EXPECT_EQ(late.states.front(), AppState(NotificationRead{}));
}

// Pins the exact spelling, including irregular ones such as gotoCampaign beside goToChat.
TEST(AppBloc, TextForms)
{
    const Task task = sampleTask();
    // Nested values are expected through their own toText, so a change in how a task or ticket is
    // written does not break this table; only the case name, the field labels and their order are
    // fixed here.
    const std::vector<std::pair<QString, QString>> table = {
        {toText(AppEvent(ChangeIndex{3})), "AppEvent.changeIndex(index: 3)"},
        {toText(AppEvent(GoToCampaign{5})), "AppEvent.gotoCampaign(id: 5)"},
        {toText(AppEvent(GoToInternalChatMQTT{6})), "AppEvent.goToInternalChatMQTT(id: 6)"},
        {toText(AppEvent(GoToChat{})), "AppEvent.goToChat()"},
        {toText(AppEvent(CreateTask{4, task})),
         "AppEvent.createTask(ticketId: 4, task: " + toText(task) + ")"},
        {toText(AppEvent(ShowConversationDate{ConversationDetail{}, true})),
         "AppEvent.showConversationDate(chat: " + toText(ConversationDetail{}) + ", show: true)"},
        {eventNames(std::make_index_sequence<std::variant_size_v<AppEvent>>()),
         "AppEvent.changeIndex AppEvent.goToChat AppEvent.goToInternalChat "
         "AppEvent.goToInternalChatMQTT AppEvent.goToSocialChat AppEvent.goToSocialChatMQTT "
         "AppEvent.openChatDesktop AppEvent.gotoCampaign AppEvent.goToTicketPreset "
         "AppEvent.createTask AppEvent.updateTaskInfo AppEvent.updateTicketInfo "
         "AppEvent.refreshTicket AppEvent.updateTicket AppEvent.markNotificationAsRead "
         "AppEvent.stopCurrentAudio AppEvent.showConversationDate AppEvent.updateChat "
         "AppEvent.ticketScrollToTop AppEvent.goToMyCreatedTicket"},
        {toText(AppState(Initial{})), "AppState.initial()"},
        {toText(AppState(IndexChanged{0})), "AppState.indexChanged(index: 0)"},
        {toText(AppState(TaskCreated{4, task})),
         "AppState.taskCreated(ticketId: 4, task: " + toText(task) + ")"},
        {toText(AppState(TicketInfoUpdated{Ticket{.id = 3}})),
         "AppState.ticketInfoUpdated(ticket: " + toText(Ticket{.id = 3}) + ")"},
        {toText(AppState(ChatUpdated{sampleChat()})),
         "AppState.chatUpdated(chatInfo: " + toText(sampleChat()) + ")"},
        {toText(AppState(MyCreatedTicket{})), "AppState.myCreatedTicket()"},
    };
    for (const auto &[got, expected] : table)
        EXPECT_EQ(got, expected);
}

TEST(AppBloc, CasesCompareByCaseAndFieldsAndPlayersByIdentity)
{
    QObject playerA;
    QObject playerB;
    // a1 and a2 hold separately made references to one object, while b refers to another object of
    // the same kind, so only the identity of the player can tell them apart.
    const AppEvent a1 = StopCurrentAudio{AudioPlayerRef(&playerA)};
    const AppEvent a2 = StopCurrentAudio{AudioPlayerRef(&playerA)};
    const AppEvent b = StopCurrentAudio{AudioPlayerRef(&playerB)};
    EXPECT_EQ(a1, a2);
    EXPECT_EQ(hashOf(a1), hashOf(a2));
    EXPECT_NE(a1, b);
    EXPECT_TRUE(std::get<StopCurrentAudio>(a1).player.refersTo(&playerA));

    EXPECT_EQ(AppEvent(GoToInternalChat{1}), AppEvent(GoToInternalChat{1}));
    EXPECT_NE(AppEvent(GoToInternalChat{1}), AppEvent(GoToSocialChat{1}));
    // Both events carry id 1, so the hashes can differ only if the case itself is part of the
    // hash.
    EXPECT_NE(hashOf(AppEvent(GoToInternalChat{1})), hashOf(AppEvent(GoToSocialChat{1})));
    EXPECT_NE(AppEvent(GoToInternalChat{1}), AppEvent(GoToInternalChat{2}));
    EXPECT_EQ(AppState(UpdatedTicket{}), AppState(UpdatedTicket{}));
    EXPECT_EQ(hashOf(AppState(Initial{})), hashOf(AppState(Initial{})));

    // The two messages share id 2 and differ only in content, which shows that equality looks at
    // the whole message and not just its id. The last check then varies only the show flag.
    ConversationDetail quoted{.id = 2};
    ConversationDetail other = quoted;
    other.content = QStringLiteral("x");
    EXPECT_NE(AppState(ConversationShownDate{quoted, true}),
              AppState(ConversationShownDate{other, true}));
    EXPECT_NE(AppState(ConversationShownDate{quoted, true}),
              AppState(ConversationShownDate{quoted, false}));
}
