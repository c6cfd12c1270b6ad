/*
 * Lays out an order's notes once, in the constructor, as either an empty view or a scrolling
 * column of labels. m_empty records which of the two was built, and both query methods rely on it.
 */
#include "orders/screens/order_notes.h"

#include "orders/localization/order_texts.h"
#include "orders/screens/order_widgets.h"
#include "orders/screens/orders_style.h"
#include "ui/scaffold/error_view.h"
#include "ui/scaffold/scroll_controller.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace zara::orders {

namespace {

using C = OrderCardsStyle;

// One blank note counts as none, but two blank notes do not: they are listed as two rows with a
// divider.
bool hasNoNotes(const QList<NoteHistory> &notes)
{
    return notes.isEmpty() || (notes.size() == 1 && notes.first().note.isEmpty());
}

} // namespace

OrderNotes::OrderNotes(QList<NoteHistory> notes, ScrollController *scrollController,
                       bool vietnamese, RelativeUnit sx, RelativeUnit sy, QWidget *parent)
    : QWidget(parent)
    , m_notes(std::move(notes))
{
    setObjectName(QStringLiteral("OrderNotes"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    if (hasNoNotes(m_notes)) {
        ErrorView::Options empty;
        empty.message = OrderTexts::of(vietnamese).text(OrderText::noNote);
        m_empty = new ErrorView(empty, sy, sx);
        m_empty->setObjectName(QStringLiteral("notesEmpty"));
        column->addWidget(m_empty);
        // Returning here leaves the scroll controller unattached, as there is no scroll area to
        // drive.
        return;
    }
    auto *area = new QScrollArea;
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    auto *list = new QWidget;
    auto *rows = new QVBoxLayout(list);
    const int pad = px(sx(C::cardPadding));
    rows->setContentsMargins(pad, px(sy(C::cardPadding)), pad, px(sy(C::cardPadding)));
    rows->setSpacing(px(sy(C::sectionGap)));
    for (int i = 0; i < m_notes.size(); ++i) {
        // Dividers go between notes only: three notes get two.
        if (i > 0)
            rows->addWidget(orderDivider(sy));
        auto *note = orderLabel(m_notes[i].note, sy(C::textFont), AppColors::black);
        note->setObjectName(QStringLiteral("noteText"));
        note->setWordWrap(true);
        note->setTextInteractionFlags(Qt::TextSelectableByMouse);
        rows->addWidget(note);
    }
    // Takes up the spare height, so that a few short notes stay at the top.
    rows->addStretch(1);
    area->setWidget(list);
    // The controller is optional; without one the area scrolls by itself.
    if (scrollController)
        scrollController->attach(area);
    column->addWidget(area);
}

// Reads the texts back from the labels by the object name set in the constructor, so both places
// must use the same name.
QStringList OrderNotes::shownNotes() const
{
    QStringList shown;
    if (m_empty)
        return shown;
    for (QLabel *label : findChildren<QLabel *>(QStringLiteral("noteText")))
        shown << label->text();
    return shown;
}

bool OrderNotes::showsEmptyView() const
{
    return m_empty != nullptr;
}

} // namespace zara::orders
