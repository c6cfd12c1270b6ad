// The lazy list: rows built only near the viewport, visible fractions, the last visible
// index and scrolling to a row, top-down and reversed, with estimates that are wrong; and the
// reload button.
#include "support/async.h"
#include "ui/lists/lazy_list_view.h"

#include <QScrollBar>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace zara;

namespace {

// A row of a fixed height that counts how many rows exist.
class Row final : public QWidget
{
public:
    Row(int h, int *alive)
        : m_h(h)
        , m_alive(alive)
    {
        ++*m_alive;
    }
    ~Row() override { --*m_alive; }
    QSize sizeHint() const override { return {10, m_h}; }

private:
    int m_h;
    int *m_alive;
};

struct ListFixture
{
    LazyListView view;
    int alive = 0;
    int builds = 0;
    std::function<int(int)> height = [](int) { return 50; };

    ListFixture(int count, bool reversed, std::function<int(int)> estimate = {},
                QSize size = {300, 300})
    {
        view.setReversed(reversed);
        view.resize(size);
        view.setRowBuilder(
            [this](int i) {
                ++builds;
                return new Row(height(i), &alive);
            },
            std::move(estimate));
        view.setCount(count);
        view.show();
        zara::test::spin(5);
    }
    int viewportHeight() const { return view.viewport()->height(); }
};

} // namespace

TEST(LazyListView, BuildsOnlyTheVisibleAreaAndAThousandPixels)
{
    for (bool reversed : {false, true}) {
        ListFixture list(1000, reversed, [](int) { return 50; });
        const int vh = list.viewportHeight();
        // At the start: the viewport and 1,000 px past it.
        EXPECT_EQ(list.view.builtRows().size(), (vh + 1000 + 49) / 50) << reversed;
        list.view.setScrollOffset(20000);
        // Dropped rows go when the event loop comes back.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const QList<int> built = list.view.builtRows();
        EXPECT_EQ(built.first(), (20000 - 1000) / 50) << reversed;
        EXPECT_EQ(built.last(), (20000 + vh + 1000 - 1) / 50) << reversed;
        EXPECT_EQ(list.alive, built.size()) << reversed;
        EXPECT_TRUE(list.view.verticalScrollBar()->isVisible());
    }
}

TEST(LazyListView, ReportsVisibleFractionsAndTheLastVisibleIndex)
{
    for (bool reversed : {false, true}) {
        ListFixture list(100, reversed, {}, {300, 250});
        const int vh = list.viewportHeight();
        list.view.setScrollOffset(25);
        EXPECT_DOUBLE_EQ(list.view.visibleFraction(0), 0.5) << reversed;
        EXPECT_DOUBLE_EQ(list.view.visibleFraction(1), 1.0);
        const int last = (25 + vh - 1) / 50;
        EXPECT_EQ(list.view.lastVisibleIndex(), last) << reversed;
        EXPECT_EQ(list.view.firstVisibleIndex(), 0);
        const double tail = double((25 + vh) - last * 50) / 50.0;
        EXPECT_DOUBLE_EQ(list.view.visibleFraction(last), tail) << reversed;
        EXPECT_DOUBLE_EQ(list.view.visibleFraction(last + 1), 0.0);
        EXPECT_DOUBLE_EQ(list.view.visibleFraction(-1), 0.0);
        EXPECT_DOUBLE_EQ(list.view.visibleFraction(100), 0.0);

        // Where the rows stand on screen: top-down from the top, reversed from the bottom.
        QWidget *first = list.view.rowWidget(1);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->y(), reversed ? vh - (100 - 25) : 50 - 25) << reversed;
    }
}

TEST(LazyListView, ScrollsToARowInBothDirections)
{
    struct Case
    {
        int index;
        double alignment;
    };
    const Case cases[] = {{40, 0}, {40, 1}, {40, 0.5}, {0, 1}, {99, 0}, {70, 0.25}};
    for (bool reversed : {false, true}) {
        // Heights that the estimate gets wrong: the list must still land exactly.
        ListFixture list(100, reversed, [](int) { return 20; });
        list.height = [](int i) { return 30 + (i % 7) * 10; };
        list.view.setCount(100);
        const int vh = list.viewportHeight();
        for (const Case &c : cases) {
            list.view.scrollToIndex(c.index, c.alignment, 0);
            const qint64 start = list.view.rowStart(c.index);
            const int h = list.view.rowHeight(c.index);
            EXPECT_EQ(h, 30 + (c.index % 7) * 10);
            const qint64 wanted =
                qBound<qint64>(0, start - qint64(std::llround(c.alignment * (vh - h))),
                               list.view.maxScrollOffset());
            EXPECT_EQ(list.view.scrollOffset(), wanted)
                << reversed << " " << c.index << " " << c.alignment;
            EXPECT_GT(list.view.visibleFraction(c.index), 0.99) << c.index;
            QWidget *row = list.view.rowWidget(c.index);
            ASSERT_NE(row, nullptr);
            const int leading = reversed ? vh - row->geometry().bottom() - 1 : row->y();
            if (wanted == start - qint64(std::llround(c.alignment * (vh - h))))
                EXPECT_EQ(leading, int(std::llround(c.alignment * (vh - h)))) << c.index;
        }
        // Animated: the list arrives within the time.
        list.view.scrollToIndex(10, 0, 120);
        EXPECT_TRUE(zara::test::waitUntil(
            [&] { return list.view.scrollOffset() == list.view.rowStart(10); }, 2000));
        EXPECT_EQ(list.view.firstVisibleIndex(), 10);
    }
}

TEST(LazyListView, InsertedRowsKeepWhatIsOnScreenAndReloadRuns)
{
    ListFixture list(100, true);
    list.view.setScrollOffset(500);
    const int firstBefore = list.view.firstVisibleIndex();
    list.view.insertRows(0, 3); // three new messages at the bottom
    EXPECT_EQ(list.view.count(), 103);
    EXPECT_EQ(list.view.scrollOffset(), 650);
    EXPECT_EQ(list.view.firstVisibleIndex(), firstBefore + 3);
    list.view.insertRows(103, 10); // an older page at the far end
    EXPECT_EQ(list.view.scrollOffset(), 650);

    int reloads = 0;
    list.view.setReloadAction([&] { ++reloads; });
    ASSERT_NE(list.view.reloadButton(), nullptr);
    list.view.reloadButton()->click();
    EXPECT_EQ(reloads, 1);
    list.view.setReloadAction({});
    EXPECT_TRUE(list.view.reloadButton()->isHidden());

    // An empty list and out-of-range requests are harmless.
    list.view.setCount(0);
    EXPECT_EQ(list.view.lastVisibleIndex(), -1);
    list.view.scrollToIndex(5, 0, 0);
    list.view.refreshRow(-1);
    EXPECT_EQ(list.view.scrollOffset(), 0);
}

// Margins around the rows, spacing between them and the footer after the last one: where each
// sits, what the list's length is, and the footer hidden, shown and resized. A long page
// appended makes no widget beyond the build window.
TEST(LazyListView, MarginsSpacingAndTheFooterMakeTheListsLength)
{
    ListFixture list(10, false);
    list.view.setListMargins(QMargins(5, 10, 7, 20));
    list.view.setSpacing(4);
    auto *footer = new QWidget;
    footer->setFixedHeight(30);
    list.view.setFooter(footer);
    zara::test::spin(5);
    const int width = list.view.viewport()->width();
    ASSERT_NE(list.view.rowWidget(0), nullptr);
    EXPECT_EQ(list.view.rowWidget(0)->geometry(), QRect(5, 10, width - 12, 50));
    EXPECT_EQ(list.view.rowWidget(1)->y(), 10 + 54);
    EXPECT_EQ(list.view.contentHeight(), 10 + 10 * 54 + 30 + 20);
    EXPECT_EQ(footer->parentWidget(), list.view.viewport());
    EXPECT_EQ(footer->geometry(), QRect(5, 10 + 540, width - 12, 30));

    list.view.setScrollOffset(list.view.maxScrollOffset());
    EXPECT_EQ(footer->y() + footer->height() + 20, list.viewportHeight()) << "the end in view";

    struct Case
    {
        const char *what;
        std::function<void()> change;
        qint64 length;
    };
    const Case cases[] = {
        {"footer hidden", [&] { footer->hide(); }, 10 + 10 * 54 - 4 + 20},
        {"footer shown", [&] { footer->show(); }, 10 + 10 * 54 + 30 + 20},
        {"footer taller", [&] { footer->setFixedHeight(80); }, 10 + 10 * 54 + 80 + 20},
    };
    for (const Case &c : cases) {
        c.change();
        zara::test::spin(5);
        EXPECT_EQ(list.view.contentHeight(), c.length) << c.what;
        EXPECT_EQ(list.view.verticalScrollBar()->maximum(), list.view.maxScrollOffset()) << c.what;
    }

    list.view.setScrollOffset(0);
    list.view.insertRows(10, 10000);
    zara::test::spin(5);
    EXPECT_EQ(list.view.count(), 10010);
    EXPECT_LE(list.view.builtRows().size(), (list.viewportHeight() + 1000) / 54 + 2);
    EXPECT_EQ(list.alive, list.view.builtRows().size());

    // Alike rows: the first one measured gives the height of every row not built.
    ListFixture alike(200, false, [](int) { return 20; });
    alike.view.setUniformRows(true);
    alike.view.setCount(200);
    EXPECT_LT(alike.view.builtRows().size(), 200);
    EXPECT_EQ(alike.view.contentHeight(), 200 * 50);
}
