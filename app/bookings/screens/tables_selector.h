#pragma once

#include "bookings/booking/booking.h"
#include "ui/sizing/relative_unit.h"

#include <QLayout>
#include <QList>
#include <QMap>
#include <QWidget>
#include <functional>
#include <optional>

namespace zara::bookings {

// Lays its widgets out in rows that wrap, each row centred, with one gap between widgets and
// between rows.
class BookingFlowLayout final : public QLayout
{
public:
    BookingFlowLayout(int gap, QWidget *parent = nullptr);
    ~BookingFlowLayout() override;

    void addItem(QLayoutItem *item) override;
    int count() const override { return int(m_items.size()); }
    QLayoutItem *itemAt(int index) const override { return m_items.value(index); }
    QLayoutItem *takeAt(int index) override;
    QSize sizeHint() const override { return minimumSize(); }
    QSize minimumSize() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return arrange(QRect(0, 0, width, 0), false); }
    void setGeometry(const QRect &rect) override;

private:
    int arrange(const QRect &rect, bool place) const;

    QList<QLayoutItem *> m_items;
    int m_gap;
};

// The reservation form's table choice: the tables given, as name chips in rows that wrap; a tap
// toggles a table and reports every chosen id, in the order they were chosen. It starts from the
// ids chosen before (after its first frame, without reporting them); an id among them that no
// chip shows stays chosen and is reported with every later change.
class TablesSelector final : public QWidget
{
public:
    TablesSelector(QList<Table> tables, std::function<void(const QList<int> &)> onChanged,
                   RelativeUnit sy, RelativeUnit sx, QList<int> selectedIds,
                   QWidget *parent = nullptr);

    const QList<int> &chosenIds() const { return m_chosenIds; }
    bool isChosen(const Table &table) const { return m_chosen.contains(table.id); }
    // The chip of a table (null when not shown).
    QWidget *chipOf(int tableId) const { return m_chips.value(tableId); }
    // Toggles one table, as a tap on its chip does.
    void pickTable(const Table &table);

private:
    void restyle();

    QList<Table> m_tables;
    std::function<void(const QList<int> &)> m_onChanged;
    RelativeUnit m_sy;
    RelativeUnit m_sx;
    QMap<int, std::optional<Table>> m_chosen;
    QList<int> m_chosenIds;
    QMap<int, QWidget *> m_chips;
};

} // namespace zara::bookings
