#pragma once

#include "orders/order/order.h"
#include "ui/sizing/relative_unit.h"

#include <QWidget>

namespace zara {
class ScrollController;
}

namespace zara::orders {

// The note history of one order in its sheet: every note's text in order, thin rules between
// them (an empty note still takes its place); "No note" when there is none or only one empty
// note. It holds nothing of its own; the sheet's scroll controller stays the sheet's.
class OrderNotes final : public QWidget
{
    Q_OBJECT

public:
    OrderNotes(QList<NoteHistory> notes, ScrollController *scrollController, bool vietnamese,
               RelativeUnit sx, RelativeUnit sy, QWidget *parent = nullptr);

    // The note texts shown, in order; empty when the empty view shows.
    QStringList shownNotes() const;
    bool showsEmptyView() const;

private:
    QList<NoteHistory> m_notes;
    QWidget *m_empty = nullptr;
};

} // namespace zara::orders
