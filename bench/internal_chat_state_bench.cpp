// Persisting the internal chat list: a state of 10,000 conversations written as the JSON object
// that the state storage keeps, that JSON as text, the text written straight from the state (what
// the state machine does), and the whole write into the protected box file (target: under 30 ms
// a write; the state machine writes at most once per turn of the event loop).
#include "bench_support.h"
#include "chatting/internal_chat/internal_chat_bloc.h"
#include "data/local/persisted_state_storage.h"
#include "platform/secure/secret_protector.h"
#include "platform/store/box.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <qcoro/qcorotask.h>

namespace {

using namespace zara;
using namespace zara::chatting;

InternalChatData bigState()
{
    InternalChatData data;
    for (int i = 0; i < 10000; ++i) {
        ChatInfo chat;
        chat.id = 500000 + i;
        chat.senderId = 12;
        chat.name = QStringLiteral("Nhóm dự án %1").arg(i);
        chat.messageCount = 240;
        chat.lastMessageId = 9000000 + i;
        chat.unreadCount = i % 4;
        chat.updatedAt = QStringLiteral("2024-05-17 09:31:02");
        chat.createdAt = QStringLiteral("2024-03-02 14:00:00");
        chat.updatedAtTimestamp = 1715938262 + i;
        chat.createdAtTimestamp = 1709388000;
        chat.lastUser = ChatUser{7, QStringLiteral("Trần Thị Lan"), QStringLiteral("lan.tt"),
                                 QStringLiteral("https://cdn.example.vn/a/7.jpg")};
        chat.lastMessage = QStringLiteral("Mọi người xem giúp em báo cáo tuần %1 nhé").arg(i);
        chat.allowChat = true;
        chat.avatar = QStringLiteral("https://cdn.example.vn/g/%1.jpg").arg(i);
        data.chatList.append(chat);
    }
    data.page = 500;
    data.total = 10000;
    return data;
}

void persistTenThousandChats(benchmark::State &state)
{
    const InternalChatData data = bigState();
    for (auto _ : state) {
        nlohmann::json json = InternalChatBloc::dataToJson(data);
        benchmark::DoNotOptimize(json);
    }
    state.SetLabel("10,000 conversations to the stored JSON object");
}
BENCHMARK(persistTenThousandChats)->Unit(benchmark::kMillisecond);

void persistTenThousandChatsAsText(benchmark::State &state)
{
    const InternalChatData data = bigState();
    for (auto _ : state) {
        std::string text = InternalChatBloc::dataToJson(data).dump();
        benchmark::DoNotOptimize(text);
    }
    state.SetLabel("10,000 conversations to JSON text");
}
BENCHMARK(persistTenThousandChatsAsText)->Unit(benchmark::kMillisecond);

void persistTenThousandChatsAsWrittenText(benchmark::State &state)
{
    const InternalChatData data = bigState();
    for (auto _ : state) {
        std::string text = InternalChatBloc::dataToJsonText(data);
        benchmark::DoNotOptimize(text);
    }
    state.SetLabel("10,000 conversations to JSON text, without the tree");
}
BENCHMARK(persistTenThousandChatsAsWrittenText)->Unit(benchmark::kMillisecond);

// The state machine's write: the text, sealed, framed and appended to the box file.
void persistTenThousandChatsToTheBox(benchmark::State &state)
{
    const InternalChatData data = bigState();
    QTemporaryDir folder;
    SecretProtector protector(folder.filePath(QStringLiteral("key")));
    PersistedStateStorage storage(Box::open(folder.path(), QStringLiteral("ZaraState")), protector);
    QElapsedTimer phase;
    double textMs = 0, sealMs = 0, boxMs = 0;
    for (auto _ : state) {
        phase.start();
        std::string text = InternalChatBloc::dataToJsonText(data);
        textMs += double(phase.nsecsElapsed()) / 1e6;
        phase.start();
        storage.writeText(QStringLiteral("InternalChatBloc"), text);
        sealMs += double(phase.nsecsElapsed()) / 1e6;
        phase.start();
        bool written = false;
        auto flushed = [&]() -> QCoro::Task<> {
            co_await storage.flush();
            written = true;
        };
        auto task = flushed();
        bench::spinUntil([&] { return written; }, 10000);
        boxMs += double(phase.nsecsElapsed()) / 1e6;
    }
    // Where the time of a write goes: the text, its sealing, the box's frame and file write.
    state.counters["text_ms"] = benchmark::Counter(textMs, benchmark::Counter::kAvgIterations);
    state.counters["seal_ms"] = benchmark::Counter(sealMs, benchmark::Counter::kAvgIterations);
    state.counters["box_ms"] = benchmark::Counter(boxMs, benchmark::Counter::kAvgIterations);
    state.SetLabel("10,000 conversations into the protected box file");
}
BENCHMARK(persistTenThousandChatsToTheBox)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
