#pragma once

#include "orders/product/product.h"
#include "orders/screens/order_widgets.h"

#include <QRect>

class QLabel;

namespace zara {
class SameColorIconButton;
}

namespace zara::orders {

// One product in the catalogue: picture (its letter placeholder), promotion badge, name, stock,
// price with tax, the add button (only for users who may create orders) and, for a product that
// is sold out, a cover over it all. A tap outside the add button calls onTap; the add button
// calls onAddToCart with its box on screen.
class ProductInfoCard final : public OrderCard
{
    Q_OBJECT

public:
    struct Options
    {
        std::function<void()> onTap;
        std::function<void(const QRect &globalBox)> onAddToCart;
        QString addIcon; // a kit glyph; the cart with a plus when empty
        bool mayCreateOrder = false;
        bool vietnamese = true;
    };

    ProductInfoCard(Product product, Options options, RelativeUnit sx, RelativeUnit sy,
                    QWidget *parent = nullptr);

    const Product &product() const { return m_product; }
    SameColorIconButton *addButton() const { return m_add; } // null without the right
    QLabel *priceLabel() const { return m_price; }
    QLabel *stockLabel() const { return m_stock; }         // null without a maximum
    QLabel *promotionBadge() const { return m_promotion; } // null without a promotion
    QWidget *soldOutCover() const { return m_cover; }      // null unless sold out
    void setMayCreateOrder(bool may);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeOverlays();

    Product m_product;
    Options m_options;
    RelativeUnit m_sx;
    QWidget *m_picture = nullptr;
    QLabel *m_price = nullptr;
    QLabel *m_stock = nullptr;
    QLabel *m_promotion = nullptr;
    SameColorIconButton *m_add = nullptr;
    QWidget *m_cover = nullptr;
};

// The shimmering outline of a product card while the catalogue loads.
class ProductShimmer final : public OrderCard
{
    Q_OBJECT

public:
    ProductShimmer(bool vietnamese, RelativeUnit sx, RelativeUnit sy, QWidget *parent = nullptr);
};

} // namespace zara::orders
