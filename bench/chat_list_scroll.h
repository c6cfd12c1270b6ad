#pragma once

// What the chat list benchmarks share: a quiet chat shell and the scroll of a list from its start
// to its end and back, one frame per step, with its report.
#include "bench_support.h"
#include "chatting/chat_shell.h"
#include "ui/lists/lazy_list_view.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace zara::bench {

// The shell as far as a list screen asks it: a signed-in user, nothing else.
class QuietChatShell final : public chatting::ChatShell
{
public:
    QMetaObject::Connection
    listenOpenings(QObject *, std::function<void(const chatting::ChatOpening &)>) override
    {
        return {};
    }
    void sendGoToChat() override {}
    void sendChatUpdated(const ChatInfo &) override {}
    QMetaObject::Connection
    listenRealtime(QObject *, std::function<void(const chatting::ChatLiveEvent &)>) override
    {
        return {};
    }
    void reconnectRealtime() override {}
    void notify(const QString &, const QString &, int, const QString &) override {}
    void placeCall(QWidget *, const QString &, const QString &) override {}
    int signedInUserId() const override { return 42; }
    PermissionsChecker permissions() const override { return {}; }
    chatting::ChatStartIds takeStartIds() override { return {}; }
    int currentInternalChatId() const override { return -1; }
    void setCurrentInternalChatId(int) override {}
    int currentSocialChatId() const override { return -1; }
    void setCurrentSocialChatId(int) override {}
    void markInternalChatNotificationsRead(int) override {}
    void showSizeHeight() override {}
    QWidget *socialConversationPage(QWidget *, const chatting::ConversationInfo &) override
    {
        return nullptr;
    }
};

// Scrolls list from its start to its end and back by step pixels a frame; each frame moves the
// list, paints painted offscreen and lets the dropped rows go. Answers the frame times in ms;
// towardsEnd, when given, hears how many of them went towards the end.
inline std::vector<double> scrollFrames(LazyListView &list, QWidget *painted, int step,
                                        int *towardsEnd = nullptr)
{
    QImage frame(painted->size(), QImage::Format_ARGB32_Premultiplied);
    std::vector<double> times;
    QElapsedTimer timer;
    auto oneFrame = [&](qint64 offset) {
        timer.start();
        list.setScrollOffset(offset);
        QPainter painter(&frame);
        painted->render(&painter);
        painter.end();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    };
    qint64 offset = 0;
    while (offset < list.maxScrollOffset()) {
        offset += step;
        oneFrame(offset);
    }
    if (towardsEnd)
        *towardsEnd = int(times.size());
    while (offset > 0) {
        offset -= step;
        oneFrame(std::max<qint64>(0, offset));
    }
    return times;
}

// Prints the frame times (p50, p99, worst) against the 16 ms frame.
inline void printFrameTimes(const std::vector<double> &times)
{
    std::printf("  frame p50 %.2f ms, p99 %.2f ms, worst %.2f ms   target: p99 <= 16 ms\n",
                percentile(times, 0.5), percentile(times, 0.99),
                *std::max_element(times.begin(), times.end()));
}

// Scrolls a conversation list screen's list (scrollFrames, painting pane) and reports it under
// the title "<what>, <conversations> conversations". Answers the exit code: 0 when every
// conversation is listed and p99 is within the frame.
inline int scrollAndReport(const char *what, int conversations, LazyListView &list, QWidget *pane,
                           int step)
{
    const int rows = list.count();
    const std::vector<double> times = scrollFrames(list, pane, step);
    std::printf("%s, %d conversations (%d rows listed), %zu frames, list pane %dx%d offscreen:\n",
                what, conversations, rows, times.size(), pane->width(), pane->height());
    if (times.empty())
        return 1;
    printFrameTimes(times);
    return rows == conversations && percentile(times, 0.99) <= 16 ? 0 : 1;
}

} // namespace zara::bench
