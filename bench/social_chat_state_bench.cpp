// The social chat list at 10,000 conversations: moving one to the top of the list (target: under
// 1 ms, the state machine's handler with its new state included), and writing the state as the
// stored JSON object and as text.
#include "bench_support.h"
#include "chatting/social_chat/social_chat_bloc.h"
#include "chatting/social_chat/social_chat_repository.h"
#include "platform/state_storage.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>

namespace {

using namespace zara;
using namespace zara::chatting;

// Conversation i differs from the others in its id, names, texts and update time, and the same i
// gives the same entry again. The phone number is padded to six digits after the prefix, so i = 42
// gives 0901000042.
ConversationInfo socialBenchConversation(int i)
{
    ConversationInfo c;
    c.id = 700000 + i;
    c.senderId = QStringLiteral("zalo-%1").arg(i);
    c.senderName = QStringLiteral("Nguyễn Văn Khách %1").arg(i);
    c.name = c.senderName;
    c.type = 2;
    c.unreadCount = i % 3;
    c.updatedAt = QStringLiteral("2024-05-17 09:31:02");
    c.createdAt = QStringLiteral("2024-03-02 14:00:00");
    c.updatedAtTimestamp = 1715938262 + i;
    c.createdAtTimestamp = 1709388000;
    c.oaName = QStringLiteral("ZARA Official");
    c.group.id = 5;
    c.group.name = QStringLiteral("CSKH");
    c.group.telegram = QStringLiteral("t5");
    c.lastMessage = QStringLiteral("Em muốn hỏi về đơn hàng số %1 ạ").arg(i);
    c.phones = {QStringLiteral("0901%1").arg(i, 6, 10, QLatin1Char('0'))};
    c.allowChat = true;
    c.avatar.user = QStringLiteral("https://cdn.example.vn/u/%1.jpg").arg(i);
    return c;
}

// Ids run from 700000 to 709999 in list order, which the state machine's benchmark relies on to
// name an existing conversation. The update time rises with the index, so the last entry is the
// newest.
SocialChatData socialBenchState()
{
    SocialChatData data;
    for (int i = 0; i < 10000; ++i)
        data.chatList.append(socialBenchConversation(i));
    data.page = 500;
    data.total = 10000;
    return data;
}

// Answers nothing: the moves below make no request.
class SocialBenchIdleRepository final : public SocialChatRepository
{
public:
// Supplies the same body for every override. It contains no co_await or co_return, so the method
// is a plain function that throws at the call itself and returns no task; a benchmark that did
// reach the repository would not pass unnoticed as a slow or empty answer.
#define ZARA_BENCH_UNUSED(...)                                                                     \
    {                                                                                              \
        throw std::logic_error("not used");                                                        \
    }
    // Each macro use is the body of the declaration before it, even where it shares a line with
    // the next one. A new method of the interface needs its own declaration followed by the macro.
    QCoro::Task<MetaListResponse<ConversationInfo>> getConversation(qint64, QueryParams) override
        ZARA_BENCH_UNUSED() QCoro::Task<ConversationInfo> getConversationInfo(qint64) override
        ZARA_BENCH_UNUSED() QCoro::Task<MetaListResponse<ConversationDetail>> getConversationDetail(
            qint64, qint64) override ZARA_BENCH_UNUSED()
            QCoro::Task<MetaListResponse<ConversationDetail>> getConversationDetail2(
                qint64, qint64) override
        ZARA_BENCH_UNUSED() QCoro::Task<QList<ConversationGroup>> getConversationGroups() override
        ZARA_BENCH_UNUSED() QCoro::Task<QList<ConversationForm>> getConversationForms() override
        ZARA_BENCH_UNUSED() QCoro::Task<QMap<QString, QString>> getConversationTypes() override
        ZARA_BENCH_UNUSED() QCoro::Task<QList<QuickReply>> getConversationQuickReply() override
        ZARA_BENCH_UNUSED() QCoro::Task<ZaloQuoteModel> getZaloQuote(qint64) override
        ZARA_BENCH_UNUSED() QCoro::Task<TransferListUser> transferListUser(
            qint64, std::optional<QString>) override ZARA_BENCH_UNUSED()
            QCoro::Task<TransferListGroup> transferListGroup(std::optional<QString>) override
        ZARA_BENCH_UNUSED() QCoro::Task<ConversationDetail> sendSocialMessage(
            qint64, QString, std::optional<qint64>) override
        ZARA_BENCH_UNUSED() QCoro::Task<ConversationDetail> sendSocialImageMessage(
            qint64, QString, Progress) override
        ZARA_BENCH_UNUSED() QCoro::Task<ConversationDetail> sendSocialFileMessage(qint64, QString,
                                                                                  Progress) override
        ZARA_BENCH_UNUSED() QCoro::Task<AssignChatModel> assignChat(qint64, qint64) override
        ZARA_BENCH_UNUSED() QCoro::Task<RevokeChat> transferUserChat(qint64, qint64) override
        ZARA_BENCH_UNUSED() QCoro::Task<RevokeChat> revokeChat(qint64) override
        ZARA_BENCH_UNUSED() QCoro::Task<SetCustomer> setCustomerChat(qint64, qint64) override
        ZARA_BENCH_UNUSED() QCoro::Task<ConversationResponse> postConnectZns(qint64,
                                                                             qint64) override
        ZARA_BENCH_UNUSED()
            QCoro::Task<create_assign_customer::CreateAssignCustomer> createAssignCustomerChat(
                qint64, QString) override
        ZARA_BENCH_UNUSED() QCoro::Task<UnassignCustomers> unassignCustomersChat(qint64) override
        ZARA_BENCH_UNUSED() QCoro::Task<AssignChatModel> deletePhone(qint64, QString) override
        ZARA_BENCH_UNUSED() QCoro::Task<AddChatNoteModel> addChatNote(qint64, QString) override
        ZARA_BENCH_UNUSED() QCoro::Task<LockUnlockChat> lockChat(qint64) override
        ZARA_BENCH_UNUSED() QCoro::Task<LockUnlockChat> unlockChat(qint64) override
        ZARA_BENCH_UNUSED() QCoro::Task<bool> blockSocialChat(qint64) override
        ZARA_BENCH_UNUSED() QCoro::Task<LockUnlockChat> closeCase(qint64) override
        ZARA_BENCH_UNUSED() QCoro::Task<LockUnlockChat> closeCaseInSilent(qint64) override
        ZARA_BENCH_UNUSED() QCoro::Task<LockUnlockChat> closeCaseNoProcessing(qint64) override
        ZARA_BENCH_UNUSED()
#undef ZARA_BENCH_UNUSED
};

// Times the bare list operation, with no event, new state or listener around it. The difference
// from the state machine's benchmark below is what those add.
void moveToTopOfTenThousand(benchmark::State &state)
{
    const SocialChatData data = socialBenchState();
    int i = 0;
    for (auto _ : state) {
        // Starts each iteration from the same order, since the moves of earlier ones went into
        // lists of their own. The copy is implicitly shared and costs almost nothing until it is
        // detached.
        QList<ConversationInfo> list = data.chatList;
        list.detach(); // a list of its own, as the state machine's is when it moves an entry
        // Taken as a copy because moveToTop reorders the list; a reference into it could end up
        // pointing at another entry.
        const ConversationInfo moved = list[(i++ * 7919) % 10000];
        QElapsedTimer timer;
        timer.start();
        SocialChatBloc::moveToTop(list, moved);
        // The library expects seconds, so the nanoseconds are divided by 1e9. Only this value is
        // counted; copying the 10,000 entries stays out of the figure.
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        benchmark::DoNotOptimize(list);
    }
    state.SetLabel("one of 10,000 moved to the top, in place");
}
// Manual time makes the library use the values from SetIterationTime in place of its own clock,
// which would include the copy.
BENCHMARK(moveToTopOfTenThousand)->UseManualTime()->Unit(benchmark::kMicrosecond);

// A sent message moves its conversation to the top: the handler, its new state and the
// listeners' notification, timed from the event's dispatch to the new state.
void moveToTopThroughTheStateMachine(benchmark::State &state)
{
    // The store has to be set and filled before the bloc is built, because the bloc takes its
    // 10,000 conversations from the state stored under its key.
    StateStorage::setGlobal(std::make_shared<MemoryStateStorage>());
    StateStorage::global()->write(QStringLiteral("SocialChatBloc"),
                                  SocialChatBloc::dataToJson(socialBenchState()));
    SocialChatBloc bloc(std::make_shared<SocialBenchIdleRepository>());
    QElapsedTimer timer;
    qint64 elapsedNs = 0;
    QObject context;
    // Each notification overwrites the figure, so if one event led to several states, the time up
    // to the last of them would count.
    bloc.listen(&context, [&](const SocialChatState &) { elapsedNs = timer.nsecsElapsed(); });
    int i = 0;
    for (auto _ : state) {
        ConversationDetail sent;
        // Steps through the list in jumps, so the entry comes from changing depths: the ids begin
        // 700000, 707919, 705838. As 7919 and 10,000 share no factor, no conversation comes twice
        // within the 30 iterations.
        sent.conversationId = 700000 + (i++ * 7919) % 10000;
        sent.content = QStringLiteral("Dạ em gửi anh ạ");
        // Cleared so that the time of the previous iteration cannot be taken for this one's.
        elapsedNs = -1;
        bloc.add(RefreshSocialChatWithChatDetailEvent{sent});
        // Dispatch the event (queued for the next turn), then time the handler alone.
        timer.start();
        QCoreApplication::processEvents();
        state.SetIterationTime(double(elapsedNs) / 1e9);
        bloc.flush(); // the coalesced write of the turn, untimed
        // Handles whatever the flush and the notification left in the queue, so that it does not
        // run inside the next iteration's timed turn.
        QCoreApplication::processEvents();
    }
    // Done while the global store is still set, so the last state has somewhere to go. The store
    // is then removed and does not carry over into other benchmarks.
    bloc.flush();
    StateStorage::setGlobal(nullptr);
    state.SetLabel("RefreshSocialChatWithChatDetailEvent on 10,000 conversations");
}
// The number of iterations is fixed because each one also writes the whole list untimed. Left to
// itself, the library would choose the count from the short manual times and the run would take
// far longer than they suggest.
BENCHMARK(moveToTopThroughTheStateMachine)
    ->UseManualTime()
    ->Iterations(30)
    ->Unit(benchmark::kMicrosecond);

// The state is built once outside the loop, so the figure covers turning it into text and freeing
// that text, but not creating the conversations or writing to a store.
void persistTenThousandConversations(benchmark::State &state)
{
    const SocialChatData data = socialBenchState();
    for (auto _ : state) {
        std::string text = SocialChatBloc::dataToJsonText(data);
        benchmark::DoNotOptimize(text);
    }
    state.SetLabel("10,000 conversations to the stored JSON text");
}
// Uses the library's own clock, as the whole loop body is the work to measure.
BENCHMARK(persistTenThousandConversations)->Unit(benchmark::kMillisecond);

} // namespace

// The application object comes first because the state machine's benchmark needs Qt's event queue.
// Initialize then takes the library's own flags, such as --benchmark_filter, out of the arguments.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
