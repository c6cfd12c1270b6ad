#pragma once

#include "orders/product/product.h"
#include "ui/sizing/relative_unit.h"

#include <QAbstractListModel>
#include <QCache>
#include <QListView>
#include <QPixmap>
#include <QPointer>
#include <functional>

namespace zara {
class ClockAnimation;
}

namespace zara::orders {

// The places of a product card's parts inside its cell (the cell's own coordinates), as the
// card widget lays them out: the card's room for its shadow, the picture, the texts, the
// promotion badge, the add button and the sold-out cover.
struct ProductCardLayout
{
    QRect inner; // the card without its shadow room
    QRect picture;
    QRect name;
    QRect stock; // empty without a maximum
    QRect price;
    QRect promotion; // empty without a promotion
    QRect add;       // empty without the right to create orders
    QRect cover;     // empty unless sold out
};

// Paints the catalogue's product cards and their loading stand-ins as the card widgets look,
// from pictures kept at their shown size: each card once into a picture of its own (a bounded
// number of them, the least recently shown dropped first), the parts that many cards share
// (card, picture box, badge, add button, cover) once for all.
class ProductCardPainter final
{
public:
    ProductCardPainter(RelativeUnit sy, bool vietnamese, QString addIcon);

    ProductCardLayout layout(const Product &product, QSize cell, bool mayCreateOrder) const;
    void paintCard(QPainter &painter, const QRect &cell, const Product &product,
                   bool mayCreateOrder, qreal dpr);
    void paintShimmer(QPainter &painter, const QRect &cell, qreal dpr);
    // The add button's feedback over a painted card: the hover shade and the ink splash from
    // centre (button coordinates) at spread and fade 0 to 1.
    void paintAddFeedback(QPainter &painter, const QRect &button, bool hovered, QPointF centre,
                          double spread, double fade) const;
    // The add button's box in a cell of this size (the cell's coordinates).
    QRect addButtonBox(QSize cell) const;
    // The add button's round shape inside its box.
    QRectF addCircle(const QRect &button) const;
    int cachedCards() const { return m_cards.count(); }

private:
    QSize addButtonSize() const;
    QPixmap piece(const QString &key, QSize size, qreal dpr,
                  const std::function<void(QPainter &, const QRect &)> &paint);
    void paintFrame(QPainter &painter, const QRect &cell);
    void paintPicture(QPainter &painter, const QRect &box, const QString &name, QRgb fill);
    void paintAddButton(QPainter &painter, const QRect &box, QRgb colour, const QString &icon);
    void renderCard(QPainter &painter, const QRect &cell, const Product &product,
                    bool mayCreateOrder, qreal dpr);

    RelativeUnit m_sy;
    bool m_vietnamese;
    QString m_addIcon;
    QCache<QString, QPixmap> m_pieces;
    QCache<QString, QPixmap> m_cards;
};

// The catalogue's cells, two to a row: the products' cards, then loading stand-ins up to the
// cell count, and an empty place to fill the last row.
class ProductGridModel final : public QAbstractListModel
{
public:
    using QAbstractListModel::QAbstractListModel;

    // Shows these products in cells cells (cells >= products). A list that only grows at its
    // end keeps the rows shown; any other change starts the grid over. Answers whether it
    // started over.
    bool setCells(const QList<Product> &products, int cells);
    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;

    int cellCount() const { return m_cells; }
    int cardCount() const { return int(m_products.size()); }
    const Product &product(int cell) const { return m_products[cell]; }

private:
    QList<Product> m_products;
    int m_cells = 0;
};

// The catalogue's grid: a list of painted rows of two cells over ProductGridModel. A tap on a
// card (outside its add button) calls onTap, the add button calls onAddToCart with its box on
// screen; the add button shades under the mouse and splashes when pressed, as the kit's round
// buttons do. Stand-ins shimmer while they show.
class ProductGrid final : public QListView
{
    Q_OBJECT

public:
    struct Options
    {
        QString addIcon; // a kit glyph; the cart with a plus when empty
        bool vietnamese = true;
        std::function<void(const Product &)> onTap;
        std::function<void(const Product &, const QRect &globalBox)> onAddToCart;
    };

    ProductGrid(Options options, RelativeUnit sy, QWidget *parent = nullptr);
    ~ProductGrid() override;

    // Shows the products in cells cells; see ProductGridModel::setCells (answers whether the
    // grid started over). Without the right to create orders the cards have no add button.
    bool setCells(const QList<Product> &products, int cells, bool mayCreateOrder);
    int count() const { return m_model->rowCount(); }
    int cellCount() const { return m_model->cellCount(); }
    int cardCount() const { return m_model->cardCount(); }
    bool mayCreateOrder() const { return m_mayCreateOrder; }

    // The box of a cell and of its card's add button in the viewport (empty when the cell is not
    // laid out, or the card has no add button).
    QRect cellRect(int cell) const;
    QRect addButtonRect(int cell) const;
    // The cell under a viewport point, -1 for none.
    int cellAt(QPoint point) const;

    qint64 scrollOffset() const;
    qint64 maxScrollOffset() const;
    void setScrollOffset(qint64 offset);

    // The row's height and the cells' place inside it.
    int rowHeight(int row) const;
    QRect cellInRow(const QRect &row, int column, int rowIndex) const;
    ProductCardPainter &painter() { return m_painter; }
    int hoveredAddCell() const { return m_hoverAdd; }
    int rippleCell() const { return m_rippleCell; }
    QPointF rippleCentre() const { return m_rippleCentre; }
    double rippleSpread() const;
    double rippleFade() const;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool addButtonLive(int cell) const;
    void setHoverAdd(int cell);
    void tickShimmer();

    Options m_options;
    RelativeUnit m_sy;
    ProductCardPainter m_painter;
    ProductGridModel *m_model;
    bool m_mayCreateOrder = false;
    int m_pressCell = -1;
    int m_pressAdd = -1;
    int m_hoverAdd = -1;
    int m_rippleCell = -1;
    QPointF m_rippleCentre;
    ClockAnimation *m_rippleSpread;
    ClockAnimation *m_rippleFade;
    quint64 m_shimmerTimer = 0;
};

} // namespace zara::orders
