// How long one frame of scrolling a task list of 5,000 tasks takes: the list is given the tasks
// as its fixed list (as the task chart's sheet is), then each sample moves the list by one wheel
// step, lets the layout settle and paints the list once (offscreen). Prints p50, p99 and the
// worst sample against the 16 ms frame.
#include "tasks/screens/tasks.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScrollArea>
#include <QScrollBar>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

using namespace zara;
using namespace zara::tasks;

constexpr int kTasks = 5000;

QList<Task> madeUpTasks()
{
    QList<Task> tasks;
    for (int i = 0; i < kTasks; ++i) {
        Task t;
        t.id = i + 1;
        t.info.name = QStringLiteral("Call back the customer about order %1").arg(i);
        t.info.status.id = 1 + 2 * (i % 5);
        t.info.status.name = QStringLiteral("Status %1").arg(t.info.status.id);
        t.info.isOvertime = i % 3 == 0;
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

    QElapsedTimer building;
    building.start();
    Tasks::Options options;
    options.tasks = madeUpTasks();
    Tasks list({}, options);
    list.resize(500, 800);
    list.show();
    settle();
    std::printf("built %lld task cards in %lld ms\n", static_cast<long long>(list.items().size()),
                static_cast<long long>(building.elapsed()));

    QScrollBar *bar = list.list()->verticalScrollBar();
    bar->setValue(0);
    settle();
    const int step = 120;
    std::vector<double> samples;
    QElapsedTimer frame;
    for (int value = 0; value <= bar->maximum() && samples.size() < 3000; value += step) {
        frame.start();
        bar->setValue(value);
        settle();
        list.list()->viewport()->repaint();
        samples.push_back(frame.nsecsElapsed() / 1e6);
    }
    std::sort(samples.begin(), samples.end());
    const auto at = [&](double q) { return samples.at(size_t(q * (samples.size() - 1))); };
    std::printf("task list scroll, %zu frames over %d tasks: p50 %.2f ms, p99 %.2f ms, "
                "worst %.2f ms (frame budget 16 ms)\n",
                samples.size(), kTasks, at(0.5), at(0.99), samples.back());
    return 0;
}
