/*
 * Reduces a customer's notes to their text and a no-notes flag, both computed before the base
 * constructor runs; CustomerEntries then does the rest.
 */
#include "customers/screens/customer_notes.h"

namespace zara::customers {

namespace {

std::optional<QStringList> noteContents(const std::optional<QList<NoteSummary>> &notes)
{
    if (!notes)
        return std::nullopt;
    QStringList contents;
    for (const NoteSummary &note : *notes)
        contents << note.content;
    return contents;
}

// An absent list is not an empty one: nullopt gives false here and stays nullopt in noteContents.
// One note with blank content counts as none, but two blank notes do not.
bool noNotes(const std::optional<QList<NoteSummary>> &notes)
{
    return notes && (notes->isEmpty() || (notes->size() == 1 && notes->first().content.isEmpty()));
}

} // namespace

CustomerNotes::CustomerNotes(const RelativeUnit &sy, const RelativeUnit &sx,
                             const std::optional<QList<NoteSummary>> &notes,
                             ScrollController *controller, QWidget *parent)
    : CustomerEntries(sy, sx, noteContents(notes), noNotes(notes), CustomerText::noNote, controller,
                      parent)
{
    setObjectName(QStringLiteral("CustomerNotes"));
}

} // namespace zara::customers
