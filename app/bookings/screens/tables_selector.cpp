/*
 * Shows tables as tappable chips in centred, wrapping rows. A tap runs the chip's callback into
 * pickTable, which updates the choice, restyles the chips from it and then reports the ids. The
 * choice is held twice, as a map for lookup and as a list for order, and both must change
 * together. The layout measures and places through one routine, so the height it announces matches
 * the rows it makes.
 */
#include "bookings/screens/tables_selector.h"

#include "bookings/screens/bookings_style.h"
#include "ui/text/plain_label.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace zara::bookings {

using style = BookingsStyle;

namespace {

// One table's chip: its name in a rounded frame, orange and semi-bold while chosen; it dims
// while pressed.
class TableChip final : public QWidget
{
public:
    TableChip(const QString &name, const RelativeUnit &sy, const RelativeUnit &sx,
              std::function<void()> onTap, QWidget *parent = nullptr)
        : QWidget(parent)
        , m_sy(sy)
        , m_onTap(std::move(onTap))
    {
        setCursor(Qt::PointingHandCursor);
        m_label = new PlainLabel(name, this);
        // Mouse events pass through the label to the chip, whose handlers do the dimming and the
        // tap.
        m_label->setAttribute(Qt::WA_TransparentForMouseEvents);
        auto *box = new QVBoxLayout(this);
        const int x = px(sx(style::chipPaddingX));
        const int y = px(sy(style::chipPaddingY));
        box->setContentsMargins(x, y, x, y);
        box->addWidget(m_label);
        setChosen(false);
    }

    void setChosen(bool chosen)
    {
        m_chosen = chosen;
        QFont font = m_label->font();
        // The pixel size stays at least 1 because QFont does not accept zero or less.
        font.setPixelSize(qMax(1, px(m_sy(style::chipText))));
        font.setWeight(chosen ? QFont::DemiBold : QFont::Normal);
        m_label->setFont(font);
        setProperty("chosen", chosen);
        update();
    }
    bool chosen() const { return m_chosen; }
    QLabel *label() const { return m_label; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        if (m_pressed)
            painter.setOpacity(0.2);
        // The unchosen chip keeps a margin of one unit, so both take the same room.
        const double margin = m_chosen ? 0 : m_sy(1);
        const double width = m_chosen ? m_sy(2) : m_sy(1);
        QPen pen(QColor::fromRgba(m_chosen ? style::priceOrange : style::chipBorder), width);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        // A pen is centred on its path, so half its width is added to the inset. With one unit
        // equal to 1 pixel, the chosen stroke covers 0 to 2 and the unchosen one 1 to 2: the inner
        // edges coincide.
        const QRectF box = QRectF(rect()).adjusted(margin + width / 2, margin + width / 2,
                                                   -margin - width / 2, -margin - width / 2);
        const qreal corner = box.height() / style::tableCornerDivisor;
        painter.drawRoundedRect(box, corner, corner);
    }
    void mousePressEvent(QMouseEvent *event) override
    {
        event->accept();
        m_pressed = true;
        // The label paints itself, so the painter's opacity does not reach it; alpha 51 of 255 is
        // the same 0.2.
        m_label->setStyleSheet(QStringLiteral("color: rgba(0,0,0,51);"));
        update();
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        event->accept();
        m_pressed = false;
        m_label->setStyleSheet(QString());
        update();
        // Qt sends the release to the pressed widget even when the pointer has left it, so sliding
        // off the chip cancels the tap.
        if (rect().contains(event->position().toPoint()) && m_onTap)
            m_onTap();
    }

private:
    RelativeUnit m_sy;
    std::function<void()> m_onTap;
    PlainLabel *m_label = nullptr;
    bool m_chosen = false;
    bool m_pressed = false;
};

} // namespace

BookingFlowLayout::BookingFlowLayout(int gap, QWidget *parent)
    : QLayout(parent)
    , m_gap(gap)
{
    setContentsMargins(0, 0, 0, 0);
}

BookingFlowLayout::~BookingFlowLayout()
{
    // The layout owns its items, and QLayout does not delete them itself. The widgets inside
    // belong to their parent widget.
    while (QLayoutItem *item = takeAt(0))
        delete item;
}

void BookingFlowLayout::addItem(QLayoutItem *item)
{
    m_items.append(item);
}

QLayoutItem *BookingFlowLayout::takeAt(int index)
{
    // The null for an index out of range is what ends the destructor's loop.
    if (index < 0 || index >= m_items.size())
        return nullptr;
    return m_items.takeAt(index);
}

QSize BookingFlowLayout::minimumSize() const
{
    QSize size;
    // Takes the largest width and height separately: 60x30 and 90x28 give 90x30, so the widest
    // item fits a row alone.
    for (const QLayoutItem *item : m_items)
        size = size.expandedTo(item->minimumSize());
    return size;
}

void BookingFlowLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

// Returns the total height of the rows for the width of rect; items are moved only when place is
// true.
int BookingFlowLayout::arrange(const QRect &rect, bool place) const
{
    // Rows first, then each row centred.
    QList<QList<QLayoutItem *>> rows;
    QList<int> widths;
    int rowWidth = 0;
    for (QLayoutItem *item : m_items) {
        const int w = item->sizeHint().width();
        // With width 200 and gap 8, items of 90, 90 and 60 give 188 for the first two; adding the
        // third would make 256, so it wraps. An item wider than rect still gets a row of its own.
        if (!rows.isEmpty() && !rows.last().isEmpty() && rowWidth + m_gap + w > rect.width()) {
            widths << rowWidth;
            rows.append(QList<QLayoutItem *>());
            rowWidth = 0;
        }
        if (rows.isEmpty())
            rows.append(QList<QLayoutItem *>());
        rowWidth += (rows.last().isEmpty() ? 0 : m_gap) + w;
        rows.last().append(item);
    }
    // The loop stores a width only when a row closes, so the last row's is added here to keep
    // widths and rows the same length.
    if (!rows.isEmpty())
        widths << rowWidth;
    int y = rect.y();
    for (qsizetype r = 0; r < rows.size(); ++r) {
        int rowHeight = 0;
        for (QLayoutItem *item : rows[r])
            rowHeight = qMax(rowHeight, item->sizeHint().height());
        // Rows of 188 and 60 in a width of 200 start at 6 and 70. A row wider than rect starts at
        // its left edge.
        int x = rect.x() + qMax(0, (rect.width() - widths[r]) / 2);
        for (QLayoutItem *item : rows[r]) {
            const QSize hint = item->sizeHint();
            if (place)
                item->setGeometry(QRect(QPoint(x, y), hint));
            x += hint.width() + m_gap;
        }
        y += rowHeight + (r + 1 < rows.size() ? m_gap : 0);
    }
    return y - rect.y();
}

TablesSelector::TablesSelector(QList<Table> tables,
                               std::function<void(const QList<int> &)> onChanged, RelativeUnit sy,
                               RelativeUnit sx, QList<int> selectedIds, QWidget *parent)
    : QWidget(parent)
    , m_tables(std::move(tables))
    , m_onChanged(std::move(onChanged))
    , m_sy(std::move(sy))
    , m_sx(std::move(sx))
{
    setObjectName(QStringLiteral("TablesSelector"));
    auto *flow = new BookingFlowLayout(px(m_sy(style::chipGap)), this);
    for (const Table &table : m_tables) {
        auto *chip = new TableChip(table.name, m_sy, m_sx, [this, table] { pickTable(table); });
        chip->setObjectName(QStringLiteral("TableChip"));
        flow->addWidget(chip);
        m_chips.insert(table.id, chip);
    }
    // The first frame shows nothing chosen; right after it the earlier choice comes back.
    QPointer<TablesSelector> self(this);
    QTimer::singleShot(0, this, [self, selectedIds] {
        if (!self)
            return;
        self->m_chosenIds = selectedIds;
        // Only the id is known here, so the value stays empty; being chosen depends on the key
        // alone.
        for (int id : selectedIds)
            self->m_chosen.insert(id, std::nullopt);
        self->restyle();
    });
}

void TablesSelector::pickTable(const Table &table)
{
    QMap<int, std::optional<Table>> chosen = m_chosen;
    QList<int> ids = m_chosenIds;
    if (chosen.contains(table.id)) {
        chosen.remove(table.id);
        // Removes every copy, in case the starting ids held a duplicate. From 4, 7 a tap on 4
        // leaves 7, and another tap gives 7, 4.
        ids.removeAll(table.id);
    } else {
        chosen.insert(table.id, table);
        ids.append(table.id);
    }
    // The new choice is stored and drawn before the callback runs, so chosenIds already agrees
    // with what it receives.
    m_chosen = std::move(chosen);
    m_chosenIds = std::move(ids);
    restyle();
    if (m_onChanged)
        m_onChanged(m_chosenIds);
}

void TablesSelector::restyle()
{
    // The cast holds because the constructor puts only TableChip objects into m_chips.
    for (auto it = m_chips.cbegin(); it != m_chips.cend(); ++it)
        static_cast<TableChip *>(it.value())->setChosen(m_chosen.contains(it.key()));
}

} // namespace zara::bookings
