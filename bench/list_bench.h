#pragma once

// The figures of a long list that loads page by page: how soon the first rows are painted after
// the first page arrives, how long all pages take, the p99 frame while pages arrive and while
// scrolling, and the memory the list holds. Each is printed beside its goal.
#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QScrollBar>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <unistd.h>
#include <vector>

namespace zara::bench {

// The resident memory of the process in MB.
inline double residentMb()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    if (fields.size() < 2)
        return 0;
    return fields[1].toDouble() * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

inline void settleEvents()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

inline double quantile(std::vector<double> samples, double q)
{
    if (samples.empty())
        return 0;
    std::sort(samples.begin(), samples.end());
    return samples.at(std::size_t(q * double(samples.size() - 1)));
}

inline void goalLine(const char *what, double value, const char *unit, double goal)
{
    std::printf("  %-38s %10.2f %-3s goal <= %6.0f %-3s %s\n", what, value, unit, goal, unit,
                value <= goal ? "ok" : "OVER");
}

// What the benchmark drives of a list screen.
struct PagedList
{
    std::function<int()> rows;     // rows held now
    std::function<bool()> loading; // a page is on its way
    std::function<void()> loadMore;
    QAbstractScrollArea *area = nullptr;
};

// Runs the figures on a list made by `make` (after the memory before it is read), which must
// reach `total` rows. Answers 0 when every goal is met.
inline int runPagedList(const char *title, int total, const std::function<PagedList()> &make)
{
    const double before = residentMb();
    PagedList list = make();
    QWidget *window = list.area->window();
    window->show();
    QElapsedTimer clock;
    clock.start();
    // The first page arrives at once from the in-process repository: its rows painted.
    while (list.rows() == 0 && clock.elapsed() < 10000)
        settleEvents();
    list.area->viewport()->repaint();
    const double firstPaint = clock.nsecsElapsed() / 1e6;

    std::vector<double> loadingFrames;
    QElapsedTimer frame;
    while (list.rows() < total && clock.elapsed() < 120000) {
        frame.start();
        settleEvents();
        if (!list.loading())
            list.loadMore();
        list.area->viewport()->repaint();
        loadingFrames.push_back(frame.nsecsElapsed() / 1e6);
    }
    const double allLoaded = clock.nsecsElapsed() / 1e6;
    settleEvents();
    const double memory = residentMb() - before;

    QScrollBar *bar = list.area->verticalScrollBar();
    bar->setValue(0);
    settleEvents();
    const int step = std::max(120, bar->maximum() / 3000);
    std::vector<double> scrollFrames;
    for (int value = 0; value <= bar->maximum(); value += step) {
        frame.start();
        bar->setValue(value);
        settleEvents();
        list.area->viewport()->repaint();
        scrollFrames.push_back(frame.nsecsElapsed() / 1e6);
    }

    // A wheel step a frame (120 px), as a person scrolls, over the first 3,000 frames.
    std::vector<double> wheelFrames;
    bar->setValue(0);
    settleEvents();
    for (int value = 0; value <= bar->maximum() && wheelFrames.size() < 3000; value += 120) {
        frame.start();
        bar->setValue(value);
        settleEvents();
        list.area->viewport()->repaint();
        wheelFrames.push_back(frame.nsecsElapsed() / 1e6);
    }

    const double loadP99 = quantile(loadingFrames, 0.99);
    const double scrollP99 = quantile(scrollFrames, 0.99);
    std::printf("%s: %d of %d rows, %zu frames while loading, %zu scrolling (%d px a frame)\n",
                title, list.rows(), total, loadingFrames.size(), scrollFrames.size(), step);
    goalLine("first rows painted after data", firstPaint, "ms", 100);
    goalLine("all rows loaded page by page", allLoaded, "ms", 2000);
    goalLine("p99 frame while pages arrive", loadP99, "ms", 16);
    goalLine("p99 frame while scrolling", scrollP99, "ms", 16);
    goalLine("p99 frame, one wheel step a frame", quantile(wheelFrames, 0.99), "ms", 16);
    goalLine("memory of the list", memory, "MB", 60);
    const bool met = list.rows() >= total && firstPaint <= 100 && allLoaded <= 2000 &&
                     loadP99 <= 16 && scrollP99 <= 16 && memory <= 60;
    return met ? 0 : 1;
}

} // namespace zara::bench
