#pragma once

#include "customers/screens/customer_entries.h"
#include "data/models/note_summary.h"

#include <QList>

namespace zara::customers {

// A customer's notes (their contents): the detail page's second tab and the card's notes
// sheet. No notes, or one note without content, shows "Không có ghi chú" / "No note".
class CustomerNotes final : public CustomerEntries
{
public:
    CustomerNotes(const RelativeUnit &sy, const RelativeUnit &sx,
                  const std::optional<QList<NoteSummary>> &notes, ScrollController *controller,
                  QWidget *parent);
};

} // namespace zara::customers
