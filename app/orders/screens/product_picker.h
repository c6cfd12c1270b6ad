#pragma once

#include "orders/cart/cart.h"
#include "orders/product/product.h"
#include "orders/screens/order_screens_deps.h"
#include "ui/sizing/relative_unit.h"

#include <QWidget>
#include <functional>

class QLabel;
class QPlainTextEdit;

namespace zara {
class BoxButton;
}

namespace zara::orders {

class QuantityStepper;

// The sheet in which the user takes a number of units of one product with a note. In add-to-cart
// mode the line goes into the signed-in user's cart and the sheet closes when the carts confirm
// this product's line (a refused save shows why and keeps the sheet); in pick mode the line goes
// straight to onPicked and the sheet closes.
class ProductPicker final : public QWidget
{
    Q_OBJECT

public:
    ProductPicker(OrderScreensDeps deps, Product product,
                  std::function<void(const Cart &)> onPicked, bool addToCart, RelativeUnit sx,
                  RelativeUnit sy, QWidget *parent = nullptr);

    QuantityStepper *stepper() const { return m_stepper; }
    QPlainTextEdit *noteField() const { return m_note; }
    QLabel *priceLabel() const { return m_price; }
    BoxButton *addButton() const { return m_add; }
    int quantity() const { return m_quantity; }
    int lowerBound() const { return m_lower; }
    // The line the add button would build now.
    Cart line() const;
    void add();

private:
    void rebuild();
    void listenCarts();
    void close();

    OrderScreensDeps m_deps;
    Product m_product;
    std::function<void(const Cart &)> m_onPicked;
    bool m_addToCart;
    RelativeUnit m_sx;
    RelativeUnit m_sy;
    int m_lower;
    int m_quantity;
    bool m_closed = false;
    QuantityStepper *m_stepper;
    QPlainTextEdit *m_note;
    QLabel *m_price;
    BoxButton *m_add;
};

} // namespace zara::orders
