#pragma once

#include <QWidget>
#include <functional>

namespace zara {
class Swipable;
}

namespace zara::orders {

class MyCartInfoCard;

// A line card that can be swiped away either way over a red background with a trash icon. The
// swipe travels most of the row; a press that does not move is a tap on the card (onTap, when
// given).
class CartSwipeRow final : public QWidget
{
public:
    CartSwipeRow(MyCartInfoCard *card, std::function<void()> onDismissed,
                 std::function<void()> onTap = {}, QWidget *parent = nullptr);

    MyCartInfoCard *card() const { return m_card; }
    Swipable *swipe() const { return m_swipe; }
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *) override;

private:
    static constexpr double kTravel = 360;

    void place();

    MyCartInfoCard *m_card;
    Swipable *m_swipe = nullptr;
};

} // namespace zara::orders
