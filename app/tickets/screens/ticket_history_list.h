#pragma once

#include "data/models/ticket_history.h"
#include "tickets/screens/ticket_screen_deps.h"

#include <QScrollArea>

namespace zara::tickets {

class TicketHistoryCard;

// The third tab of a ticket's page: one numbered card per processing step, or a message when
// the ticket has none.
class TicketHistoryList final : public QScrollArea
{
public:
    TicketHistoryList(const TicketScreenDeps &deps, const QList<TicketHistory> &histories,
                      QWidget *parent = nullptr);

    QList<TicketHistoryCard *> cards() const { return m_cards; }
    QString emptyMessage() const;

private:
    QList<TicketHistoryCard *> m_cards;
};

} // namespace zara::tickets
