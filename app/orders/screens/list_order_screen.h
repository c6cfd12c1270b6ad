#pragma once

#include "orders/clinic/order_list_model.h"
#include "orders/clinic/type_order.h"
#include "orders/screens/order_screens_deps.h"
#include "ui/sizing/relative_unit.h"

#include <QWidget>
#include <functional>
#include <optional>

class QGraphicsOpacityEffect;
class QLabel;

namespace zara {
class ClockAnimation;
class LazyListView;
class PullToRefresh;
class SearchTextField;
class UtilsButton;
} // namespace zara

namespace zara::orders {

// One clinic order: the customer, a status chip and the order date in the proportions of the
// list's column titles; a tap on the line opens or closes the details (the order number with an
// info button that opens the order, its creator and its note), which fade in.
class OrderItemWidget final : public QWidget
{
    Q_OBJECT

public:
    OrderItemWidget(OrderListModel order, bool expanded, std::function<void()> onToggle,
                    std::function<void()> onOpen, bool vietnamese, RelativeUnit sx, RelativeUnit sy,
                    QWidget *parent = nullptr);

    bool isExpanded() const { return m_expanded; }
    QWidget *summary() const { return m_summary; }
    QWidget *statusChip() const { return m_chip; }
    QWidget *details() const { return m_details; }
    QWidget *infoButton() const { return m_info; }
    QLabel *dateLabel() const { return m_date; }

    // What a tap does on the line, on the chip, on the info button.
    void toggle();
    void openStatus();
    void openOrder();

    // "dd-MM-yyyy" of an order date text; the text itself when it is no date and time.
    static QString shownDate(const QString &orderDate);

private:
    OrderListModel m_order;
    bool m_expanded;
    std::function<void()> m_onToggle;
    std::function<void()> m_onOpen;
    bool m_vietnamese;
    RelativeUnit m_sx;
    RelativeUnit m_sy;
    QWidget *m_summary;
    QWidget *m_chip;
    QLabel *m_date;
    QWidget *m_details = nullptr;
    QWidget *m_info = nullptr;
    QGraphicsOpacityEffect *m_fade = nullptr;
    ClockAnimation *m_fading = nullptr;
};

// The clinic order list: a search row over the loaded orders, the column titles and one row per
// order, one of them expanded at a time. It asks for page 1 when it opens and on
// pull-to-refresh, for the next page once the list is scrolled to 90 % of its extent, and offers
// a button that opens the clinic order form for a new order.
class ListOrderScreen final : public QWidget
{
    Q_OBJECT

public:
    ListOrderScreen(OrderScreensDeps deps, RelativeUnit sx, RelativeUnit sy,
                    QWidget *parent = nullptr);

    int expandedIndex() const { return m_expanded; }
    const QList<OrderListModel> &shownOrders() const { return m_shown; }
    LazyListView *list() const { return m_list; }
    SearchTextField *searchField() const { return m_search; }
    QLabel *emptyLabel() const { return m_empty; }
    QWidget *spinner() const { return m_spinner; }
    QWidget *createButton() const;
    // The row widget of index, when it is built.
    OrderItemWidget *row(int index) const;

    void toggleRow(int index);
    void search(const QString &text);
    void refresh();
    // Opens the clinic order form: for a new order, or showing the order at index.
    void createOrder();
    void openOrder(int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void render();
    void onScrolled();
    void placeButton();
    void pushForm(std::optional<OrderListModel> order, TypeOrder type);
    QWidget *buildRow(int index);

    OrderScreensDeps m_deps;
    RelativeUnit m_sx;
    RelativeUnit m_sy;
    int m_expanded = -1;
    QList<OrderListModel> m_shown;
    QWidget *m_body;
    LazyListView *m_list;
    PullToRefresh *m_pull;
    SearchTextField *m_search;
    QLabel *m_empty;
    QWidget *m_spinner;
    UtilsButton *m_button;
};

} // namespace zara::orders
