/*
 * Hands a customer's history lines to the entries view it derives from, raising the empty flag
 * just when a list is present and holds nothing; an absent list leaves the flag down.
 */
#include "customers/screens/customer_history.h"

namespace zara::customers {

CustomerHistory::CustomerHistory(const RelativeUnit &sy, const RelativeUnit &sx,
                                 const std::optional<QStringList> &history,
                                 ScrollController *controller, QWidget *parent)
    : CustomerEntries(sy, sx, history, history && history->isEmpty(), CustomerText::noNotes,
                      controller, parent)
{
    setObjectName(QStringLiteral("CustomerHistory"));
}

} // namespace zara::customers
