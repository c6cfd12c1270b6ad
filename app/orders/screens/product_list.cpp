/*
 * Runs the product catalogue, either as a page with a cart button or as a picker inside a sheet.
 * User actions become events for the product bloc; its listener calls render(), which turns the
 * current state into cards, shimmer cells or the empty view. m_keyword decides whether paging and
 * refreshing address the search or the whole catalogue. Scrolling asks for further pages and moves
 * the cart button away at the very end. After the picker's callback in addToCart(), startAnim(),
 * moveMarker() and clearMarker() run one after another on timers to fly a marker to the cart.
 */
#include "orders/screens/product_list.h"

#include "orders/cart/my_carts_bloc.h"
#include "orders/localization/order_texts.h"
#include "orders/order/order_items_bloc.h"
#include "orders/product/product_bloc.h"
#include "orders/screens/my_cart_list.h"
#include "orders/screens/order_widgets.h"
#include "orders/screens/orders_style.h"
#include "orders/screens/product_grid.h"
#include "orders/screens/product_picker.h"
#include "shared_screens/appbar_custom1.h"
#include "shared_screens/my_dashboard_bottom_sheet.h"
#include "shared_screens/top_right_badge.h"
#include "ui/assets/kit_assets.h"
#include "ui/buttons/box_button.h"
#include "ui/buttons/same_color_icon_button.h"
#include "ui/motion/pull_to_refresh.h"
#include "ui/navigation/navigator.h"
#include "ui/navigation/page_transition.h"
#include "ui/scaffold/error_view.h"
#include "ui/scaffold/scroll_controller.h"
#include "ui/selectors/search_selector.h"
#include "ui/text_fields/search_text_field.h"
#include "ui/theme/app_fonts.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPropertyAnimation>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace zara::orders {

namespace {

using C = OrderCardsStyle;

// The "All" entry of the category filter.
IdName allCategories()
{
    // The id -1 marks this entry; isAllCategory() tests for the same value, so the two must change
    // together.
    IdName all;
    all.id = -1;
    all.nameEn = QStringLiteral("All");
    all.nameVi = QStringLiteral("Tất cả");
    return all;
}

// No category and the -1 entry both mean the whole catalogue. The id is a JSON value, so its type
// is tested first: get<int>() on a string id would throw.
bool isAllCategory(const std::optional<IdName> &category)
{
    return !category || (category->id.is_number_integer() && category->id.get<int>() == -1);
}

// A label that runs an action when clicked.
class CatalogueTapLabel final : public QLabel
{
public:
    CatalogueTapLabel(std::function<void()> onTap)
        : m_onTap(std::move(onTap))
    {
        // Category names are data, so characters that look like markup are shown as they are.
        setTextFormat(Qt::PlainText);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && m_onTap)
            m_onTap();
    }

private:
    std::function<void()> m_onTap;
};

// The round orange button with the white cart; a pill when the badge shows.
class CatalogueCartButton final : public QWidget
{
public:
    CatalogueCartButton(RelativeUnit sy, std::function<void()> onTap)
        : m_sy(std::move(sy))
        , m_onTap(std::move(onTap))
    {
        setObjectName(QStringLiteral("cartButton"));
        setCursor(Qt::PointingHandCursor);
        const int side = px(m_sy(C::cartButtonSide));
        setFixedSize(side, side);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromRgba(C::accent));
        // Half the height as radius gives a circle when the widget is square and a pill when it is
        // wider.
        const double radius = height() / 2.0;
        painter.drawRoundedRect(QRectF(rect()), radius, radius);
        const double icon = m_sy(C::cartIcon);
        // The left inset is also taken from the height, so the icon stays in the left round end if
        // the widget is wider: 60 px high with a 24 px icon puts it 18 px from the left and the
        // top.
        KitAssets::paint(painter, QRectF((height() - icon) / 2, (height() - icon) / 2, icon, icon),
                         QStringLiteral("assets/icons/cart"), QColor(Qt::white));
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && m_onTap)
            m_onTap();
    }

private:
    RelativeUnit m_sy;
    std::function<void()> m_onTap;
};

// The marker that flies from a card's add button to the cart: a rounded box of one colour.
class FlyingMarker final : public QWidget
{
public:
    explicit FlyingMarker(QWidget *parent)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("flyingMarker"));
        // The marker lies above the whole window, so it lets the mouse through to what is below
        // it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    void setColour(QRgb colour)
    {
        m_colour = colour;
        // The colour is also set as a dynamic property, which lets it be read through QObject
        // without knowing this local class.
        setProperty("colour", QVariant::fromValue<uint>(colour));
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromRgba(m_colour));
        const double radius = height() / 2.0;
        painter.drawRoundedRect(QRectF(rect()), radius, radius);
    }

private:
    QRgb m_colour = C::sage;
};

} // namespace

// Builds all child widgets first and subscribes to the blocs last, because render() uses the
// search field, the category label, the grid, the pull and the empty view without null checks.
ProductList::ProductList(OrderScreensDeps deps, Options options, RelativeUnit sx, RelativeUnit sy,
                         QWidget *parent)
    : QWidget(parent)
    , m_deps(std::move(deps))
    , m_options(std::move(options))
    , m_sx(std::move(sx))
    , m_sy(std::move(sy))
{
    setObjectName(QStringLiteral("ProductList"));
    setOrderPageColour(this, m_options.isPicker ? AppColors::white : C::pageBackground);
    const OrderTexts &texts = OrderTexts::of(m_deps.vietnamese);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // A picker gets no title bar, so m_searchIcon stays null there and render() has to check it.
    if (!m_options.isPicker) {
        QHBoxLayout *barRow = addOrderTitleBar(column, texts.text(OrderText::product), m_sx);
        SameColorIconButton::Options find;
        find.icon = QString::fromLatin1(KitIcons::search);
        find.color = QColor::fromRgba(C::accent);
        find.onTap = [this] { startSearching(); };
        m_searchIcon = new SameColorIconButton(m_sy, find);
        m_searchIcon->setObjectName(QStringLiteral("searchIcon"));
        barRow->addWidget(m_searchIcon);
    }

    auto *searchRow = new QVBoxLayout;
    const int side = px(m_sy(C::gridSpacing));
    searchRow->setContentsMargins(side, side, side, 0);
    SearchTextField::Options field;
    field.hint = texts.text(OrderText::searchKeywords);
    field.onSubmitted = [this](const QString &text) { search(text); };
    m_search = new SearchTextField(m_sy, m_sx, field);
    m_search->setObjectName(QStringLiteral("productSearch"));
    searchRow->addWidget(m_search);
    m_category = new CatalogueTapLabel([this] { showFilter(); });
    m_category->setObjectName(QStringLiteral("categoryLabel"));
    m_category->setFont(AppFonts::inter(m_sy(C::smallFont), 600));
    m_category->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    searchRow->addWidget(m_category);
    column->addLayout(searchRow);

    m_body = new QWidget;
    // The cart badge floats over the body outside its layout; eventFilter() uses the body's resize
    // events to place it again.
    m_body->installEventFilter(this);
    m_body->setObjectName(QStringLiteral("productBody"));
    auto *bodyColumn = new QVBoxLayout(m_body);
    bodyColumn->setContentsMargins(0, 0, 0, 0);
    ProductGrid::Options cards;
    cards.vietnamese = m_deps.vietnamese;
    cards.onTap = [this](const Product &product) { productTapped(product); };
    // In a picker the add button does the same as a tap on the card, so its box is not used.
    if (m_options.isPicker) {
        cards.addIcon = QStringLiteral("assets/icons/icon_add");
        cards.onAddToCart = [this](const Product &product, const QRect &) {
            productTapped(product);
        };
    } else {
        cards.onAddToCart = [this](const Product &product, const QRect &box) {
            addToCart(product, box);
        };
    }
    m_grid = new ProductGrid(cards, m_sy);
    m_grid->setObjectName(QStringLiteral("productGrid"));
    if (m_options.scrollController)
        m_options.scrollController->attach(m_grid);
    bodyColumn->addWidget(m_grid, 1);
    m_pull = new PullToRefresh(
        m_grid, [this] { refresh(); }, m_body);
    // The pull stays open until finishRefresh() is called, so every path through refresh() must
    // lead to that call, at once or through the bloc listener.
    m_pull->setWaitsForFinish(true);

    BoxButton::Options reload;
    reload.label = texts.text(OrderText::reload);
    reload.width = C::addButtonWidth;
    ErrorView::Options empty;
    empty.message = texts.text(OrderText::createProduct);
    // The reload button of the empty view shares refresh() with the pull gesture.
    empty.button = new BoxButton([this] { refresh(); }, m_sx, m_sy, reload);
    m_empty = new ErrorView(empty, m_sy, m_sx);
    m_empty->setObjectName(QStringLiteral("productEmpty"));
    bodyColumn->addWidget(m_empty, 1);
    column->addWidget(m_body, 1);

    // The right is checked once, here. In a picker or without the right, m_badge and m_cartButton
    // stay null, and the methods that use them return early on a null badge.
    if (!m_options.isPicker && m_deps.mayCreateOrder()) {
        auto *button = new CatalogueCartButton(m_sy, [this] { goToCart(); });
        m_badge = new TopRightBadge(button, 0, C::badge, m_body);
        m_badge->setObjectName(QStringLiteral("cartBadge"));
        m_cartButton = button;
        m_badge->show();
    }

    // After every scroll and every change of the scrolled length.
    connect(m_grid->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { onScrolled(); });
    connect(m_grid->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] { onScrolled(); });
    if (m_deps.products) {
        m_deps.products->listen(this, [this](const ProductState &state) {
            const bool searchLoaded = std::holds_alternative<SearchProductLoaded>(state);
            const ProductFields &fields = pagedFieldsOf<Product>(state);
            // The first state that is no longer ProductRefreshing ends the pull, whether it brings
            // products or not.
            if (m_waitingRefresh && !std::holds_alternative<ProductRefreshing>(state)) {
                m_waitingRefresh = false;
                m_pull->finishRefresh();
            }
            // A search without hits hides the grid in render(), so the grid is put back to the top
            // for the next time it shows.
            if (searchLoaded && fields.searchItems.isEmpty() && !fields.items.isEmpty())
                m_grid->setScrollOffset(0);
            render();
        });
        // The catalogue is asked for again each time a list is built, even if the bloc still holds
        // products.
        m_deps.products->add(RefreshProductsEvent{});
    }
    if (m_deps.carts) {
        // A cart change touches only the count and the place of the badge, so no full render() is
        // needed.
        m_deps.carts->listen(this, [this](const MyCartsState &) { placeCartButton(); });
    }
    // Shows the bloc's present state at once, without waiting for the refresh.
    render();
}

ProductList::~ProductList()
{
    // Leaving drops the search; the chosen category stays.
    if (m_deps.products)
        m_deps.products->add(SearchProductsEvent{QString(), false});
}

QList<Product> ProductList::shownProducts() const
{
    return m_shown;
}

// Counts the entries under the current cart key, not the pieces: two entries of five pieces each
// give 2. A missing bloc or a missing list gives 0.
int ProductList::cartLineCount() const
{
    if (!m_deps.carts)
        return 0;
    const QList<Cart> *lines = linesOf(cartsOf(m_deps.carts->state()), m_deps.cartKeyNow());
    return lines ? int(lines->size()) : 0;
}

// Derives everything on show from the bloc's state and m_searching, m_keyword and the mode, so it
// can be called at any time after construction. It ends early when cards and cells are unchanged.
void ProductList::render()
{
    const OrderTexts &texts = OrderTexts::of(m_deps.vietnamese);
    // Works on a copy, so the whole pass sees one state; without a bloc it is a default state.
    ProductState state = m_deps.products ? m_deps.products->state() : ProductState{};
    const ProductFields &fields = pagedFieldsOf<Product>(state);
    const bool searchLoaded = std::holds_alternative<SearchProductLoaded>(state);
    const bool searchLoading = std::holds_alternative<SearchProductLoading>(state);
    const bool productLoading = std::holds_alternative<ProductLoading>(state);

    // Both the field and the icon depend on the catalogue's items, not on the hits, so the field
    // stays when a search finds nothing.
    m_search->setVisible((m_searching || m_options.isPicker) && !fields.items.isEmpty());
    if (m_searchIcon)
        m_searchIcon->setVisible(!m_searching && !fields.items.isEmpty());
    const IdName all = allCategories();
    m_category->setText(isAllCategory(fields.category)
                            ? (m_deps.vietnamese ? all.nameVi : all.nameEn)
                            : fields.category->name);

    QList<Product> shown;
    int cells = 0;
    bool empty = false;
    // This case must come first. The catalogue's items are still there after a search without
    // hits, and the last branch would show them as if they were the result.
    if (searchLoaded && fields.searchItems.isEmpty()) {
        empty = true;
    } else if (fields.items.isEmpty() && productLoading) {
        // First load with nothing to show yet: one row of two shimmers.
        cells = 2;
    } else if (fields.items.isEmpty()) {
        empty = true;
    } else {
        // A running search shows its own hits so far, even if there are none; the catalogue does
        // not stand in for them.
        const bool searchShown = !fields.searchItems.isEmpty() || searchLoading;
        shown = searchShown ? fields.searchItems : fields.items;
        const int n = int(shown.size());
        // Shimmers complete the last row of the two-column grid or add a new one: 5 cards give 6
        // cells, 4 cards give 6, and 0 cards give 2.
        const int filled = n % 2 == 0 ? n + 2 : n + 1;
        if (searchLoading)
            cells = filled;
        else if (!fields.searchItems.isEmpty())
            cells = n;
        else if (productLoading)
            cells = filled;
        else
            cells = n;
    }
    // With a keyword the message also suggests checking it, since products may exist that do not
    // match.
    m_empty->messageLabel()->setText(texts.text(
        m_keyword.isEmpty() ? OrderText::createProduct : OrderText::checkOrCreateProduct));
    m_grid->setVisible(!empty);
    m_empty->setVisible(empty);
    // During the first load the shimmers already show progress, so the pull is off.
    m_pull->setEnabled(!(fields.items.isEmpty() && productLoading));

    // Compared before m_shown and m_cells are overwritten. A state that changes neither leaves the
    // grid and its scroll position alone.
    const bool same = shown == m_shown && cells == m_cells;
    m_shown = shown;
    m_cells = cells;
    m_cards = int(shown.size());
    if (same) {
        placeCartButton();
        return;
    }
    // A further page keeps the grid where it is; any other change starts it at the top.
    if (m_grid->setCells(shown, cells, m_deps.mayCreateOrder()))
        m_grid->setScrollOffset(0);
    placeCartButton();
    // New content may still end within the paging zone, and then the next page has to be asked for
    // without a scroll by the user.
    onScrolled();
}

void ProductList::onScrolled()
{
    if (!m_deps.products)
        return;
    const qint64 position = m_grid->scrollOffset();
    const qint64 max = m_grid->maxScrollOffset();
    // With the 2048 px from the class description and a scroll range of 3000, paging starts at
    // position 952. A range below the zone makes the limit negative, so position 0 already
    // qualifies. Repeats are not filtered here: further scroll steps in the zone add further
    // events.
    if (position >= max - qint64(C::nextPageZone) && !m_shown.isEmpty()) {
        // The keyword decides which list grows. The flag is false for a further page, while
        // search() and refresh() pass true.
        if (!m_keyword.isEmpty())
            m_deps.products->add(SearchProductsEvent{m_keyword, false});
        else
            m_deps.products->add(GetProductsEvent{});
    }
    if (m_options.isPicker)
        return;
    const ProductFields &fields = pagedFieldsOf<Product>(m_deps.products->state());
    // The end mark must belong to the list on show: the hits if there are any, else the catalogue.
    const bool reached =
        !fields.searchItems.isEmpty() ? fields.searchReachedMax : fields.hasReachedMax;
    // At the end of the loaded cards with more pages to come, the button stays. If position and
    // range are both 0, the list counts as being at its end.
    const bool hidden = position >= max && reached;
    if (hidden != m_cartHidden) {
        m_cartHidden = hidden;
        placeCartButton();
    }
}

// Takes the trimmed text as the new keyword. Text made only of spaces becomes empty, which paging,
// refreshing and the empty message treat as no search.
void ProductList::search(const QString &text)
{
    m_keyword = text.trimmed();
    if (m_deps.products)
        m_deps.products->add(SearchProductsEvent{m_keyword, true});
    // The keyword is not part of what this class reads from the bloc, so the empty view's message
    // is updated right away.
    render();
}

// Starts a search or a catalogue refresh, depending on the keyword. Only the catalogue refresh
// keeps the pull open until the bloc answers; the other paths close it at once.
void ProductList::refresh()
{
    if (!m_deps.products) {
        m_pull->finishRefresh();
        return;
    }
    const ProductState &state = m_deps.products->state();
    if (!m_keyword.isEmpty()) {
        // A search that is already loading is not started a second time.
        if (!std::holds_alternative<SearchProductLoading>(state))
            m_deps.products->add(SearchProductsEvent{m_keyword, true});
        m_pull->finishRefresh();
        return;
    }
    if (std::holds_alternative<ProductRefreshing>(state)) {
        m_pull->finishRefresh();
        return;
    }
    // Set before the event goes out, so the listener finds the flag even if the state changes
    // immediately.
    m_waitingRefresh = true;
    m_deps.products->add(RefreshProductsEvent{});
}

// render() makes the field visible before it gets the focus. Nothing in this class resets
// m_searching, so the field stays in use for the life of the list.
void ProductList::startSearching()
{
    m_searching = true;
    render();
    m_search->lineEdit()->setFocus();
}

void ProductList::showFilter()
{
    if (!m_deps.products)
        return;
    // The "All" entry comes first and is there even when no categories are known.
    QList<IdName> options{allCategories()};
    if (m_deps.items)
        options << orderItemsFieldsOf(m_deps.items->state()).categories;
    const ProductFields &fields = pagedFieldsOf<Product>(m_deps.products->state());
    auto chosen = std::make_shared<QList<IdName>>();
    // The sheet opens with the current choice marked; a missing category is turned into the "All"
    // entry, so the list is never empty.
    chosen->append(isAllCategory(fields.category) ? allCategories() : *fields.category);
    // The callback holds the bloc weakly and does not use this list, so an open sheet neither
    // keeps the bloc alive nor depends on the widget.
    std::weak_ptr<ProductBloc> products = m_deps.products;
    SearchSelector::openSheet(
        this, options,
        [products](const QList<IdName> &picked) {
            auto bloc = products.lock();
            if (bloc && !picked.isEmpty())
                bloc->add(ChooseProductCategoryEvent{picked.first()});
        },
        chosen, m_sx, m_sy);
}

// Does nothing without a receiver or without the right to create orders, so a card tap on a page
// that set no onPicked has no effect.
void ProductList::productTapped(const Product &product)
{
    if (!m_options.onPicked || !m_deps.mayCreateOrder())
        return;
    // The callback gets its own copy, so it does not reach into this widget when the sheet answers
    // later.
    auto onPicked = m_options.onPicked;
    MyDashboardBottomSheet::showProductPicker(
        this,
        [onPicked](const QVariant &line) {
            // An answer that is not a Cart is dropped.
            if (line.canConvert<Cart>())
                onPicked(line.value<Cart>());
        },
        QVariant::fromValue(product), m_sx, m_sy, !m_options.isPicker);
}

void ProductList::addToCart(const Product &product, const QRect &addButtonBox)
{
    if (!m_deps.mayCreateOrder())
        return;
    // The page may be gone by the time the picker answers; the QPointer is null then and the
    // animation is skipped.
    QPointer<ProductList> self(this);
    MyDashboardBottomSheet::showProductPicker(
        this,
        [self, addButtonBox](const QVariant &) {
            if (self)
                self->startAnim(addButtonBox);
        },
        QVariant::fromValue(product), m_sx, m_sy, true);
}

void ProductList::startAnim(const QRect &addButtonBox)
{
    // The marker belongs to the top-level window, so its flight is not clipped by the body or the
    // grid.
    QWidget *overlay = window();
    if (!overlay)
        return;
    // Only one marker exists at a time; a second addition replaces the one in flight.
    clearMarker();
    // Read once and handed on, so a cart change during the wait does not switch the target.
    const bool cartHadLines = cartLineCount() > 0;
    const int top = m_body->mapToGlobal(QPoint(0, 0)).y();
    // The start keeps the add button's box moved down by the body's top.
    const QPoint start = addButtonBox.topLeft() + QPoint(0, top);
    // The marker starts at nine tenths of its size, for example 36 px for a side of 40, and grows
    // or shrinks to the target size in flight.
    const double side = 0.9 * m_sy(C::markerSide);
    auto *marker = new FlyingMarker(overlay);
    marker->setColour(C::sage);
    const QPoint at =
        overlay->mapFromGlobal(QPoint(start.x(), start.y() + px(m_sy(C::markerDrop)) + px(side)));
    marker->setGeometry(QRect(at, QSize(px(side), px(side))));
    marker->show();
    marker->raise();
    m_marker = marker;
    QPointer<ProductList> self(this);
    QTimer::singleShot(C::markerFirstMs, this, [self, cartHadLines] {
        if (self && self->isVisible())
            self->moveMarker(cartHadLines);
    });
}

void ProductList::moveMarker(bool cartHadLines)
{
    if (!m_marker || !m_badge)
        return;
    // The cast relies on startAnim() being the one place that sets m_marker, with a FlyingMarker.
    auto *marker = static_cast<FlyingMarker *>(m_marker.data());
    QWidget *overlay = marker->parentWidget();
    // A cart that already had entries attracts the marker to its count bubble, otherwise to the
    // button itself; the button also stands in when there is no bubble.
    QWidget *target = cartHadLines && m_badge->bubble() ? m_badge->bubble() : m_cartButton;
    const int top = m_body->mapToGlobal(QPoint(0, 0)).y();
    const QPoint targetAt = target->mapToGlobal(QPoint(0, top));
    const QSize size =
        cartHadLines ? target->size() : QSize(px(m_sy(C::markerSide)), px(m_sy(C::markerSide)));
    QPoint global = targetAt;
    if (!m_cartHidden) {
        const int room = cartHadLines ? target->height() + px(m_sy(C::markerBadgeRoom))
                                      : px(m_sy(C::markerButtonRoom));
        global = QPoint(targetAt.x(), window()->height() - top - room - int(C::keyboardRoom));
        // The marker takes the colour of what it flies to. While the cart button is moved away it
        // keeps its first colour.
        marker->setColour(cartHadLines ? C::badge : C::accent);
    }
    // The animation is a child of the marker and ends with it. No start value is set, so it begins
    // at the marker's current geometry.
    auto *move = new QPropertyAnimation(marker, "geometry", marker);
    move->setDuration(C::markerMoveMs);
    move->setEndValue(QRect(overlay->mapFromGlobal(global), size));
    move->start(QAbstractAnimation::DeleteWhenStopped);
    QPointer<ProductList> self(this);
    QTimer::singleShot(C::markerMoveMs, this, [self] {
        if (self)
            self->clearMarker();
    });
}

// The widget is deleted later by the event loop, but the pointer is cleared now, so the marker
// counts as gone at once.
void ProductList::clearMarker()
{
    if (m_marker)
        m_marker->deleteLater();
    m_marker.clear();
}

void ProductList::goToCart()
{
    Navigator *navigator = Navigator::of(this);
    if (!navigator)
        return;
    // Built only after a navigator is found, since without one nothing would take over the new
    // page.
    auto *cart = new MyCartList(m_deps, {}, m_sx, m_sy);
    auto pushing = navigator->push(new PageTransition(cart, PageTransitionType::slideToLeft));
    QCoro::connect(std::move(pushing), this, [](const QVariant &) {});
}

void ProductList::placeCartButton()
{
    if (!m_badge)
        return;
    const int lines = cartLineCount();
    // The count is set before the size is read, so the size belongs to the new count.
    m_badge->setCount(lines);
    const QSize size = m_badge->sizeHint().isValid() ? m_badge->sizeHint() : m_cartButton->size();
    // The badge is never smaller than the button in either direction: a hint of 50 by 60 with a
    // button of 56 by 56 gives 56 by 60.
    m_badge->resize(size.expandedTo(m_cartButton->size()));
    const int margin = px(m_sy(C::cartMargin));
    const int bottom = px(m_sy(C::cartBottom)) + int(C::keyboardRoom);
    int y = m_body->height() - m_badge->height() - bottom;
    // A larger y moves the badge down. keyboardRoom was subtracted through bottom and is added
    // back here, so in the hidden place it cancels out.
    if (m_cartHidden)
        y += px(m_sy(C::cartHideShift)) + int(C::keyboardRoom);
    m_badge->move(m_body->width() - m_badge->width() - margin, y);
    m_badge->raise();
}

bool ProductList::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_body && event->type() == QEvent::Resize)
        placeCartButton();
    // The event is only observed; the base class result lets the body handle its own resize.
    return QWidget::eventFilter(watched, event);
}

} // namespace zara::orders
