// How long one frame of the task schedule takes to paint: the page over an in-process
// repository that answers 2,000 tasks spread over one month (the month view) or 500 tasks in
// one week (the week view, moved by one wheel step per frame). Each sample paints the calendar
// once, offscreen. Prints p50, p99 and the worst sample of each view against the 16 ms frame.
#include "bench_support.h"
#include "platform/state_storage.h"
#include "tasks/screens/my_task_calendar.h"
#include "tasks/task_calendar_cache_bloc.h"
#include "tasks/task_calendar_reading.h"
#include "tasks/task_repository.h"
#include "ui/calendar/scheduling_calendar.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPixmap>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <vector>

namespace {

using namespace zara;
using namespace zara::tasks;
using zara::bench::percentile;

// run() builds a page over an in-memory repository, spins the event loop until every task has
// arrived, switches the calendar to the wanted view and then times one render of its body per
// sample. main() does this for the month and then for the week, each time with a new window, cache
// and repository. At 300 samples the week view goes through fifteen full rounds of its 20-frame
// wheel pattern.
constexpr int kSamples = 300;

// The calendar answer: count tasks from first over days days, at once.
class BenchTaskRepository final : public TaskRepository
{
public:
    BenchTaskRepository(int count, QDate first, int days)
        : m_count(count)
        , m_first(first)
        , m_days(days)
    {
    }

    // Both date arguments are ignored, so whatever range the page asks for, it gets the whole set.
    QCoro::Task<QList<TaskCalendar>> getTaskCalendar(QString, QString) override
    {
        QList<TaskCalendar> tasks;
        for (int i = 0; i < m_count; ++i) {
            TaskCalendar task;
            task.id = i + 1;
            task.name = QStringLiteral("Call back customer %1 about order %2").arg(i).arg(9000 + i);
            // Day, hour and minute come from separate remainders of i: over 28 days, i = 30 starts
            // on m_first + 2 at 15:30 and has its deadline at 17:30. The latest start is 17:45
            // with 2.5 hours to go, so tasks stay within their day. The slots repeat after 308
            // tasks, which makes later tasks overlap earlier ones.
            const QDateTime start(m_first.addDays(i % m_days), QTime(7 + i % 11, (i * 15) % 60));
            task.startAtTimestamp = start.toSecsSinceEpoch();
            task.deadlineTimestamp = start.addSecs(3600 + (i % 4) * 1800).toSecsSinceEpoch();
            task.status = 1 + 2 * (i % 5);
            task.taskDuration = i % 200;
            tasks << task;
        }
        co_return tasks;
    }
    QCoro::Task<MetaListResponse<Task>> getTaskList(std::optional<int>, int, QueryParams) override
    {
        // Without a co_return this is a plain function, so it throws at the call itself instead of
        // returning a failed task.
        throw std::runtime_error("unused");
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
    QCoro::Task<QList<Status>> getTaskStatuses() override { throw std::runtime_error("unused"); }
    QCoro::Task<QList<IdName>> getTaskOwners() override { throw std::runtime_error("unused"); }
    QCoro::Task<QList<IdName>> getTaskGroups() override { throw std::runtime_error("unused"); }
    QCoro::Task<QList<Priority>> getTaskPriorities() override
    {
        throw std::runtime_error("unused");
    }

private:
    int m_count;
    QDate m_first;
    // Divisor in i % m_days, so it must be above zero.
    int m_days;
};

void run(const char *name, CalendarView view, int count, int days, bool wheel)
{
    const QDate today = QDate::currentDate();
    // dayOfWeek() gives 1 for Monday to 7 for Sunday, so % 7 turns Sunday into 0: weeks start on
    // Sunday, and a Wednesday goes back three days.
    const QDate first = view == CalendarView::month ? QDate(today.year(), today.month(), 1)
                                                    : today.addDays(-(today.dayOfWeek() % 7));
    auto storage = std::make_shared<MemoryStateStorage>();
    const QDateTime now = QDateTime::currentDateTime();
    auto cache = std::make_shared<TaskCalendarCacheBloc>(storage, [now] { return now; });
    cache->add(SaveTaskCalendarStateEvent{{}, first.addDays(-7).startOfDay(), now});
    QCoreApplication::processEvents();

    MyTaskCalendarDeps deps;
    deps.reading = TaskRepositoryCalendarReading::over(
        std::make_shared<BenchTaskRepository>(count, first, days));
    deps.cache = cache;
    // The page gets the same captured moment as the cache, so the clock stands still for both
    // however long loading takes.
    deps.now = [now] { return now; };
    QWidget window;
    window.resize(500, 700);
    auto *layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *page = new MyTaskCalendar(std::move(deps), &window);
    layout->addWidget(page);
    window.show();
    QElapsedTimer waiting;
    waiting.start();
    // The calendar must exist, loading must be over and all tasks must be there, since an early
    // frame would paint fewer tasks. The wait ends after 20 s, and missing tasks then skip the
    // measurement.
    while ((!page->calendar() || page->isLoading() || page->tasks().size() != count) &&
           waiting.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    if (!page->calendar() || page->tasks().size() != count) {
        std::printf("%s: the page did not load its tasks\n", name);
        return;
    }
    SchedulingCalendar *calendar = page->calendar();
    calendar->setView(view);
    calendar->setDisplayDate(QDateTime(today, QTime(7, 0)));
    QWidget *body = calendar->body();
    // Allocated once, after the view is set, so that pixmap creation stays out of the timed part.
    QPixmap frame(body->size());

    std::vector<double> samples;
    QElapsedTimer timer;
    for (int i = 0; i < kSamples; ++i) {
        if (wheel) {
            const QPointF at(body->width() / 2.0, body->height() / 2.0);
            // One wheel step is 120 units. Ten frames step one way and ten step back, so scrolling
            // keeps moving instead of resting at one end of the day. The event is delivered before
            // the timer starts, so its handler is not timed.
            QWheelEvent event(at, body->mapToGlobal(at), QPoint(),
                              QPoint(0, i % 20 < 10 ? -120 : 120), Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            QApplication::sendEvent(body, &event);
        }
        timer.start();
        body->render(&frame);
        samples.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::printf("%s: %d tasks, %d frames: p50 %.2f ms, p99 %.2f ms, worst %.2f ms (frame budget "
                "16 ms)\n",
                name, count, kSamples, percentile(samples, 0.5), percentile(samples, 0.99),
                *std::max_element(samples.begin(), samples.end()));
}

} // namespace

int main(int argc, char **argv)
{
    // Has to be set before QApplication is constructed, because the platform plugin is chosen
    // there.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                    : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    run("month view", CalendarView::month, 2000, 28, false);
    run("week view", CalendarView::week, 500, 7, true);
    return 0;
}
