#pragma once

#include "customers/screens/customer_screens_deps.h"
#include "data/models/customer.h"
#include "ui/call_buttons/utils_button.h"
#include "ui/scaffold/my_scaffold.h"
#include "ui/sizing/relative_unit.h"

#include <QPointer>
#include <QStackedWidget>
#include <QTabBar>
#include <QWidget>
#include <array>
#include <optional>
#include <qcoro/qcorotask.h>

class QLabel;
class QScrollArea;

namespace zara {
} // namespace zara

namespace zara::customers {

class CustomerInformation;
class CustomerEntries;

// The page of one customer: tabs of information, notes and history, and a floating button that
// opens the new-ticket form for the customer. It shows what the opener handed over, re-reads
// the customer once after its first frame, and closes itself when that fails and the opener gave
// no record.
class CustomerDetail final : public QWidget
{
public:
    struct Args
    {
        int customerId = -1;
        QString customerName;
        std::optional<Customer> customer;
    };

    CustomerDetail(CustomerScreensDeps deps, Args args, QWidget *parent = nullptr);

    // The fetched customer, else the one given, else none.
    std::optional<Customer> shownCustomer() const;
    QString title() const;

    // Parts a person sees (null before the first show).
    MyScaffold *scaffold() const { return m_scaffold; }
    QTabBar *tabBar() const { return m_tabs; }
    int currentTab() const { return m_current; }
    CustomerInformation *information() const;
    CustomerEntries *notes() const;
    CustomerEntries *history() const;
    UtilsButton *ticketButton() const { return m_button; }
    bool atEnd(int tab) const { return m_atEnd[tab]; }

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildBody(QWidget *context, const RelativeUnit &sy, const RelativeUnit &sx);
    void showTabs();
    void follow(int tab, QScrollArea *area);
    void checkEnd(int tab);
    void placeButton();
    void openTicketCreating();
    void scrollToTop();
    QCoro::Task<> fetchCustomer();

    CustomerScreensDeps m_deps;
    Args m_args;
    std::optional<Customer> m_fetched;
    bool m_built = false;
    int m_current = 0;
    std::array<bool, 3> m_atEnd{};
    RelativeUnit m_sy;
    RelativeUnit m_sx;
    QPointer<MyScaffold> m_scaffold;
    QPointer<QWidget> m_body;
    QPointer<QTabBar> m_tabs;
    QPointer<QStackedWidget> m_stack;
    QPointer<UtilsButton> m_button;
    std::array<QPointer<QScrollArea>, 3> m_areas;
};

} // namespace zara::customers
