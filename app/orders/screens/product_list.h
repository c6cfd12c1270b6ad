#pragma once

#include "orders/cart/cart.h"
#include "orders/product/product.h"
#include "orders/screens/order_screens_deps.h"
#include "ui/sizing/relative_unit.h"

#include <QPointer>
#include <QRect>
#include <QWidget>
#include <functional>

class QLabel;

namespace zara {
class ErrorView;
class PullToRefresh;
class SameColorIconButton;
class ScrollController;
class SearchTextField;
class TopRightBadge;
} // namespace zara

namespace zara::orders {

class ProductGrid;

// The product catalogue: a two-column grid over the catalogue's state machine with keyword
// search, a category filter, paging within 2048 px of the end, pull-to-refresh and an empty
// view. As a page (from the home grid) its cards' add buttons open the picker in add-to-cart
// mode, a marker flies to the cart button and the cart button opens the cart. As a picker (the
// order form's sheet) a tap on a card opens the picker in pick mode and the line goes to
// onPicked.
class ProductList final : public QWidget
{
    Q_OBJECT

public:
    struct Options
    {
        bool isPicker = false;
        std::function<void(const Cart &)> onPicked;
        ScrollController *scrollController = nullptr; // the sheet's; never deleted here
    };

    ProductList(OrderScreensDeps deps, Options options, RelativeUnit sx, RelativeUnit sy,
                QWidget *parent = nullptr);
    ~ProductList() override;

    // What the grid shows now: the number of cells (cards and shimmers) and of cards.
    int cellCount() const { return m_cells; }
    int cardCount() const { return m_cards; }
    ProductGrid *grid() const { return m_grid; }
    PullToRefresh *pullToRefresh() const { return m_pull; }
    SearchTextField *searchField() const { return m_search; }
    SameColorIconButton *searchIcon() const { return m_searchIcon; }
    QLabel *categoryLabel() const { return m_category; }
    ErrorView *emptyView() const { return m_empty; }
    QWidget *cartButton() const { return m_cartButton; } // null in pick mode
    TopRightBadge *cartBadge() const { return m_badge; }
    QWidget *marker() const { return m_marker; }
    bool cartHidden() const { return m_cartHidden; }
    QString keyword() const { return m_keyword; }
    // The products on show (search results when there are any, else the catalogue).
    QList<Product> shownProducts() const;

    void search(const QString &text);
    void refresh();
    void showFilter();
    void startSearching();
    void productTapped(const Product &product);
    void addToCart(const Product &product, const QRect &addButtonBox);
    void goToCart();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void render();
    void onScrolled();
    void startAnim(const QRect &addButtonBox);
    void moveMarker(bool cartHadLines);
    void clearMarker();
    void placeCartButton();
    int cartLineCount() const;

    OrderScreensDeps m_deps;
    Options m_options;
    RelativeUnit m_sx;
    RelativeUnit m_sy;
    bool m_searching = false;
    QString m_keyword;
    bool m_cartHidden = false;
    int m_cells = 0;
    int m_cards = 0;
    QList<Product> m_shown;
    ProductGrid *m_grid;
    PullToRefresh *m_pull;
    SearchTextField *m_search;
    SameColorIconButton *m_searchIcon = nullptr;
    QLabel *m_category;
    ErrorView *m_empty;
    QWidget *m_body;
    QWidget *m_cartButton = nullptr;
    TopRightBadge *m_badge = nullptr;
    QPointer<QWidget> m_marker;
    bool m_waitingRefresh = false;
};

} // namespace zara::orders
