#pragma once

#include "data/models/ticket_history.h"
#include "tickets/screens/ticket_screen_deps.h"

#include <QWidget>

namespace zara::tickets {

// One processing step of a ticket's history: a numbered circle on the timeline at the left,
// whose bar reaches down the card's own height (redrawn only when the card's size changes),
// and the step's box with status, date, solution, next process unit, next solver and updater.
class TicketHistoryCard final : public QWidget
{
public:
    TicketHistoryCard(const TicketScreenDeps &deps, TicketHistory history, int number, bool isLast,
                      QWidget *parent = nullptr);

    int number() const { return m_number; }
    bool isLast() const { return m_isLast; }
    // The timeline bar's height (the card's laid-out height) and colour.
    int barHeight() const { return height(); }
    QColor barColor() const;
    int paints() const { return m_paints; }
    QStringList texts() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TicketHistory m_history;
    int m_number;
    bool m_isLast;
    double m_column;
    double m_circle;
    double m_bar;
    double m_gap;
    double m_topLeft;
    double m_corner;
    int m_paints = 0;
};

} // namespace zara::tickets
