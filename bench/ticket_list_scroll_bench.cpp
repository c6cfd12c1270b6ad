// How long one frame of scrolling a ticket tab of 5,000 tickets takes: the tab page loads its
// pages from an in-process repository (50 tickets a page) until it holds 5,000 cards, then each
// sample moves the list by one wheel step, lets the layout settle and paints the tab once
// (offscreen). Prints p50, p99 and the worst sample against the 16 ms frame.
#include "tickets/screens/ticket_page.h"
#include "tickets/ticket_repository.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScrollBar>
#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <vector>

namespace {

using namespace zara;
using namespace zara::tickets;

constexpr int kTickets = 5000;
constexpr int kPageSize = 50;

// Pages of made-up tickets, answered at once.
class BenchTicketRepository final : public TicketRepository
{
public:
    QCoro::Task<MetaListResponse<Ticket>> getTicketList(int, int page, QueryParams) override
    {
        MetaListResponse<Ticket> response;
        QList<Ticket> tickets;
        for (int i = (page - 1) * kPageSize; i < page * kPageSize && i < kTickets; ++i) {
            Ticket t;
            t.id = i + 1;
            t.info.name = QStringLiteral("Printer jammed on floor %1").arg(i % 12);
            t.info.plainContent = QStringLiteral("The printer in room %1 shows paper jam error "
                                                 "E%2 after every second page.")
                                      .arg(i)
                                      .arg(i % 90);
            t.info.status.id = 1 + i % 7;
            t.info.status.name = QStringLiteral("Status %1").arg(t.info.status.id);
            t.priority.id = 1 + i % 4;
            t.progress.percent = (i * 7) % 120 - 1;
            t.customer.name = QStringLiteral("Customer %1").arg(i);
            t.users.solver.fullName = QStringLiteral("Solver %1").arg(i % 30);
            t.time.start = QStringLiteral("01/12/2026 08:00");
            t.time.deadline = QStringLiteral("05/12/2026 17:00");
            tickets << t;
        }
        response.data = tickets;
        Meta meta;
        meta.totalPage = (kTickets + kPageSize - 1) / kPageSize;
        response.meta = meta;
        co_return response;
    }
    QCoro::Task<Ticket> getTicketInfo(int) override { throw std::runtime_error("unused"); }
    QCoro::Task<Ticket> createNewTicket(TicketCreatingEntity) override
    {
        throw std::runtime_error("unused");
    }
    QCoro::Task<Ticket> updateTicket(TicketUpdatingEntity) override
    {
        throw std::runtime_error("unused");
    }
    QCoro::Task<BaseListResponse<Preset>> getPresets() override
    {
        throw std::runtime_error("unused");
    }
    QCoro::Task<QList<TypeModel>> getTicketTypes() override { co_return {}; }
    QCoro::Task<QList<IdName>> getTicketUsers() override { co_return {}; }
    QCoro::Task<QList<IdName>> getTicketServiceCategories() override { co_return {}; }
    QCoro::Task<QList<IdName>> getStores() override { co_return {}; }
    QCoro::Task<QList<IdName>> getTicketProcessUnits() override { co_return {}; }
    QCoro::Task<QList<Priority>> getTicketPriorities() override { co_return {}; }
    QCoro::Task<QList<IdName>> getTicketContactChannels() override { co_return {}; }
    QCoro::Task<QList<Status>> getTicketStatuses() override { co_return {}; }
    QCoro::Task<QList<IdName>> getTicketProcessUnitOwners(int) override { co_return {}; }
    QCoro::Task<QList<IdName>> getTicketServiceReasons(int) override { co_return {}; }
    QCoro::Task<QList<IdName>> getTicketRelated(int) override { co_return {}; }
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

    TicketScreenDeps deps;
    deps.repository = std::make_shared<BenchTicketRepository>();
    TicketPage::Inputs inputs;
    inputs.preset = Preset{104, QStringLiteral("Mine"), kTickets};
    TicketPage page(deps, inputs);
    page.resize(420, 800);
    page.show();

    QElapsedTimer loading;
    loading.start();
    while (page.tickets().size() < kTickets && loading.elapsed() < 600000) {
        settle();
        if (!page.isLoading())
            page.loadMore();
    }
    settle();
    std::printf("loaded %lld tickets in %lld ms\n", static_cast<long long>(page.tickets().size()),
                static_cast<long long>(loading.elapsed()));

    QScrollBar *bar = page.verticalScrollBar();
    bar->setValue(0);
    settle();
    const int step = 120;
    std::vector<double> samples;
    QElapsedTimer frame;
    for (int value = 0; value <= bar->maximum() && samples.size() < 3000; value += step) {
        frame.start();
        bar->setValue(value);
        settle();
        page.viewport()->repaint();
        samples.push_back(frame.nsecsElapsed() / 1e6);
    }
    std::sort(samples.begin(), samples.end());
    const auto at = [&](double q) { return samples.at(size_t(q * (samples.size() - 1))); };
    std::printf("ticket tab scroll, %zu frames over %d tickets: p50 %.2f ms, p99 %.2f ms, "
                "worst %.2f ms (frame budget 16 ms)\n",
                samples.size(), kTickets, at(0.5), at(0.99), samples.back());
    return 0;
}
