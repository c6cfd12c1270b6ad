// Scrolling a conversation of 10,000 mixed messages (short and long text, HTML, markdown, rows
// with reactions, conversation rows) through the chat list, top to bottom and back, one frame
// per step: each frame moves the list, builds and drops rows, and paints the viewport
// offscreen. Prints the frame times (p50, p99, worst) against the 16 ms frame, the rows built
// against the rows of the visible area plus 1,000 px, and the extra memory against 80 MB.
#include "bench_support.h"
#include "chatting/screens/cards/chat_card.h"
#include "chatting/screens/content/expandable_html.h"
#include "chatting/screens/content/expandable_markdown.h"
#include "chatting/screens/content/expandable_text.h"
#include "chatting/screens/reactions/reaction_trigger.h"
#include "data/chat/chat_detail.h"
#include "data/models/my_emote.h"
#include "ui/lists/lazy_list_view.h"
#include "ui/theme/app_fonts.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QLoggingCategory>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace zara;
using namespace zara::chatting;
using zara::bench::percentile;

namespace {

// Returns its argument, so a size scaled through it stays the same number.
const RelativeUnit kUnit = [](double v) { return v; };

// Makes i-dependent filler: sentence(1, 3) is "tin7 nhắn tin8 nhắn tin9 nhắn ". Neighbouring rows
// start 7 numbers apart, so their texts differ.
QString sentence(int i, int words)
{
    QString text;
    for (int w = 0; w < words; ++w)
        text += QStringLiteral("tin%1 nhắn ").arg((i * 7 + w) % 97);
    return text;
}

// The list's row builder. The content depends on i alone, so a row dropped on the way up comes
// back the same on the way down. The widget is returned without a parent and no pointer to it is
// kept here.
QWidget *buildMessage(int i)
{
    switch (i % 6) {
    case 0:
        return new ExpandableText({ChatTextSpan{sentence(i, 6)}}, 225, kUnit);
    case 1:
        // The tall kind. The height function in main tests the same i % 6 == 1, so the two must
        // change together.
        return new ExpandableText({ChatTextSpan{sentence(i, 120)}}, 225, kUnit);
    case 2:
        // arg() replaces both %1 marks with the same number, so row 2 names customer 2 and links
        // to a path ending in 2.
        return new ExpandableHtml(QStringLiteral("<p><b>Khách %1</b> hỏi về <i>đơn hàng</i> "
                                                 "&amp; <a href=\"https://a.vn/%1\">link</a></p>")
                                      .arg(i),
                                  kUnit, kUnit);
    case 3:
        return new ExpandableMarkdown(
            QStringLiteral("09:%1").arg(i % 60),
            QStringLiteral("**Báo cáo** %1\n\n```json\n{\"n\": %1}\n```").arg(i), kUnit, kUnit);
    case 4: {
        // The layout makes both parts children of row, so deleting row frees them too.
        auto *row = new QWidget;
        auto *column = new QVBoxLayout(row);
        column->addWidget(new ExpandableText({ChatTextSpan{sentence(i, 12)}}, 225, kUnit));
        ChatDetail message;
        DetailReact react;
        react.reacts = {QStringLiteral("like"), QStringLiteral("love")};
        // The same record twice gives four reactions of two kinds, and both names have an emoji in
        // emotes below.
        message.detailReacts = {react, react};
        MyEmote emotes;
        emotes.data = {{QStringLiteral("like"), QStringLiteral("👍")},
                       {QStringLiteral("love"), QStringLiteral("❤️")}};
        column->addWidget(new ReactionTrigger(kUnit, kUnit, emotes, message), 0, Qt::AlignLeft);
        return row;
    }
    default: {
        ChatInfo chat;
        chat.id = i;
        chat.name = QStringLiteral("Nhóm %1").arg(i);
        chat.unreadCount = i % 13;
        chat.lastMessage = QStringLiteral("<b>Họp</b> lúc %1 giờ").arg(i % 24);
        chat.lastUser.username = QStringLiteral("nv%1").arg(i % 50);
        return new ChatCard(chat, i % 2 == 0, {}, kUnit, kUnit);
    }
    }
}

} // namespace

int main(int argc, char **argv)
{
    // Must come before QApplication, which picks its platform plugin when constructed. A value
    // already set is overwritten.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    AppFonts::load();
    QLoggingCategory::setFilterRules(QStringLiteral("zara.chat.*.debug=false"));
    constexpr int kMessages = 10000;
    constexpr int kStep = 120; // pixels per frame, a fast wheel
    // Read after the application and fonts are up, so the growth reported at the end leaves them
    // out.
    const long before = bench::residentKb();

    LazyListView list;
    list.setReversed(true);
    list.resize(500, 700);
    // Gives a height from the index alone, without building the row. By these numbers 1,667 long
    // rows and 8,333 others make 1,016,730 px, or about 8,470 frames each way.
    list.setRowBuilder(buildMessage, [](int i) { return i % 6 == 1 ? 260 : 70; });
    list.setCount(kMessages);
    list.show();
    QCoreApplication::processEvents();

    // Sized after the list is shown and its events have run, then reused, so no frame pays for
    // allocating an image.
    QImage frame(list.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    std::vector<double> times;
    int mostBuilt = 0;
    int outsideWindow = 0;
    long peak = before;
    QElapsedTimer timer;
    // Times the move and the painting only. The window check, the deletions and the memory reading
    // come after the clock is read.
    auto oneFrame = [&](qint64 offset) {
        timer.start();
        list.setScrollOffset(offset);
        QPainter painter(&frame);
        list.viewport()->render(&painter);
        painter.end();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
        // The rows that exist must all touch the visible area plus 1,000 px.
        const qint64 from = list.scrollOffset() - 1000;
        const qint64 to = list.scrollOffset() + list.viewport()->height() + 1000;
        const QList<int> built = list.builtRows();
        mostBuilt = std::max(mostBuilt, int(built.size()));
        for (int i : built) {
            // A row that merely touches the edge counts as outside. With a 700 px viewport at
            // offset 5000 the window is 4000 to 6700, so a 70 px row starting at 3930 is counted
            // and one at 3931 is not.
            const qint64 start = list.rowStart(i);
            if (start + list.rowHeight(i) <= from || start >= to)
                ++outsideWindow;
        }
        // processEvents alone does not carry out deleteLater here, so without this line dropped
        // rows would pile up and inflate the peak.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        peak = std::max(peak, bench::residentKb());
    };
    qint64 offset = 0;
    // The maximum is read again on each pass, so a change in it moves the end. The last step may
    // overshoot it, which is why the window check uses the list's own offset.
    while (offset < list.maxScrollOffset()) {
        offset += kStep;
        oneFrame(offset);
    }
    const int upward = int(times.size());
    // offset is a multiple of kStep, so this leg lands exactly on 0 and has as many frames as the
    // first.
    while (offset > 0) {
        offset -= kStep;
        oneFrame(std::max<qint64>(0, offset));
    }

    const double extraMb = double(peak - before) / 1024.0;
    std::printf("chat list, %d mixed messages, %d frames (%d up, %d down), 500x700 offscreen:\n",
                kMessages, int(times.size()), upward, int(times.size()) - upward);
    std::printf("  frame p50 %.2f ms, p99 %.2f ms, worst %.2f ms   target: p99 <= 16 ms\n",
                percentile(times, 0.5), percentile(times, 0.99),
                *std::max_element(times.begin(), times.end()));
    std::printf(
        "  rows built at most %d, rows outside the visible area + 1000 px: %d   target: 0\n",
        mostBuilt, outsideWindow);
    std::printf("  extra memory (peak resident) %.1f MB   target: < 80 MB\n", extraMb);
    // Exits with 0 only when all three goals hold; the worst frame and the number of built rows
    // are printed but not judged.
    return percentile(times, 0.99) <= 16 && outsideWindow == 0 && extraMb < 80 ? 0 : 1;
}
