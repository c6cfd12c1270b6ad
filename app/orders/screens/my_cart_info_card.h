#pragma once

#include "orders/cart/cart.h"
#include "ui/sizing/relative_unit.h"

#include <QWidget>
#include <functional>
#include <optional>

class QCheckBox;
class QLabel;
class QPlainTextEdit;

namespace zara::orders {

class QuantityStepper;

// One cart line with its quantity and note, and a tick box when the holder asks for ticks. It
// holds no state machine: it reports edits through its callbacks and the holder decides what
// they mean. A commit (a stepper tap, or the focus leaving a field) reaches onChange while the
// line is ticked or when the card has no ticks, and onUpdate always; typing reaches onUpdate
// only.
class MyCartInfoCard final : public QWidget
{
    Q_OBJECT

public:
    struct Callbacks
    {
        std::function<void(const Cart &, bool)> onPick;
        std::function<void(const Cart &)> onChange;
        std::function<void(const Cart &)> onUpdate;
    };

    MyCartInfoCard(Cart cart, std::optional<bool> picked, Callbacks callbacks, bool vietnamese,
                   RelativeUnit sx, RelativeUnit sy, QWidget *parent = nullptr);

    // The holder rebuilt the card: another line (bounds, price and reported fields follow it;
    // the texts and the tick stay) and its tick request.
    void setCart(const Cart &cart);
    void setPicked(std::optional<bool> picked);

    const Cart &cart() const { return m_cart; }
    bool ticked() const { return m_tick; }
    int quantity() const { return m_quantity; }
    QuantityStepper *stepper() const { return m_stepper; }
    QPlainTextEdit *noteField() const { return m_note; }
    QLabel *priceLabel() const { return m_price; }
    QCheckBox *tickBox() const { return m_tickBox; }
    // The line as the card would report it with quantity q.
    Cart reported(int q) const;
    // A tap on the card body: toggles the tick (refused with a toast while the quantity is empty).
    void pick(std::optional<bool> value = std::nullopt);
    // The width the card asks for (a swipe row gives its own); the layout's otherwise.
    void setRowWidth(int width);
    QSize sizeHint() const override;

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool usesTicks() const;
    void commit(int q);
    void focusLeft();
    void rebuild();

    Cart m_cart;
    std::optional<bool> m_picked;
    Callbacks m_callbacks;
    bool m_vietnamese;
    RelativeUnit m_sx;
    RelativeUnit m_sy;
    bool m_tick = false;
    int m_quantity = 1;
    QuantityStepper *m_stepper;
    QPlainTextEdit *m_note;
    QLabel *m_price;
    QCheckBox *m_tickBox = nullptr;
    int m_rowWidth = 0;
};

} // namespace zara::orders
