#pragma once

#include <QAbstractScrollArea>
#include <QHash>
#include <QIcon>
#include <QMargins>
#include <functional>
#include <vector>

class QToolButton;
class QVariantAnimation;

namespace zara {

// A vertical list for long lists of widget rows (UI kit). The owner keeps the data (a list of
// records) and hands in a row factory: the view asks it for the widget of an index only while
// the row lies in the visible area or within `buildMargin` logical pixels of it, and deletes the
// widget again when it leaves that window, so a list of any length costs the rows on screen.
// Rows not yet built count with an estimated height until they are measured, and the content
// on screen keeps its place when rows are inserted before it or measured. A page of data that
// arrives is one insertRows() call: no widget is made for it until it scrolls near.
//
// In the reversed layout index 0 sits at the bottom edge and later indexes stack upward (a
// conversation, newest message first). One footer widget of the owner (a loading row, an empty
// message) may follow the last row; it is always built and is measured whenever it changes.
// Margins surround the rows and the footer; spacing separates the rows. The vertical scroll bar
// is always shown; where a list offers a refresh, a reload button stands in the corner.
class LazyListView final : public QAbstractScrollArea
{
    Q_OBJECT
public:
    // The row factory: the widget of the row at an index (the view takes it and deletes it
    // when it leaves the window; a null widget leaves the row at its estimate).
    using RowBuilder = std::function<QWidget *(int index)>;
    // A guess of a row's height before it is built (a fixed guess without one).
    using HeightEstimate = std::function<int(int index)>;

    static constexpr int defaultEstimate = 64;
    // Rows are built this far beyond either edge of the viewport.
    static constexpr int buildMargin = 1000;

    explicit LazyListView(QWidget *parent = nullptr);
    ~LazyListView() override;

    void setRowBuilder(RowBuilder build, HeightEstimate estimate = {});
    // For rows that are alike (cards of one kind): once the first row is measured, every row
    // not measured yet is taken to be as tall as it, rather than the estimate.
    void setUniformRows(bool uniform);
    // Forgets every row and starts over with `count` rows at the start edge.
    void setCount(int count);
    int count() const { return int(m_heights.size()); }
    // Rows inserted before index `at` (0 for a new first row, count() for a further page);
    // what is on screen stays where it is.
    void insertRows(int at, int n);
    // Builds the row again (its record changed).
    void refreshRow(int index);

    void setReversed(bool reversed);
    bool isReversed() const { return m_reversed; }

    // Space around the rows and the footer (part of the scrolled content), and between rows.
    void setListMargins(const QMargins &margins);
    void setSpacing(int spacing);
    // The widget that follows the last row while it is not hidden (the view places it).
    void setFooter(QWidget *footer);
    QWidget *footer() const { return m_footer; }
    // Measures the footer again; for a change inside it that its own size hint does not tell
    // at once (a part of it shown or hidden).
    void footerChanged();

    // How much of the row is inside the viewport, 0 to 1.
    double visibleFraction(int index) const;
    // The highest and the lowest index with a visible part, -1 when none.
    int lastVisibleIndex() const;
    int firstVisibleIndex() const;

    // Brings the row to the position `alignment` of the viewport: 0 puts its leading edge on the
    // start edge (top, or bottom when reversed), 1 its trailing edge on the far edge, 0.5 centres
    // it. Within `ms` milliseconds, at once for 0.
    void scrollToIndex(int index, double alignment = 0, int ms = 0);

    // The content position at the start edge of the viewport, and its largest value.
    qint64 scrollOffset() const { return m_scroll; }
    qint64 maxScrollOffset() const;
    void setScrollOffset(qint64 offset);
    qint64 contentHeight() const;

    QWidget *rowWidget(int index) const { return m_rows.value(index); }
    // The indexes whose widgets exist now, ascending.
    QList<int> builtRows() const;
    // The row's extent along the list, from the start edge (estimated until built).
    qint64 rowStart(int index) const;
    int rowHeight(int index) const { return m_heights[std::size_t(index)]; }

    // Shows the reload button with this action and icon; none hides it.
    void setReloadAction(std::function<void()> action, const QIcon &icon = {});
    QToolButton *reloadButton() const { return m_reload; }

Q_SIGNALS:
    // After every layout of the rows (scrolling, resizing, rows measured).
    void visibleRowsChanged();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool viewportEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void layoutRows();
    bool measureWindow();
    void measureFooter();
    void dropRowsOutside(int first, int last);
    void placeRows();
    void syncScrollBar();
    void setHeight(int index, int height);
    void recomputeOffsets(int from);
    int indexAt(qint64 offset) const;
    int viewportHeight() const;
    int rowWidth() const;
    qint64 rowsEnd() const;
    qint64 targetFor(int index, double alignment) const;
    void destroyRow(QWidget *row);
    int estimateFor(int index) const;
    void applyEstimates();

    RowBuilder m_build;
    HeightEstimate m_estimate;
    std::vector<int> m_heights;
    std::vector<char> m_measured;
    std::vector<qint64> m_offsets; // count + 1 prefix sums of the heights and the spacing
    QHash<int, QWidget *> m_rows;
    qint64 m_scroll = 0;
    bool m_reversed = false;
    bool m_syncing = false;
    bool m_layingOut = false;
    int m_measuredWidth = -1;
    bool m_uniform = false;
    int m_uniformHeight = -1;
    bool m_estimatesStale = false;
    QMargins m_margins;
    int m_spacing = 0;
    QWidget *m_footer = nullptr;
    int m_footerHeight = 0;
    QVariantAnimation *m_animation = nullptr;
    QToolButton *m_reload = nullptr;
    std::function<void()> m_reloadAction;
};

} // namespace zara
