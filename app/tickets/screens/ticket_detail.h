#pragma once

#include "data/models/ticket.h"
#include "tickets/screens/ticket_screen_deps.h"

#include <QVariant>
#include <QWidget>
#include <functional>
#include <optional>

class QAbstractScrollArea;
class QLabel;
class QStackedWidget;
class QTabBar;

namespace zara {
class UtilsButton;
}

namespace zara::tickets {

class TicketHistoryList;
class TicketInforCsView;

// The page of one ticket: its information, its tasks and its processing history in three tabs,
// and an add button for a new ticket or a new task. It reads the ticket again once it is shown,
// takes every save of the ticket announced on the bus, and tells its opener.
class TicketDetail final : public QWidget
{
public:
    struct Callbacks
    {
        std::function<void(const std::optional<QVariant> &task)> onTaskUpdateSuccess;
        std::function<void(const Ticket &)> onUpdateSuccess;
    };

    TicketDetail(TicketScreenDeps deps, Ticket ticket, Callbacks callbacks,
                 QWidget *parent = nullptr);

    const Ticket &shownTicket() const { return m_replacement ? *m_replacement : m_ticket; }
    QString title() const;
    int currentTab() const;
    QTabBar *tabBar() const { return m_tabs; }
    TicketInforCsView *information() const { return m_information; }
    TicketHistoryList *history() const { return m_history; }
    QWidget *tasks() const { return m_tasks; }
    UtilsButton *addButton() const { return m_add; }

    // Takes in a saved copy of the ticket.
    void onUpdateSuccess(const Ticket &ticket);
    void onTaskUpdateSuccess(const std::optional<QVariant> &task);
    // Whether the list of tab index stands at its very end.
    bool atEnd(int index) const { return m_atEnd[index]; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void watchEnd(QAbstractScrollArea *list, int index);
    void placeAddButton();
    void fetchTicket();
    void showTicket();
    void navigateToTicketCreating();
    void showTaskCreating();

    TicketScreenDeps m_deps;
    Ticket m_ticket;
    std::optional<Ticket> m_replacement;
    Callbacks m_callbacks;
    QLabel *m_title = nullptr;
    QTabBar *m_tabs = nullptr;
    QStackedWidget *m_stack = nullptr;
    TicketInforCsView *m_information = nullptr;
    QWidget *m_tasks = nullptr;
    TicketHistoryList *m_history = nullptr;
    UtilsButton *m_add = nullptr;
    bool m_atEnd[3] = {false, false, false};
};

} // namespace zara::tickets
