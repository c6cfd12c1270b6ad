#pragma once

#include "data/models/customer.h"
#include "orders/cart/cart.h"
#include "orders/order/order_bloc.h"
#include "orders/order/order_items_state.h"
#include "orders/screens/order_screens_deps.h"
#include "ui/sizing/relative_unit.h"

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <optional>

class QLabel;
class QVBoxLayout;

namespace zara {
class BoxButton;
class NormalTextField;
class PinnedSections;
class Route;
class ScrollController;
} // namespace zara

namespace zara::orders {

class MyCartInfoCard;
class OrderTexts;

// The new-order form: a customer (picked or created in the customer sheets), product lines
// (picked from the catalogue or taken from the user's cart, merged per product), the store, the
// service category and the payment method, with the total per currency. Create sends the order;
// once it exists the lines taken from the cart leave the cart, also when the form was closed
// before the answer. As a page it has a title bar; in a draggable sheet it scrolls with the
// sheet's controller, which stays the sheet's.
class OrderCreating final : public QWidget
{
    Q_OBJECT

public:
    struct Options
    {
        bool sheetMode = false;
        QList<Cart> lines;                            // lines taken from the cart, in their order
        ScrollController *scrollController = nullptr; // the sheet's; never deleted here
    };

    OrderCreating(OrderScreensDeps deps, Options options, RelativeUnit sx, RelativeUnit sy,
                  QWidget *parent = nullptr);

    const QList<Cart> &lines() const { return m_lines; }
    const QList<int> &myCartProductIds() const { return m_myCartIds; }
    const std::optional<customers::Customer> &customer() const { return m_customer; }
    bool detailsShown() const { return m_details; }
    bool errorShown() const { return m_error; }
    QString totalsText() const;
    QList<MyCartInfoCard *> cards() const;
    QLabel *totalsLabel() const { return m_totals; }
    BoxButton *createButton() const { return m_create; }
    PinnedSections *sections() const { return m_sections; }
    NormalTextField *storeField() const { return m_store; }
    NormalTextField *serviceField() const { return m_service; }
    NormalTextField *paymentField() const { return m_payment; }
    QWidget *productsSection() const { return m_productsBody; }

    // What the sheets hand back.
    void onProductsChosen(const Cart &line, bool pop = true);
    void onMyCartsChosen(const QList<Cart> &lines, const QList<int> &productIds);
    void onCustomerChosen(const customers::Customer &customer);
    void onDismissed(int index);
    void chooseStore(int id);
    void chooseService(int id);
    void choosePayment(int id);

    void pickProduct();
    void openCart();
    void showCustomerList();
    void showCustomerCreating();
    void startCreating();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    QWidget *sectionHeader(const QString &title, QWidget *leading, QWidget *trailing);
    // The header icons sit in slots and are made again when their colour changes.
    QWidget *iconSlot(const char *name);
    void setIcon(QWidget *slot, const QString &image, bool missing, std::function<void()> onTap);
    void renderCustomer();
    void renderLines();
    void renderItems(const OrderItemsState &state);
    void markProducts();
    void refreshTotals();
    // Takes a new line in, merged with the line of its product: false when the merge is refused.
    bool takeLine(const Cart &line);
    void change(const Cart &line);
    void create();
    void onOrderState(const order_list::OrderState &state);
    void scrollToTop();
    HidePhoneNumberOptions masking() const;

    OrderScreensDeps m_deps;
    Options m_options;
    RelativeUnit m_sx;
    RelativeUnit m_sy;
    const OrderTexts &m_texts;

    std::optional<customers::Customer> m_customer;
    int m_storeId = -1;
    int m_serviceId = -1;
    int m_paymentId = -1;
    QList<Cart> m_lines;
    QStringList m_currencyOrder;
    QList<int> m_myCartIds;
    bool m_details = false;
    bool m_error = false;
    bool m_creating = false;

    PinnedSections *m_sections = nullptr;
    QWidget *m_customerBody = nullptr;
    QWidget *m_bar = nullptr;
    QWidget *m_customerIcon = nullptr;
    QWidget *m_cartIcon = nullptr;
    QWidget *m_plusIcon = nullptr;
    QWidget *m_productsBody = nullptr;
    QVBoxLayout *m_rowsLayout = nullptr;
    QLabel *m_noProduct = nullptr;
    QWidget *m_itemsBody = nullptr;
    NormalTextField *m_store = nullptr;
    NormalTextField *m_service = nullptr;
    NormalTextField *m_payment = nullptr;
    OrderItemsFields m_shownItems;
    bool m_itemsShown = false;
    QLabel *m_totals = nullptr;
    BoxButton *m_create = nullptr;
    QPointer<Route> m_productSheet;
    QPointer<Route> m_cartSheet;
};

} // namespace zara::orders
