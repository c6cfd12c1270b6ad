// How a call history of 10,000 entries scrolls: the history list of the calling tab shows the
// stored list (the state machine reads it back at creation, as after a restart), then each sample
// moves the list by one wheel step, lets the layout settle and paints the list once (offscreen).
// Prints the p50, p99 and worst frame against the 16 ms frame, and the memory the entries and
// the list take against 60 MB.
#include "bench_support.h"
#include "calling/customer/calling_repository.h"
#include "calling/my_calls/my_calls_bloc.h"
#include "calling/screens/my_calls_list.h"
#include "platform/state_storage.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QListView>
#include <QScrollBar>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

using namespace zara;
using namespace zara::calling;

constexpr int kCalls = 10000;

MyCall benchCall(int i)
{
    MyCall call;
    call.callDate = 1765900000 - i * 300;
    call.callerInfo = {QStringLiteral("09123%1").arg(10000 + i),
                       QStringLiteral("Khách hàng %1").arg(i)};
    call.receiverInfo = {QStringLiteral("1001"), QStringLiteral("Demo")};
    call.did = {QStringLiteral("19001234"), QStringLiteral("Brand"), QStringLiteral("sales")};
    call.time = {3, i % 200};
    call.statusInfo.status = i % 3 ? QStringLiteral("ANSWERED") : QStringLiteral("BUSY");
    call.typeInfo.callType = i % 2 ? QStringLiteral("IN") : QStringLiteral("OUT");
    call.dial = call.callerInfo.src;
    return call;
}

// The first page is the stored one, so the reload on showing keeps the list.
class BenchCallsRepository final : public CallingRepository
{
public:
    QCoro::Task<QList<Contact>> getContactList() override { co_return QList<Contact>(); }
    QCoro::Task<MetaListResponse<MyCall>> getMyCalls(int, std::optional<bool>, QueryParams) override
    {
        MetaListResponse<MyCall> page;
        page.data = QList<MyCall>{benchCall(0), benchCall(1)};
        Meta meta;
        meta.totalPage = kCalls / 100;
        page.meta = meta;
        co_return page;
    }
    QCoro::Task<CustomerDetailModel1> getCustomerDetail(qint64) override
    {
        co_return CustomerDetailModel1();
    }
};

void settle()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);

    auto storage = std::make_shared<MemoryStateStorage>();
    {
        nlohmann::json calls = nlohmann::json::array();
        for (int i = 0; i < kCalls; ++i)
            calls.push_back(toJson(benchCall(i)));
        storage->write(QStringLiteral("MyCallsBloc"), {{"myCalls", calls},
                                                       {"page", kCalls / 100},
                                                       {"hasReachedMax", true},
                                                       {"myMissedCalls", nlohmann::json::array()},
                                                       {"missedCallPage", 0},
                                                       {"missedCallHasReachedMax", false}});
    }
    settle();
    const long before = bench::residentKb();
    auto bloc = std::make_shared<MyCallsBloc>(std::make_shared<BenchCallsRepository>(), storage);
    const auto unit = [](double v) { return v; };
    MyCallsList list(*bloc, unit, unit, false, {});
    list.resize(400, 800);
    list.show();
    bench::spinUntil([&] { return list.shownCalls().size() == kCalls; }, 60000);
    settle();
    std::printf("showing %lld calls\n", static_cast<long long>(list.shownCalls().size()));

    QScrollBar *bar = list.listView()->verticalScrollBar();
    bar->setValue(0);
    settle();
    const int step = 120;
    std::vector<double> samples;
    QElapsedTimer frame;
    for (int value = 0; value <= bar->maximum() && samples.size() < 5000; value += step) {
        frame.start();
        bar->setValue(value);
        settle();
        list.listView()->viewport()->repaint();
        samples.push_back(frame.nsecsElapsed() / 1e6);
    }
    const long after = bench::residentKb();
    std::sort(samples.begin(), samples.end());
    const auto at = [&](double q) { return samples.at(size_t(q * (samples.size() - 1))); };
    std::printf("call history scroll, %zu frames over %d calls: p50 %.2f ms, p99 %.2f ms "
                "(target 16 ms), worst %.2f ms\n",
                samples.size(), kCalls, at(0.5), at(0.99), samples.back());
    std::printf("call history memory: %.1f MB for the entries and the list (target under 60 MB)\n",
                (after - before) / 1024.0);
    return 0;
}
