/*
 * Turns a left-button release inside the label into a call of tap().
 */
#include "tickets/screens/ticket_tap_label.h"

#include <QMouseEvent>

namespace zara::tickets {

void TicketTapLabel::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        tap();
    QLabel::mouseReleaseEvent(event);
}

} // namespace zara::tickets
