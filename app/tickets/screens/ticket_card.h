#pragma once

#include "data/models/ticket.h"
#include "tickets/screens/ticket_screen_deps.h"

#include <QWidget>
#include <functional>
#include <optional>

class QLabel;

namespace zara::tickets {

class TicketProgressBar;

// One ticket in a ticket list: number and name, owner and status, progress, customer, content
// and dates. Opens the ticket's page, the customer's page, the owner's profile and the
// processing form; in a picker the whole card picks the ticket. It follows saves and task
// changes of its ticket announced on the bus and shows the latest copy it learned of.
class NewTicketInfoCard final : public QWidget
{
public:
    struct Callbacks
    {
        std::function<void(const Ticket &)> onTicketUpdated;
        std::function<void()> onTaskUpdated;
        std::function<void(const Ticket &)> onPick; // set only in a picker
    };

    NewTicketInfoCard(TicketScreenDeps deps, Ticket ticket, Callbacks callbacks,
                      QWidget *parent = nullptr);

    const Ticket &shownTicket() const { return m_override ? *m_override : m_ticket; }
    QRgb numberChipColor() const;
    QRgb finishColor() const;
    TicketProgressBar *progressBar() const { return m_progress; }
    // What a person reads on the card, top to bottom.
    QStringList texts() const;

    // The taps of the card.
    void tapName();
    void tapCustomer();
    void tapSolver();
    void tapStatus();

    // Takes a newer copy of the ticket and tells the list.
    void onSuccess(const Ticket &ticket);
    // A task of the ticket changed: tells the list and reads the ticket again.
    void onTaskUpdateSuccess();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void build();
    void refresh();

    TicketScreenDeps m_deps;
    Ticket m_ticket;
    std::optional<Ticket> m_override;
    Callbacks m_callbacks;
    QLabel *m_number = nullptr;
    QLabel *m_name = nullptr;
    QLabel *m_owner = nullptr;
    QLabel *m_status = nullptr;
    TicketProgressBar *m_progress = nullptr;
    QLabel *m_customer = nullptr;
    QLabel *m_content = nullptr;
    QLabel *m_start = nullptr;
    QLabel *m_finish = nullptr;
};

} // namespace zara::tickets
