#pragma once

#include "data/models/id_name.h"
#include "ui/sizing/relative_unit.h"
#include "ui/text/plain_label.h"

#include <QMargins>
#include <QRgb>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QVBoxLayout;

namespace zara {
class SameColorIconButton;
}

namespace zara::orders {

class OrderTexts;

// Small pieces the order screens share.
QString orderCss(QRgb color);
// A plain-text label in the given pixel size and colour.
QLabel *orderLabel(const QString &text, double size, QRgb color, bool bold = false);
// A thin rule of the cards.
QWidget *orderDivider(RelativeUnit sy);
// A white-on-colour pill (the status chip, the promotion badge), painted without a style sheet.
QLabel *orderPill(const QString &text, double size, QRgb fill, double radius, QMargins padding);
// The chip colour of an order status.
QRgb orderStatusColour(const IdName &status);
// The page colour of a screen, through its palette (see orderLabel).
void setOrderPageColour(QWidget *page, QRgb colour);
// Paints the order screens' page background on widget: its colour with the background picture
// over it. For a screen's paintEvent.
void paintOrderBackground(QWidget *widget);
// The title bar of a full-page order screen, added to column: the title on white with a back
// arrow that pops the screen. Returns the bar's row, for the screen's own buttons at its right.
QHBoxLayout *addOrderTitleBar(QVBoxLayout *column, const QString &title, RelativeUnit sx);

// The lower bound of a quantity: the minimum raised to 1, or the maximum (1 when there is none)
// when that is smaller. A maximum of -1 means none.
int quantityLowerBound(int minQuantity, int maxQuantity);
// (price - discount) x (1 + rate / 100) x quantity.
double linePrice(double price, double discount, int ratePercent, int quantity);

// A plain area of one colour (the rules of the cards).
class OrderFill : public QWidget
{
public:
    explicit OrderFill(QRgb colour, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QRgb m_colour;
};

// A plain-text label of one text colour, set by palette rather than style sheet: a grid holds
// many labels, and style sheets are costly to apply.
class OrderLabel : public PlainLabel
{
public:
    explicit OrderLabel(QRgb colour, QWidget *parent = nullptr);

private:
    void applyColour();

    QRgb m_colour;
};

// A white label on a rounded fill.
class OrderPill : public OrderLabel
{
public:
    OrderPill(QRgb fill, double radius, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QRgb m_fill;
    double m_radius;
};

// A white card with rounded corners and a faint shadow; a tap on its empty parts calls onTap.
class OrderCard : public QWidget
{
    Q_OBJECT

public:
    OrderCard(RelativeUnit sy, std::function<void()> onTap, QWidget *parent = nullptr);
    void setOnTap(std::function<void()> onTap) { m_onTap = std::move(onTap); }
    void tap();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

    RelativeUnit m_sy;

private:
    std::function<void()> m_onTap;
};

// A widget that calls onTap when clicked (a card's name line, a person line, the note block).
class OrderTapArea : public QWidget
{
    Q_OBJECT

public:
    explicit OrderTapArea(std::function<void()> onTap, QWidget *parent = nullptr);
    bool hasHandler() const { return bool(m_onTap); }
    void tap();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    std::function<void()> m_onTap;
};

// The quantity row of the picker and the cart line: a decrease button, the quantity field (whole
// numbers only, its width following its text) and an increase button, over the bounds
// [lower, max] (max -1: none). Typing out of bounds is replaced by the nearer bound at once.
// The holder decides what a change means.
class QuantityStepper final : public QWidget
{
    Q_OBJECT

public:
    QuantityStepper(RelativeUnit sx, RelativeUnit sy, QWidget *parent = nullptr);

    void setBounds(int lower, int max);
    int lower() const { return m_lower; }
    int max() const { return m_max; }
    void setValue(int value);
    // The number in the field; none while it is empty.
    std::optional<int> value() const;
    bool isEmpty() const;
    QLineEdit *field() const { return m_field; }
    SameColorIconButton *decreaseButton() const { return m_decrease; }
    SameColorIconButton *increaseButton() const { return m_increase; }
    bool canDecrease() const;
    bool canIncrease() const;
    void increase();
    void decrease();
    void refresh();

Q_SIGNALS:
    // The user typed (after any replacement by a bound); empty when the field was emptied.
    void typed(std::optional<int> value);
    // A stepper changed the field.
    void stepped(int value);
    void focusChanged(bool focused);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void onEdited(const QString &text);
    void fitWidth();

    RelativeUnit m_sx;
    RelativeUnit m_sy;
    int m_lower = 1;
    int m_max = -1;
    QLineEdit *m_field;
    SameColorIconButton *m_decrease;
    SameColorIconButton *m_increase;
};

} // namespace zara::orders
