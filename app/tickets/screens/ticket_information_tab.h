#pragma once

#include "data/models/ticket.h"
#include "tickets/screens/ticket_screen_deps.h"

#include <QScrollArea>
#include <functional>

class QLabel;

namespace zara {
class MyHtmlWidget;
}

namespace zara::tickets {

class TicketTapLabel;

// The first tab of a ticket's page: title with priority and status, the HTML content with the
// attached files, the people and the times. The pencil opens the editing form, the status chip
// the processing form (with the right to update tickets). It tells its page every save of its
// ticket announced on the bus.
class TicketInforCsView final : public QScrollArea
{
public:
    TicketInforCsView(TicketScreenDeps deps, Ticket ticket,
                      std::function<void(const Ticket &)> onUpdateSuccess,
                      QWidget *parent = nullptr);

    void setTicket(const Ticket &ticket);
    const Ticket &ticket() const { return m_ticket; }
    QRgb statusColor() const;
    QRgb priorityColor() const;
    // The file rows, in order; a tap opens the file's address.
    QList<TicketTapLabel *> fileRows() const { return m_files; }
    TicketTapLabel *statusChip() const { return m_status; }
    TicketTapLabel *editIcon() const { return m_edit; }
    MyHtmlWidget *content() const { return m_content; }
    QStringList texts() const;

    // Opens a file's download address outside the application (http and https only).
    static bool launchFile(const FileModel &file);

private:
    void rebuild();
    void navigateToEditing();
    void showUpdating();

    TicketScreenDeps m_deps;
    Ticket m_ticket;
    std::function<void(const Ticket &)> m_onUpdateSuccess;
    QList<TicketTapLabel *> m_files;
    TicketTapLabel *m_status = nullptr;
    TicketTapLabel *m_edit = nullptr;
    MyHtmlWidget *m_content = nullptr;
};

} // namespace zara::tickets
