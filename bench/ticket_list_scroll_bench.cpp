// A ticket tab of 10,000 tickets loaded page by page (50 a page) from an in-process repository:
// the first rows painted after the first page, all pages loaded, the p99 frame while pages arrive
// and while scrolling the whole tab, and the memory of the list, each beside its goal.
#include "list_bench.h"
#include "tickets/screens/ticket_page.h"
#include "tickets/ticket_calls.h"
#include "ui/lists/lazy_list_view.h"

#include <QApplication>
#include <memory>
#include <stdexcept>

namespace {

using namespace zara;
using namespace zara::tickets;

// A TicketPage is fed by a repository that builds its rows from the row index alone, so each run
// sees the same data. main() wraps the page in a bench::PagedList, through which
// bench::runPagedList reads the row count and loading state, asks for more and reaches the list
// widget. The result of that run is the exit code of the process.
constexpr int kTickets = 10000;
constexpr int kPageSize = 50;

// Pages of made-up tickets, answered at once.
class BenchTicketRepository final : public TicketRepository
{
public:
    // The first argument and the query are ignored, so only the page number decides the answer.
    // Pages count from 1: page 2 covers i = 50 to 99, and page 201 would start at kTickets and
    // come back empty.
    QCoro::Task<MetaListResponse<Ticket>> getTicketList(int, int page, QueryParams) override
    {
        MetaListResponse<Ticket> response;
        QList<Ticket> tickets;
        for (int i = (page - 1) * kPageSize; i < page * kPageSize && i < kTickets; ++i) {
            Ticket t;
            t.id = i + 1;
            t.info.name = QStringLiteral("Printer jammed on floor %1").arg(i % 12);
            // Longer than the name, and different for each ticket through the room number, so text
            // layout for one row cannot simply stand in for another.
            t.info.plainContent = QStringLiteral("The printer in room %1 shows paper jam error "
                                                 "E%2 after every second page.")
                                      .arg(i)
                                      .arg(i % 90);
            t.info.status.id = 1 + i % 7;
            // Built from the id set just above, so the two lines must keep their order; ids run
            // from 1 to 7.
            t.info.status.name = QStringLiteral("Status %1").arg(t.info.status.id);
            t.priority.id = 1 + i % 4;
            // Steps by 7 through 120 remainders, giving -1 to 118, so rows also show progress
            // outside 0 to 100: i = 103 gives 721 % 120 - 1 = 0.
            t.progress.percent = (i * 7) % 120 - 1;
            t.customer.name = QStringLiteral("Customer %1").arg(i);
            t.users.solver.fullName = QStringLiteral("Solver %1").arg(i % 30);
            t.time.start = QStringLiteral("01/12/2026 08:00");
            t.time.deadline = QStringLiteral("05/12/2026 17:00");
            tickets << t;
        }
        response.data = tickets;
        Meta meta;
        // Integer division rounded up: (10000 + 49) / 50 gives 200 pages, and a remainder would
        // add one more.
        meta.totalPage = (kTickets + kPageSize - 1) / kPageSize;
        response.meta = meta;
        co_return response;
    }
    // Throws directly at the call, as there is no coroutine here to carry the exception, so an
    // unexpected use shows up at once.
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
    // These lookups complete with empty lists, so asking for them does not fail the page.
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

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);

    TicketScreenDeps deps;
    deps.calls = RepositoryTicketCalls::over(std::make_shared<BenchTicketRepository>());
    TicketPage::Inputs inputs;
    // The count matches what the repository serves. The id has no effect on the rows, since
    // getTicketList ignores its first argument.
    inputs.preset = Preset{104, QStringLiteral("Mine"), kTickets};
    // Owns the page beyond the lambda that fills it, and goes away before the application declared
    // above it.
    std::unique_ptr<TicketPage> page;
    return bench::runPagedList("ticket tab", kTickets, [&] {
        page = std::make_unique<TicketPage>(deps, inputs);
        page->resize(420, 800);
        // The closures keep a plain pointer, which stays valid until page is reset or replaced.
        TicketPage *shown = page.get();
        bench::PagedList list;
        list.rows = [shown] { return int(shown->tickets().size()); };
        list.loading = [shown] { return shown->isLoading(); };
        list.loadMore = [shown] { shown->loadMore(); };
        list.area = shown->list();
        return list;
    });
}
