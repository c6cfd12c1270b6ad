// The home's task list of 10,000 tasks loaded page by page (50 a page) from an in-process
// repository: the first rows painted after the first page, all pages loaded, the p99 frame while
// pages arrive and while scrolling the whole list, and the memory of the list, each beside its
// goal.
#include "list_bench.h"
#include "tasks/screens/tasks.h"
#include "tasks/task_calls.h"
#include "ui/lists/lazy_list_view.h"

#include <QApplication>
#include <memory>
#include <stdexcept>

namespace {

using namespace zara;
using namespace zara::tasks;

// The repository makes up each page on request, and bench::runPagedList drives a real Tasks widget
// through the small set of callbacks that main() hands it. The total is used three times: to cut
// off the made-up rows, to work out the page count, and as the number of rows given to the runner.
constexpr int kTasks = 10000;
constexpr int kPageSize = 50;

// Makes the half-open range [from, to), cut off at kTasks, so a page past the end comes out empty.
QList<Task> madeUpTasks(int from, int to)
{
    QList<Task> tasks;
    for (int i = from; i < to && i < kTasks; ++i) {
        Task t;
        t.id = i + 1;
        t.info.name = QStringLiteral("Call back the customer about order %1").arg(i);
        t.info.status.id = 1 + 2 * (i % 5);
        t.info.status.name = QStringLiteral("Status %1").arg(t.info.status.id);
        t.info.isOvertime = i % 3 == 0;
        // Runs from -1 to 118, so values below 0 and above 100 are painted too: i = 0 gives -1 and
        // i = 17 gives 118.
        t.info.progress.percent = (i * 7) % 120 - 1;
        t.priority.id = 1 + i % 4;
        t.priority.name = QStringLiteral("Priority %1").arg(t.priority.id);
        t.users.solver.id = i % 30;
        t.users.solver.fullName = QStringLiteral("Solver %1").arg(i % 30);
        t.time.start = QStringLiteral("01/12/2026 08:00");
        t.time.deadline = QStringLiteral("05/12/2026 17:00");
        tasks << t;
    }
    return tasks;
}

// Pages of made-up tasks, answered at once.
class BenchTaskRepository final : public TaskRepository
{
public:
    QCoro::Task<QList<TaskCalendar>> getTaskCalendar(QString, QString) override { co_return {}; }
    QCoro::Task<MetaListResponse<Task>> getTaskList(std::optional<int>, int page,
                                                    QueryParams) override
    {
        MetaListResponse<Task> response;
        // Pages count from 1: page 1 holds i = 0 to 49, and page 200 holds 9950 to 9999.
        response.data = madeUpTasks((page - 1) * kPageSize, page * kPageSize);
        Meta meta;
        // Rounds up so that a partly filled last page would count: 10049 / 50 gives 200, while
        // 10,001 tasks would give 201.
        meta.totalPage = (kTasks + kPageSize - 1) / kPageSize;
        response.meta = meta;
        co_return response;
    }
    QCoro::Task<Task> getTaskInfo(int) override { throw std::runtime_error("unused"); }
    QCoro::Task<Task> createNewTask(TaskCreatingEntity) override
    {
        throw std::runtime_error("unused");
    }
    QCoro::Task<Task> updateTask(TaskUpdatingEntity) override
    {
        throw std::runtime_error("unused");
    }
    // The lookup lists answer empty instead of throwing, so a screen that asks for them carries
    // on.
    QCoro::Task<QList<Status>> getTaskStatuses() override { co_return {}; }
    QCoro::Task<QList<IdName>> getTaskOwners() override { co_return {}; }
    QCoro::Task<QList<IdName>> getTaskGroups() override { co_return {}; }
    QCoro::Task<QList<Priority>> getTaskPriorities() override { co_return {}; }
};

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);

    TaskScreensDeps deps;
    deps.calls = RepositoryTaskCalls::over(std::make_shared<BenchTaskRepository>());
    // Declared outside the lambda so the widget outlives it, and after the application so it is
    // destroyed first, as Qt widgets require.
    std::unique_ptr<Tasks> tasks;
    return bench::runPagedList("task list", kTasks, [&] {
        tasks = std::make_unique<Tasks>(deps, Tasks::Options{});
        tasks->resize(500, 800);
        // The callbacks hold this raw pointer, so they are valid only while tasks keeps this
        // widget; running the lambda again would replace it.
        Tasks *shown = tasks.get();
        bench::PagedList list;
        list.rows = [shown] { return int(shown->items().size()); };
        list.loading = [shown] { return shown->isLoading(); };
        list.loadMore = [shown] { shown->getList(); };
        list.area = shown->list();
        return list;
    });
}
