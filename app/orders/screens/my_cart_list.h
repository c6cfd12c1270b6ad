#pragma once

#include "orders/cart/cart.h"
#include "orders/screens/order_screens_deps.h"
#include "ui/sizing/relative_unit.h"

#include <QList>
#include <QWidget>
#include <functional>
#include <optional>

class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace zara {
class BoxButton;
class ScrollController;
class SameColorIconButton;
} // namespace zara

namespace zara::orders {

class MyCartInfoCard;

// The signed-in user's own cart: every line as a card that can be ticked, edited and swiped
// away, the total of the ticked lines per currency, and a button that turns the ticked lines
// into an order. As a page it has a title bar with select-all and opens the order form; in the
// order form's sheet the lines the order already took start ticked and the button hands the
// ticked lines back. Every change of the lines is written to the carts at once.
class MyCartList final : public QWidget
{
    Q_OBJECT

public:
    struct Options
    {
        bool sheetMode = false;
        // Sheet mode: receives the ticked lines and their product ids, in ticked order.
        std::function<void(const QList<Cart> &, const QList<int> &)> onPicked;
        std::optional<QList<int>> preselected;
        ScrollController *scrollController = nullptr; // the sheet's; never deleted here
    };

    MyCartList(OrderScreensDeps deps, Options options, RelativeUnit sx, RelativeUnit sy,
               QWidget *parent = nullptr);

    const QList<Cart> &lines() const { return m_lines; }
    const QList<Cart> &checkedLines() const { return m_checked; }
    const QList<int> &checkedProductIds() const { return m_checkedIds; }
    std::optional<bool> selectAll() const { return m_selectAll; }
    QString totalsText() const;
    QList<MyCartInfoCard *> cards() const;
    QLabel *totalsLabel() const { return m_totals; }
    BoxButton *button() const { return m_button; }
    SameColorIconButton *selectAllButton() const { return m_selectAllButton; }
    SameColorIconButton *clearAllButton() const { return m_clearAllButton; }
    QWidget *emptyView() const { return m_empty; }
    QScrollArea *area() const { return m_area; }

    void checkAll();
    void dismiss(int index);
    void submit();

private:
    void readLines();
    void renderLines();
    std::optional<bool> checkValueOf(const Cart &line) const;
    void applyChecks();
    void removeChecked(const Cart &line);
    void pickLine(const Cart &line, bool checked);
    void checkedItemChange(const Cart &line);
    void change(int productId, const Cart &line);
    void updateCarts();
    void refreshFooter();
    bool allChecked() const;
    int storedCount() const;

    OrderScreensDeps m_deps;
    Options m_options;
    RelativeUnit m_sx;
    RelativeUnit m_sy;
    QList<Cart> m_lines;
    QList<Cart> m_checked;
    QList<int> m_checkedIds;
    QStringList m_currencyOrder;
    std::optional<bool> m_selectAll;
    QScrollArea *m_area;
    QWidget *m_rows;
    QVBoxLayout *m_rowsLayout;
    QWidget *m_empty;
    QLabel *m_totals;
    BoxButton *m_button;
    SameColorIconButton *m_selectAllButton = nullptr;
    SameColorIconButton *m_clearAllButton = nullptr;
};

} // namespace zara::orders
