/*
 * Shows a long vertical list while keeping widgets only for rows in or near the viewport. Row
 * heights start as estimates and give way to measured ones as rows are built; m_offsets holds
 * their running sums, from which positions are found. Changes to the content or the scroll
 * position lead to layoutRows, which clamps the scroll, builds and measures the window, drops rows
 * outside it, places the widgets and updates the scroll bar. m_scroll is the authority and the bar
 * a copy of it, with m_syncing stopping the copy from writing back.
 */
#include "ui/lists/lazy_list_view.h"

#include <QEvent>
#include <QScrollBar>
#include <QToolButton>
#include <QVariantAnimation>
#include <algorithm>
#include <cmath>
#include <limits>

namespace zara {

namespace {

constexpr int kReloadButton = 32;
constexpr int kReloadMargin = 8;

} // namespace

LazyListView::LazyListView(QWidget *parent)
    : QAbstractScrollArea(parent)
{
    setObjectName(QStringLiteral("LazyListView"));
    setFrameShape(QFrame::NoFrame);
    // With the bar permanently shown, growing content does not make it appear and narrow the
    // viewport, which would void the measured heights.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // m_offsets has one element more than there are rows, so an empty list still needs this 0 for
    // rowsEnd() and recomputeOffsets().
    m_offsets.push_back(0);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        // syncScrollBar() changes the bar itself; without this check its own signals would
        // overwrite m_scroll.
        if (m_syncing)
            return;
        const qint64 max = maxScrollOffset();
        // A reversed list counts m_scroll from the bottom: with a maximum of 1000, a bar value of
        // 1000 means scroll 0.
        m_scroll = m_reversed ? max - value : value;
        layoutRows();
    });
}

LazyListView::~LazyListView() = default;

void LazyListView::setRowBuilder(RowBuilder build, HeightEstimate estimate)
{
    m_build = std::move(build);
    m_estimate = std::move(estimate);
    // Rows built by the previous builder are discarded and estimated anew, which also returns the
    // list to scroll offset 0.
    setCount(count());
}

// Starts the list over: the built rows are destroyed, the heights return to estimates and the
// scroll goes to 0. To add rows without losing the position, insertRows() is the call to use.
void LazyListView::setCount(int count)
{
    // A running animation would go on writing offsets computed for the old rows.
    if (m_animation)
        m_animation->stop();
    for (QWidget *row : std::as_const(m_rows))
        destroyRow(row);
    m_rows.clear();
    const int n = qMax(0, count);
    m_heights.assign(std::size_t(n), 0);
    m_measured.assign(std::size_t(n), 0);
    for (int i = 0; i < n; ++i)
        m_heights[std::size_t(i)] = estimateFor(i);
    m_offsets.assign(std::size_t(n) + 1, 0);
    recomputeOffsets(0);
    m_scroll = 0;
    layoutRows();
}

void LazyListView::insertRows(int at, int n)
{
    if (n <= 0)
        return;
    at = qBound(0, at, count());
    // Rows after the insertion move along; the content at the start edge stays put when the
    // new rows go before it.
    QHash<int, QWidget *> moved;
    for (auto it = m_rows.cbegin(); it != m_rows.cend(); ++it)
        moved.insert(it.key() >= at ? it.key() + n : it.key(), it.value());
    // The hash is keyed by row index, so rows at or after the insertion are re-keyed before
    // anything looks them up; their widgets are kept.
    m_rows = moved;
    std::vector<int> heights(static_cast<std::size_t>(n), 0);
    for (int i = 0; i < n; ++i)
        heights[std::size_t(i)] = estimateFor(at + i);
    // Read before the arrays change, while rowStart() still describes the old content.
    const bool before = at < count() && rowStart(at) < m_scroll;
    qint64 added = 0;
    for (int h : heights)
        added += h + m_spacing;
    // m_heights and m_measured grow together and m_offsets stays one longer; the sums up to the
    // insertion point remain valid, so recomputing starts there.
    m_heights.insert(m_heights.begin() + at, heights.begin(), heights.end());
    m_measured.insert(m_measured.begin() + at, std::size_t(n), 0);
    m_offsets.resize(m_heights.size() + 1);
    recomputeOffsets(at);
    // Two rows of 48 with a spacing of 4, inserted at the top while scrolled to 500, move the
    // scroll to 604, so the visible rows stay where they are. At scroll 0 the new rows come into
    // view instead.
    if (before || (at == 0 && m_scroll > 0))
        m_scroll += added;
    layoutRows();
}

// Discards one row's widget so that it is built again. The old height stays as the estimate until
// then, and a row outside the window waits until it is scrolled near.
void LazyListView::refreshRow(int index)
{
    if (index < 0 || index >= count())
        return;
    if (QWidget *row = m_rows.take(index))
        destroyRow(row);
    m_measured[std::size_t(index)] = 0;
    layoutRows();
}

void LazyListView::setUniformRows(bool uniform)
{
    m_uniform = uniform;
    // Forgets the common height, so the next row measured in uniform mode supplies it for the rows
    // not yet measured.
    m_uniformHeight = -1;
}

// The clamp to zero matters beyond drawing: negative heights would make m_offsets decrease, and
// indexAt() searches it as a sorted sequence.
int LazyListView::estimateFor(int index) const
{
    if (m_uniform && m_uniformHeight >= 0)
        return m_uniformHeight;
    return qMax(0, m_estimate ? m_estimate(index) : defaultEstimate);
}

void LazyListView::applyEstimates()
{
    // Rows before the start edge that change move the content: the start edge follows.
    qint64 shift = 0;
    for (int i = 0; i < count(); ++i) {
        if (m_measured[std::size_t(i)])
            continue;
        const int h = estimateFor(i);
        // Offsets are not recomputed until after the loop, so rowStart() and the stored height
        // both still describe the old layout here.
        if (rowStart(i) + m_heights[std::size_t(i)] <= m_scroll)
            shift += h - m_heights[std::size_t(i)];
        m_heights[std::size_t(i)] = h;
    }
    recomputeOffsets(0);
    if (m_scroll > 0)
        m_scroll += shift;
}

void LazyListView::setReversed(bool reversed)
{
    if (m_reversed == reversed)
        return;
    // Only placement and the bar's direction change; m_scroll keeps its value but is now counted
    // from the bottom edge.
    m_reversed = reversed;
    layoutRows();
}

void LazyListView::setListMargins(const QMargins &margins)
{
    if (m_margins == margins)
        return;
    m_margins = margins;
    layoutRows();
}

void LazyListView::setSpacing(int spacing)
{
    spacing = qMax(0, spacing);
    if (m_spacing == spacing)
        return;
    m_spacing = spacing;
    recomputeOffsets(0);
    layoutRows();
}

// Takes over the footer: it becomes a child of the viewport, and the one it replaces is scheduled
// for deletion.
void LazyListView::setFooter(QWidget *footer)
{
    if (m_footer == footer)
        return;
    if (m_footer) {
        m_footer->removeEventFilter(this);
        m_footer->hide();
        m_footer->deleteLater();
    }
    m_footer = footer;
    m_footerHeight = 0;
    if (m_footer) {
        // Shown unless its owner hid it on purpose.
        const bool hidden =
            m_footer->testAttribute(Qt::WA_WState_ExplicitShowHide) && m_footer->isHidden();
        // setParent() hides a widget, so the owner's choice is read beforehand and restored right
        // after.
        m_footer->setParent(viewport());
        m_footer->setVisible(!hidden);
        m_footer->installEventFilter(this);
    }
    layoutRows();
}

void LazyListView::footerChanged()
{
    layoutRows();
}

qint64 LazyListView::rowStart(int index) const
{
    return m_margins.top() + m_offsets[std::size_t(index)];
}

qint64 LazyListView::rowsEnd() const
{
    // The spacing follows a row only where something comes after it.
    const qint64 rows = m_offsets.back();
    // Three rows of 50 with a spacing of 10 sum to 180; without a footer the last gap is dropped,
    // giving 170 plus the top margin.
    const bool trailing = count() > 0 && m_footerHeight <= 0;
    return m_margins.top() + rows - (trailing ? m_spacing : 0);
}

qint64 LazyListView::contentHeight() const
{
    // An empty list has no height at all, so its margins alone cannot make it scrollable.
    if (count() == 0 && m_footerHeight <= 0)
        return 0;
    return rowsEnd() + m_footerHeight + m_margins.bottom();
}

double LazyListView::visibleFraction(int index) const
{
    if (index < 0 || index >= count())
        return 0;
    const int h = m_heights[std::size_t(index)];
    if (h <= 0)
        return 0;
    const qint64 start = rowStart(index);
    const qint64 end = start + h;
    const qint64 viewStart = m_scroll;
    const qint64 viewEnd = m_scroll + viewportHeight();
    // The overlap of the row and the viewport: a row from 900 to 1000 in a view ending at 950
    // shows 50 of 100, so 0.5. A negative overlap means it is out of view.
    const qint64 visible = std::min(end, viewEnd) - std::max(start, viewStart);
    return visible <= 0 ? 0.0 : double(visible) / double(h);
}

int LazyListView::lastVisibleIndex() const
{
    if (count() == 0 || viewportHeight() <= 0)
        return -1;
    // The last pixel inside the view is looked up, then the walk back passes rows that show
    // nothing, such as those of zero height. It ends at -1 when no row is visible.
    int i = indexAt(m_scroll + viewportHeight() - 1);
    while (i >= 0 && visibleFraction(i) <= 0)
        --i;
    return i;
}

int LazyListView::firstVisibleIndex() const
{
    if (count() == 0 || viewportHeight() <= 0)
        return -1;
    for (int i = qMax(0, indexAt(m_scroll)); i < count(); ++i) {
        if (rowStart(i) >= m_scroll + viewportHeight())
            break;
        if (visibleFraction(i) > 0)
            return i;
    }
    return -1;
}

// Alignment 0 puts the row's start at the start edge and 1 its end at the far edge. A row of 100
// starting at 1000 in a view of 600 gives 1000 - 250 = 750 for 0.5. The caller has to pass a valid
// index.
qint64 LazyListView::targetFor(int index, double alignment) const
{
    const double a = qBound(0.0, alignment, 1.0);
    const qint64 start = rowStart(index);
    const int h = m_heights[std::size_t(index)];
    const qint64 target = start - qint64(std::llround(a * double(viewportHeight() - h)));
    return qBound<qint64>(0, target, maxScrollOffset());
}

void LazyListView::scrollToIndex(int index, double alignment, int ms)
{
    if (index < 0 || index >= count())
        return;
    if (m_animation)
        m_animation->stop();
    // Rows between here and there are estimated until built: land, measure, land again.
    auto settle = [this, index, alignment] {
        // Each layout may replace estimates and so move the target. The loop ends once the target
        // holds still and the row is measured, and the limit of 8 stops it if heights keep
        // changing.
        for (int round = 0; round < 8; ++round) {
            const qint64 target = targetFor(index, alignment);
            if (target == m_scroll && m_measured[std::size_t(index)])
                break;
            m_scroll = target;
            layoutRows();
        }
    };
    if (ms <= 0) {
        settle();
        return;
    }
    if (!m_animation) {
        m_animation = new QVariantAnimation(this);
        m_animation->setEasingCurve(QEasingCurve::OutCubic);
    }
    // Drops the connections of the previous call, whose finishing step would still aim at the
    // earlier row.
    m_animation->disconnect(this);
    m_animation->setDuration(ms);
    m_animation->setStartValue(double(m_scroll));
    m_animation->setEndValue(double(targetFor(index, alignment)));
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        // Rows built on the way can change the content height, so each frame is clamped against
        // the current maximum.
        m_scroll = qBound<qint64>(0, qint64(std::llround(value.toDouble())), maxScrollOffset());
        layoutRows();
    });
    // The end value was computed partly from estimates; settling afterwards corrects the landing
    // position.
    connect(m_animation, &QVariantAnimation::finished, this, settle);
    m_animation->start();
}

qint64 LazyListView::maxScrollOffset() const
{
    return std::max<qint64>(0, contentHeight() - viewportHeight());
}

void LazyListView::setScrollOffset(qint64 offset)
{
    m_scroll = qBound<qint64>(0, offset, maxScrollOffset());
    layoutRows();
}

QList<int> LazyListView::builtRows() const
{
    QList<int> rows = m_rows.keys();
    // Hash keys come in no particular order.
    std::sort(rows.begin(), rows.end());
    return rows;
}

void LazyListView::setReloadAction(std::function<void()> action, const QIcon &icon)
{
    m_reloadAction = std::move(action);
    if (!m_reloadAction) {
        if (m_reload)
            m_reload->hide();
        return;
    }
    if (!m_reload) {
        m_reload = new QToolButton(viewport());
        m_reload->setObjectName(QStringLiteral("reloadButton"));
        m_reload->setAutoRaise(true);
        m_reload->setFixedSize(kReloadButton, kReloadButton);
        m_reload->setCursor(Qt::PointingHandCursor);
        connect(m_reload, &QToolButton::clicked, this, [this] {
            if (m_reloadAction)
                m_reloadAction();
        });
    }
    m_reload->setIcon(icon);
    m_reload->show();
    // The button overlays the rows and affects no heights, so placing is enough and no new layout
    // is needed.
    placeRows();
}

void LazyListView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    layoutRows();
}

void LazyListView::scrollContentsBy(int, int)
{
    // Rows are placed by layoutRows from the scroll bar's value; nothing is scrolled by pixels.
}

bool LazyListView::viewportEvent(QEvent *event)
{
    // A row that changes its preferred size is measured again.
    if (event->type() == QEvent::LayoutRequest) {
        // The request does not say which row caused it, so all built rows are marked; the layout
        // then measures those in its window again.
        for (auto it = m_rows.cbegin(); it != m_rows.cend(); ++it)
            m_measured[std::size_t(it.key())] = 0;
        layoutRows();
        return true;
    }
    return QAbstractScrollArea::viewportEvent(event);
}

bool LazyListView::eventFilter(QObject *watched, QEvent *event)
{
    // The footer shown, hidden or changed in size moves the end of the list.
    if (watched == m_footer) {
        switch (event->type()) {
        case QEvent::ShowToParent:
        case QEvent::HideToParent:
        case QEvent::LayoutRequest:
            layoutRows();
            break;
        default:
            break;
        }
    }
    // The footer's events are only observed here and still reach the footer as usual.
    return QAbstractScrollArea::eventFilter(watched, event);
}

int LazyListView::viewportHeight() const
{
    return viewport()->height();
}

int LazyListView::rowWidth() const
{
    return qMax(0, viewport()->width() - m_margins.left() - m_margins.right());
}

int LazyListView::indexAt(qint64 offset) const
{
    if (count() == 0)
        return -1;
    // The last row whose start is at or before the offset.
    auto it = std::upper_bound(m_offsets.begin(), m_offsets.end() - 1, offset - m_margins.top());
    return qBound(0, int(it - m_offsets.begin()) - 1, count() - 1);
}

// Relies on m_offsets[from] being right already and rebuilds the sums after it; a height change at
// one row therefore passes that row's own index.
void LazyListView::recomputeOffsets(int from)
{
    from = qBound(0, from, count());
    for (std::size_t i = std::size_t(from); i < m_heights.size(); ++i)
        m_offsets[i + 1] = m_offsets[i] + m_heights[i] + m_spacing;
}

void LazyListView::setHeight(int index, int height)
{
    const int old = m_heights[std::size_t(index)];
    if (old == height)
        return;
    // A row that grows or shrinks wholly before the start edge keeps the content in view still.
    if (rowStart(index) + old <= m_scroll && m_scroll > 0)
        m_scroll += height - old;
    m_heights[std::size_t(index)] = height;
    recomputeOffsets(index);
}

// The list owns the widgets its builder returns. Deletion waits for the event loop, so a row can
// be dropped while one of its own handlers is still running.
void LazyListView::destroyRow(QWidget *row)
{
    row->hide();
    row->deleteLater();
}

void LazyListView::measureFooter()
{
    int h = 0;
    if (m_footer && !m_footer->isHidden()) {
        // -1 marks a footer without a height for this width, for which the size hint is used; its
        // minimum and maximum heights then limit the result.
        h = m_footer->hasHeightForWidth() ? m_footer->heightForWidth(rowWidth()) : -1;
        if (h < 0)
            h = m_footer->sizeHint().height();
        h = qBound(m_footer->minimumHeight(), h, m_footer->maximumHeight());
    }
    m_footerHeight = qMax(0, h);
}

// Builds missing rows in the window and measures those marked unmeasured. Returns true when a
// height changed, since the window may then cover different rows.
bool LazyListView::measureWindow()
{
    const int width = rowWidth();
    const qint64 from = m_scroll - buildMargin;
    const qint64 to = m_scroll + viewportHeight() + buildMargin;
    bool changed = false;
    int first = indexAt(std::max<qint64>(0, from));
    // The start is read anew at each step, so rows that turn out shorter than estimated let more
    // rows into the same pass.
    for (int i = first; i >= 0 && i < count() && rowStart(i) < to; ++i) {
        // Rows of zero height are not skipped: one estimated at 0 has to be built before its real
        // height can be known.
        if (rowStart(i) + m_heights[std::size_t(i)] <= from && m_heights[std::size_t(i)] > 0)
            continue;
        QWidget *row = m_rows.value(i);
        if (!row && m_build) {
            row = m_build(i);
            // A builder may return null; the row then keeps its estimate and is asked for again in
            // a later pass.
            if (!row)
                continue;
            if (row->parentWidget() != viewport())
                row->setParent(viewport());
            m_rows.insert(i, row);
            m_measured[std::size_t(i)] = 0;
        }
        if (!row || m_measured[std::size_t(i)])
            continue;
        int h = row->hasHeightForWidth() ? row->heightForWidth(width) : -1;
        if (h < 0)
            h = row->sizeHint().height();
        m_measured[std::size_t(i)] = 1;
        if (m_uniform && m_uniformHeight < 0) {
            m_uniformHeight = qMax(0, h);
            // Only flagged here: changing the other rows' heights in the middle of this loop would
            // shift the positions it is walking over.
            m_estimatesStale = true;
        }
        if (h != m_heights[std::size_t(i)]) {
            setHeight(i, qMax(0, h));
            changed = true;
        }
    }
    return changed;
}

void LazyListView::dropRowsOutside(int first, int last)
{
    for (auto it = m_rows.begin(); it != m_rows.end();) {
        if (it.key() < first || it.key() > last) {
            destroyRow(it.value());
            // erase() returns the next valid position, so the iterator is advanced only in the
            // other branch.
            it = m_rows.erase(it);
        } else {
            ++it;
        }
    }
}

void LazyListView::layoutRows()
{
    // Building, showing or resizing widgets can lead back here; such a nested call is dropped, not
    // queued.
    if (m_layingOut)
        return;
    m_layingOut = true;
    if (viewport()->width() != m_measuredWidth) {
        m_measuredWidth = viewport()->width();
        // Heights may depend on the width, so they count as unmeasured again, while their old
        // values serve as estimates until the rows are next built.
        std::fill(m_measured.begin(), m_measured.end(), 0);
    }
    measureFooter();
    // Measured heights move the window's edges, so the pass repeats until nothing changes, at most
    // four times.
    for (int round = 0; round < 4; ++round) {
        m_scroll = qBound<qint64>(0, m_scroll, maxScrollOffset());
        const bool changed = measureWindow();
        if (m_estimatesStale) {
            m_estimatesStale = false;
            applyEstimates();
        }
        if (!changed)
            break;
    }
    // The last pass may have shortened the content after its own clamp.
    m_scroll = qBound<qint64>(0, m_scroll, maxScrollOffset());
    if (count() > 0) {
        const qint64 from = std::max<qint64>(0, m_scroll - buildMargin);
        const qint64 to = m_scroll + viewportHeight() + buildMargin;
        int first = indexAt(from);
        // A row ending exactly at the window's start is outside it.
        while (first < count() - 1 && rowStart(first) + m_heights[std::size_t(first)] <= from &&
               m_heights[std::size_t(first)] > 0)
            ++first;
        // The window's end is exclusive, so a row starting exactly at it is dropped, matching the
        // limit used in measureWindow().
        int last = indexAt(std::max<qint64>(0, to - 1));
        dropRowsOutside(first, last);
    }
    placeRows();
    syncScrollBar();
    m_layingOut = false;
    // Emitted after the guard is released, so a slot may scroll or change the list; a slot that
    // does so every time would recurse.
    Q_EMIT visibleRowsChanged();
}

void LazyListView::placeRows()
{
    const int width = rowWidth();
    const int left = m_margins.left();
    const int vh = viewportHeight();
    const auto place = [&](QWidget *widget, qint64 contentStart, int h) {
        const qint64 start = contentStart - m_scroll;
        // Reversed, the content grows upwards: at scroll 0 in a view of 600, a first row of 50
        // without margins is placed at y 550.
        const qint64 y = m_reversed ? vh - (start + h) : start;
        widget->setGeometry(left, int(y), width, h);
    };
    for (auto it = m_rows.cbegin(); it != m_rows.cend(); ++it) {
        place(it.value(), rowStart(it.key()), m_heights[std::size_t(it.key())]);
        // New rows are shown only after they have their geometry, so they do not appear at a wrong
        // place first.
        if (it.value()->isHidden())
            it.value()->show();
    }
    if (m_footer && !m_footer->isHidden())
        place(m_footer, rowsEnd(), m_footerHeight);
    if (m_reload && !m_reload->isHidden()) {
        m_reload->move(viewport()->width() - m_reload->width() - kReloadMargin, kReloadMargin);
        m_reload->raise();
    }
}

void LazyListView::syncScrollBar()
{
    // Setting the range can itself change the bar's value, so the flag covers all these calls and
    // not only setValue().
    m_syncing = true;
    QScrollBar *bar = verticalScrollBar();
    const qint64 max = maxScrollOffset();
    const int limit = int(std::min<qint64>(max, std::numeric_limits<int>::max()));
    bar->setRange(0, limit);
    bar->setPageStep(viewportHeight());
    bar->setSingleStep(qMax(1, viewportHeight() / 20));
    bar->setValue(int(m_reversed ? max - m_scroll : m_scroll));
    m_syncing = false;
}

} // namespace zara
