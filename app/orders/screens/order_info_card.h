#pragma once

#include "orders/order/order.h"
#include "orders/screens/order_widgets.h"
#include "ui/sizing/relative_unit.h"

#include <memory>

class QLabel;

namespace zara::orders {

class OrderShell;

// One order in the order list: "[code] - customer" (opens the customer's detail), creator and
// updater (open their staff profile through the shell), the first note and the service months
// (with two notes or more the block opens the note history), the status chip and the total. A
// tap elsewhere calls onTap.
class OrderInfoCard final : public OrderCard
{
    Q_OBJECT

public:
    OrderInfoCard(Order order, std::shared_ptr<OrderShell> shell, bool vietnamese,
                  std::function<void()> onTap, RelativeUnit sx, RelativeUnit sy,
                  QWidget *parent = nullptr);

    const Order &order() const { return m_order; }
    // Whether the card draws its note section.
    static bool hasNoteSection(const Order &order);
    OrderTapArea *nameLine() const { return m_name; }
    OrderTapArea *creatorLine() const { return m_creator; }
    OrderTapArea *updaterLine() const { return m_updater; }
    OrderTapArea *noteBlock() const { return m_note; } // null without a note section
    QLabel *statusChip() const { return m_status; }
    QLabel *totalLabel() const { return m_total; }

private:
    void goToCustomerDetail();
    void openNotes();

    Order m_order;
    std::shared_ptr<OrderShell> m_shell;
    RelativeUnit m_sx;
    OrderTapArea *m_name;
    OrderTapArea *m_creator;
    OrderTapArea *m_updater;
    OrderTapArea *m_note = nullptr;
    QLabel *m_status;
    QLabel *m_total;
};

// The shimmering outline of an order card while the list loads.
class OrderShimmer final : public OrderCard
{
    Q_OBJECT

public:
    explicit OrderShimmer(RelativeUnit sy, QWidget *parent = nullptr);
};

} // namespace zara::orders
