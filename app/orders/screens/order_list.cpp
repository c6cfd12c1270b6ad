/*
 * Shows the orders as one lazily built column and turns scrolling, pulling and searching into
 * events for the shared order state machine. The answers come back through the listener set in the
 * constructor, which calls render; render alone decides between list, shimmer row and empty view,
 * and stores the result in m_shown and m_rows. Rows are built later from that stored copy, so it
 * has to be current before the list is told about a change. m_keyword decides whether paging and
 * refreshing continue the search or the plain list.
 */
#include "orders/screens/order_list.h"

#include "orders/localization/order_texts.h"
#include "orders/order/order_bloc.h"
#include "orders/screens/order_info_card.h"
#include "orders/screens/order_widgets.h"
#include "orders/screens/orders_style.h"
#include "shared_screens/appbar_custom1.h"
#include "shared_screens/my_dashboard_bottom_sheet.h"
#include "ui/assets/kit_assets.h"
#include "ui/buttons/box_button.h"
#include "ui/buttons/same_color_icon_button.h"
#include "ui/lists/lazy_list_view.h"
#include "ui/motion/pull_to_refresh.h"
#include "ui/navigation/navigator.h"
#include "ui/scaffold/error_view.h"
#include "ui/text_fields/search_text_field.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace zara::orders {

namespace {

using C = OrderCardsStyle;

} // namespace

// Builds every widget first and only then connects the scroll signal, listens for states and sends
// the first refresh, because the handlers use m_list, m_search, m_empty and m_pull without null
// checks. The closing render gives the page a defined look even without a state machine.
OrderList::OrderList(OrderScreensDeps deps, RelativeUnit sx, RelativeUnit sy, QWidget *parent)
    : QWidget(parent)
    , m_deps(std::move(deps))
    , m_sx(std::move(sx))
    , m_sy(std::move(sy))
{
    using namespace order_list;
    setObjectName(QStringLiteral("OrderList"));
    setOrderPageColour(this, C::pageBackground);
    const OrderTexts &texts = OrderTexts::of(m_deps.vietnamese);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    QHBoxLayout *barRow = addOrderTitleBar(column, texts.text(OrderText::order), m_sx);
    SameColorIconButton::Options find;
    find.icon = QString::fromLatin1(KitIcons::search);
    find.color = QColor::fromRgba(C::accent);
    find.onTap = [this] { startSearching(); };
    m_searchIcon = new SameColorIconButton(m_sy, find);
    m_searchIcon->setObjectName(QStringLiteral("searchIcon"));
    barRow->addWidget(m_searchIcon);

    auto *searchRow = new QVBoxLayout;
    const int side = px(m_sy(C::gridSpacing));
    searchRow->setContentsMargins(side, side, side, 0);
    SearchTextField::Options field;
    field.hint = texts.text(OrderText::searchKeywords);
    field.onSubmitted = [this](const QString &text) { search(text); };
    m_search = new SearchTextField(m_sy, m_sx, field);
    m_search->setObjectName(QStringLiteral("orderSearch"));
    searchRow->addWidget(m_search);
    column->addLayout(searchRow);

    m_body = new QWidget;
    m_body->installEventFilter(this);
    auto *bodyColumn = new QVBoxLayout(m_body);
    bodyColumn->setContentsMargins(0, 0, 0, 0);
    m_list = new LazyListView;
    m_list->setObjectName(QStringLiteral("orderCards"));
    // The top margin is 0 because buildRow puts the gap above each card, the first one included.
    m_list->setListMargins(QMargins(side, 0, side, side));
    m_list->setSpacing(0);
    // The second callback gives the list a height estimate for a row; the first makes the real
    // widget on demand.
    m_list->setRowBuilder([this](int index) { return buildRow(index); },
                          [this](int) { return px(m_sy(C::cardEstimate)); });
    bodyColumn->addWidget(m_list, 1);
    m_pull = new PullToRefresh(
        m_list, [this] { refresh(); }, m_body);
    // The pull indicator now stays until finishRefresh is called, so every path through refresh
    // has to end in that call, either at once or later from the state listener.
    m_pull->setWaitsForFinish(true);
    BoxButton::Options reload;
    reload.label = texts.text(OrderText::reload);
    reload.width = C::addButtonWidth;
    ErrorView::Options empty;
    empty.message = texts.text(OrderText::createOrder);
    empty.button = new BoxButton([this] { refresh(); }, m_sx, m_sy, reload);
    m_empty = new ErrorView(empty, m_sy, m_sx);
    m_empty->setObjectName(QStringLiteral("orderEmpty"));
    bodyColumn->addWidget(m_empty, 1);
    column->addWidget(m_body, 1);

    // The right is asked for once, here. Without it m_create stays null and placeCreateButton does
    // nothing.
    if (m_deps.mayCreateOrder()) {
        SameColorIconButton::Options add;
        add.icon = QStringLiteral("assets/icons/icon_add");
        add.color = QColor::fromRgba(C::accent);
        add.onTap = [this] { MyDashboardBottomSheet::showOrderCreating(this); };
        // The button is a child of m_body but in no layout, so it floats over the cards and
        // placeCreateButton has to position it by hand.
        auto *button = new SameColorIconButton(m_sy, add, m_body);
        button->setObjectName(QStringLiteral("createOrder"));
        button->show();
        m_create = button;
    }

    connect(m_list, &LazyListView::visibleRowsChanged, this, [this] { onScrolled(); });
    if (m_deps.orders) {
        m_deps.orders->listen(this, [this](const OrderState &state) {
            const OrderFields &fields = pagedFieldsOf<Order>(state);
            // A pull without a keyword ends at the first state that is not OrderRefreshing,
            // whether that state brings orders or not. Clearing the flag first makes later states
            // leave the indicator alone.
            if (m_waitingRefresh && !std::holds_alternative<OrderRefreshing>(state)) {
                m_waitingRefresh = false;
                m_pull->finishRefresh();
            }
            // A search without hits rewinds the list before render swaps it for the empty view, so
            // the old scroll position is not kept for the orders shown afterwards.
            if (std::holds_alternative<SearchOrderLoaded>(state) && fields.searchItems.isEmpty() &&
                !fields.items.isEmpty())
                m_list->setScrollOffset(0);
            render();
        });
        m_deps.orders->add(RefreshOrdersEvent{});
    }
    render();
}

OrderList::~OrderList()
{
    using namespace order_list;
    // Leaving drops the search: the list comes back unsearched.
    if (m_deps.orders)
        m_deps.orders->add(SearchOrdersEvent{QString(), false});
}

// Maps the current state to cards, row count and visible view, then applies the smallest list
// change that gets there. It runs on every state and from startSearching, so repeated calls with
// the same state must stay cheap.
void OrderList::render()
{
    using namespace order_list;
    const OrderTexts &texts = OrderTexts::of(m_deps.vietnamese);
    // A local copy: fields refers into it and is read until the end of the method.
    OrderState state = m_deps.orders ? m_deps.orders->state() : OrderState{};
    const OrderFields &fields = pagedFieldsOf<Order>(state);
    const bool searchLoaded = std::holds_alternative<SearchOrderLoaded>(state);
    const bool searchLoading = std::holds_alternative<SearchOrderLoading>(state);
    const bool loading = std::holds_alternative<OrderLoading>(state);

    // Field and icon exclude each other, and both stay hidden while no orders are loaded, as there
    // is nothing to search yet.
    m_search->setVisible(m_searching && !fields.items.isEmpty());
    m_searchIcon->setVisible(!m_searching && !fields.items.isEmpty());
    QList<Order> shown;
    int rows = 0;
    bool empty = false;
    // The order of the cases matters. A finished search without hits is empty even when orders are
    // loaded; a first load shows one shimmer row; no orders and no load is empty. Otherwise a
    // running search shows its hits so far plus a shimmer row, so 0 hits give 1 row and 20 hits
    // give 21.
    if (searchLoaded && fields.searchItems.isEmpty()) {
        empty = true;
    } else if (fields.items.isEmpty() && loading) {
        rows = 1;
    } else if (fields.items.isEmpty()) {
        empty = true;
    } else {
        const bool searchShown = !fields.searchItems.isEmpty() || searchLoading;
        shown = searchShown ? fields.searchItems : fields.items;
        const int n = int(shown.size());
        if (searchLoading)
            rows = n + 1;
        else if (!fields.searchItems.isEmpty())
            rows = n;
        else if (loading)
            rows = n + 1;
        else
            rows = n;
    }
    m_empty->messageLabel()->setText(
        texts.text(m_keyword.isEmpty() ? OrderText::createOrder : OrderText::checkOrCreateOrder));
    m_list->setVisible(!empty);
    m_empty->setVisible(empty);
    m_pull->setEnabled(!(fields.items.isEmpty() && loading));
    // Visibility and texts are already updated above; only the rows can be skipped when neither
    // cards nor row count changed.
    if (shown == m_shown && rows == m_rows)
        return;
    // True when the old cards are an unchanged prefix of the new ones and the list still holds the
    // rows last set. With 20 cards and a shimmer (21 rows), a page of 20 more gives 40 rows: row
    // 20 is refreshed from shimmer to card and 19 rows are inserted at 21. If no card arrives, the
    // count just drops from 21 to 20.
    const bool grows = shown.size() >= m_shown.size() && shown.mid(0, m_shown.size()) == m_shown &&
                       !m_shown.isEmpty() && m_list->count() == m_rows;
    const int oldRows = m_rows;
    const int oldCards = int(m_shown.size());
    // Stored before the list is changed, since buildRow reads m_shown when the list asks for a
    // row.
    m_shown = shown;
    m_rows = rows;
    if (grows) {
        // A further page: the shimmer row (if any) becomes a card, the new rows follow.
        for (int i = oldCards; i < oldRows && i < rows; ++i)
            m_list->refreshRow(i);
        if (rows > oldRows)
            m_list->insertRows(oldRows, rows - oldRows);
        else if (rows < oldRows)
            m_list->setCount(rows);
    } else {
        m_list->setCount(rows);
    }
    placeCreateButton();
}

// An index past the last card is the shimmer row that render counted in.
QWidget *OrderList::buildRow(int index)
{
    auto *row = new QWidget;
    auto *layout = new QVBoxLayout(row);
    layout->setContentsMargins(0, px(m_sy(C::gridSpacing)), 0, 0);
    if (index < m_shown.size())
        layout->addWidget(
            new OrderInfoCard(m_shown[index], m_deps.shell, m_deps.vietnamese, {}, m_sx, m_sy));
    else
        layout->addWidget(new OrderShimmer(m_sy));
    return row;
}

void OrderList::onScrolled()
{
    using namespace order_list;
    if (!m_deps.orders)
        return;
    const qint64 position = m_list->scrollOffset();
    const qint64 max = m_list->maxScrollOffset();
    // Near the end means within nextPageZone of it: with a zone of 2048 and a maximum offset of
    // 5000, from 2952 on. A list shorter than the zone qualifies at offset 0.
    if (position >= max - qint64(C::nextPageZone) && !m_shown.isEmpty()) {
        if (!m_keyword.isEmpty())
            m_deps.orders->add(SearchOrdersEvent{m_keyword, false});
        else
            m_deps.orders->add(GetOrdersEvent{});
    }
    const OrderFields &fields = pagedFieldsOf<Order>(m_deps.orders->state());
    const bool reached =
        !fields.searchItems.isEmpty() ? fields.searchReachedMax : fields.hasReachedMax;
    // The button moves away only at the very end of the last page, where it would cover the last
    // card; before that, more cards may still follow.
    const bool hidden = position >= max && reached;
    if (hidden != m_buttonHidden) {
        m_buttonHidden = hidden;
        placeCreateButton();
    }
}

// Text of blanks only counts as no keyword, which puts paging and refreshing back on the plain
// list.
void OrderList::search(const QString &text)
{
    using namespace order_list;
    m_keyword = text.trimmed();
    if (m_deps.orders)
        m_deps.orders->add(SearchOrdersEvent{m_keyword, true});
}

void OrderList::refresh()
{
    using namespace order_list;
    if (!m_deps.orders) {
        m_pull->finishRefresh();
        return;
    }
    const OrderState &state = m_deps.orders->state();
    // With a keyword the search is repeated unless one is running, and the indicator ends at once
    // because the shimmer row shows the progress instead.
    if (!m_keyword.isEmpty()) {
        if (!std::holds_alternative<SearchOrderLoading>(state))
            m_deps.orders->add(SearchOrdersEvent{m_keyword, true});
        m_pull->finishRefresh();
        return;
    }
    if (std::holds_alternative<OrderRefreshing>(state)) {
        m_pull->finishRefresh();
        return;
    }
    // Set before the event goes out, so that a state arriving during add already finds it.
    m_waitingRefresh = true;
    m_deps.orders->add(RefreshOrdersEvent{});
}

// The field is made visible by render before it takes the focus. Nothing in the class resets
// m_searching, so the field replaces the icon for as long as this page lives.
void OrderList::startSearching()
{
    m_searching = true;
    render();
    m_search->lineEdit()->setFocus();
}

void OrderList::placeCreateButton()
{
    if (!m_create)
        return;
    const QSize size = m_create->sizeHint();
    m_create->resize(size);
    const int margin = px(m_sy(C::cartMargin));
    // Measured up from the bottom edge of m_body. When hidden, keyboardRoom is added back and
    // cancels out, leaving the button cartHideShift lower than its cartBottom distance.
    int y = m_body->height() - size.height() - px(m_sy(C::cartBottom)) - int(C::keyboardRoom);
    if (m_buttonHidden)
        y += px(m_sy(C::cartHideShift)) + int(C::keyboardRoom);
    m_create->move(m_body->width() - size.width() - margin, y);
    m_create->raise();
}

// The button is in no layout, so a resize of m_body has to move it. The event is passed on, not
// consumed.
bool OrderList::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_body && event->type() == QEvent::Resize)
        placeCreateButton();
    return QWidget::eventFilter(watched, event);
}

} // namespace zara::orders
