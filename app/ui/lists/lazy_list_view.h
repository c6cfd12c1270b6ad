#pragma once

#include <QAbstractScrollArea>
#include <QHash>
#include <QIcon>
#include <QPointer>
#include <functional>
#include <vector>

class QToolButton;
class QVariantAnimation;

namespace zara {

// The message and conversation list of the chat screens: rows are widgets built by the owner,
// only for the visible area and 1,000 logical pixels on either side, and dropped again when they
// leave it. Rows not yet built count with an estimated height until they are measured. In the
// reversed layout index 0 sits at the bottom edge and later indexes stack upward (a
// conversation, newest message first). The list tells how much of each row is visible and which
// is the last visible one, and scrolls a row into place. The vertical scroll bar is always
// shown; where a list offers a refresh, a reload button stands in the corner.
class LazyListView final : public QAbstractScrollArea
{
    Q_OBJECT
public:
    using RowBuilder = std::function<QWidget *(int index)>;
    using HeightEstimate = std::function<int(int index)>;

    static constexpr int defaultEstimate = 64;
    // Rows are built this far beyond either edge of the viewport.
    static constexpr int buildMargin = 1000;

    explicit LazyListView(QWidget *parent = nullptr);
    ~LazyListView() override;

    // The builder makes the row widget of an index; the estimate guesses heights of rows not yet
    // built (a fixed guess without one).
    void setRowBuilder(RowBuilder build, HeightEstimate estimate = {});
    // Forgets every row and starts over with `count` rows at the start edge.
    void setCount(int count);
    int count() const { return int(m_heights.size()); }
    // Rows inserted before index `at` (0 for a new newest message, count() for an older page);
    // what is on screen stays where it is.
    void insertRows(int at, int n);
    // Builds the row again (its content changed).
    void refreshRow(int index);

    void setReversed(bool reversed);
    bool isReversed() const { return m_reversed; }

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
    qint64 contentHeight() const { return m_offsets.empty() ? 0 : m_offsets.back(); }

    QWidget *rowWidget(int index) const { return m_rows.value(index); }
    QList<int> builtRows() const;
    // The row's extent along the list, from the start edge (estimated until built).
    qint64 rowStart(int index) const { return m_offsets[std::size_t(index)]; }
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

private:
    void layoutRows();
    bool measureWindow();
    void dropRowsOutside(int first, int last);
    void placeRows();
    void syncScrollBar();
    void setHeight(int index, int height);
    void recomputeOffsets(int from);
    int indexAt(qint64 offset) const;
    int viewportHeight() const;
    qint64 targetFor(int index, double alignment) const;
    void destroyRow(QWidget *row);

    RowBuilder m_build;
    HeightEstimate m_estimate;
    std::vector<int> m_heights;
    std::vector<char> m_measured;
    std::vector<qint64> m_offsets; // count + 1 prefix sums
    QHash<int, QWidget *> m_rows;
    qint64 m_scroll = 0;
    bool m_reversed = false;
    bool m_syncing = false;
    bool m_layingOut = false;
    int m_measuredWidth = -1;
    QVariantAnimation *m_animation = nullptr;
    QToolButton *m_reload = nullptr;
    std::function<void()> m_reloadAction;
};

} // namespace zara
