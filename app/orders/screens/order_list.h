#pragma once

#include "orders/order/order.h"
#include "orders/screens/order_screens_deps.h"
#include "ui/sizing/relative_unit.h"

#include <QWidget>

namespace zara {
class ErrorView;
class LazyListView;
class PullToRefresh;
class SameColorIconButton;
class SearchTextField;
} // namespace zara

namespace zara::orders {

// The company's orders: one column of order cards over the order list's state machine, with
// keyword search, paging within 2048 px of the end, pull-to-refresh, an empty view and, for
// users who may create orders, a button that opens the order creation sheet. It asks for page 1
// when it opens and drops its search when it is taken away.
class OrderList final : public QWidget
{
    Q_OBJECT

public:
    OrderList(OrderScreensDeps deps, RelativeUnit sx, RelativeUnit sy, QWidget *parent = nullptr);
    ~OrderList() override;

    int rowCount() const { return m_rows; }
    int cardCount() const { return int(m_shown.size()); }
    const QList<Order> &shownOrders() const { return m_shown; }
    LazyListView *list() const { return m_list; }
    PullToRefresh *pullToRefresh() const { return m_pull; }
    SearchTextField *searchField() const { return m_search; }
    SameColorIconButton *searchIcon() const { return m_searchIcon; }
    ErrorView *emptyView() const { return m_empty; }
    QWidget *createButton() const { return m_create; } // null without the right
    bool buttonHidden() const { return m_buttonHidden; }
    QString keyword() const { return m_keyword; }

    void search(const QString &text);
    void refresh();
    void startSearching();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void render();
    void onScrolled();
    void placeCreateButton();
    QWidget *buildRow(int index);

    OrderScreensDeps m_deps;
    RelativeUnit m_sx;
    RelativeUnit m_sy;
    bool m_searching = false;
    QString m_keyword;
    bool m_buttonHidden = false;
    bool m_waitingRefresh = false;
    QList<Order> m_shown;
    int m_rows = 0;
    LazyListView *m_list;
    PullToRefresh *m_pull;
    SearchTextField *m_search;
    SameColorIconButton *m_searchIcon;
    ErrorView *m_empty;
    QWidget *m_body;
    QWidget *m_create = nullptr;
};

} // namespace zara::orders
