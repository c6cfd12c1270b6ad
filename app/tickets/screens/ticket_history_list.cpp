/*
 * Fills the scroll area once, in the constructor, with either an ErrorView or a column of numbered
 * cards in the order given. Nothing rebuilds it later, so new histories need a new list, and
 * m_cards stays empty when the message is shown.
 */
#include "tickets/screens/ticket_history_list.h"

#include "tickets/localization/ticket_texts.h"
#include "tickets/screens/ticket_history_card.h"
#include "tickets/screens/tickets_style.h"
#include "ui/scaffold/error_view.h"

#include <QLabel>
#include <QVBoxLayout>

namespace zara::tickets {

TicketHistoryList::TicketHistoryList(const TicketScreenDeps &deps,
                                     const QList<TicketHistory> &histories, QWidget *parent)
    : QScrollArea(parent)
{
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    const auto &sy = deps.sy;
    if (histories.isEmpty()) {
        column->addWidget(
            new ErrorView({QString(), QString(), deps.text(TicketText::noUpdatesFound), nullptr},
                          deps.sy, deps.sx, body));
    } else {
        column->setContentsMargins(int(sy(tickets_style::historyListLeft)),
                                   int(sy(tickets_style::historyGap)),
                                   int(sy(tickets_style::historyGap)),
                                   int(sy(tickets_style::fabBottom)) + tickets_style::fabClearance);
        // The timeline bar is only as tall as its card, so spacing here would break the line
        // between steps.
        column->setSpacing(0);
        for (int i = 0; i < histories.size(); ++i) {
            m_cards << new TicketHistoryCard(deps, histories.at(i), i + 1,
                                             i == histories.size() - 1, body);
            column->addWidget(m_cards.last());
        }
        // Takes the spare height, so that a few cards on a tall page are not stretched.
        column->addStretch(1);
    }
    setWidget(body);
}

QString TicketHistoryList::emptyMessage() const
{
    // Null when cards were built, which gives an empty string.
    auto *view = widget()->findChild<ErrorView *>();
    return view ? view->messageLabel()->text() : QString();
}

} // namespace zara::tickets
