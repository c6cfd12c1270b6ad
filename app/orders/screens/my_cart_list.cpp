/*
 * Keeps an editable copy of the user's cart lines on screen and sends the whole list back to the
 * carts bloc after an edit or a swipe. Bloc states come in through readLines, which refreshes the
 * cards in place or rebuilds them; card callbacks go out through pickLine, checkedItemChange,
 * change and dismiss. The selection lives in m_checked and m_checkedIds, two lists kept in the
 * same order, which feed the totals, the button and submit. m_lines has to be updated before
 * updateCarts, so that the state coming back matches what is shown and causes no rebuild.
 */
#include "orders/screens/my_cart_list.h"

#include "orders/cart/my_carts_bloc.h"
#include "orders/localization/order_texts.h"
#include "orders/screens/cart_swipe_row.h"
#include "orders/screens/cart_totals.h"
#include "orders/screens/my_cart_info_card.h"
#include "orders/screens/order_widgets.h"
#include "orders/screens/orders_style.h"
#include "shared_screens/appbar_custom1.h"
#include "shared_screens/feature_screens.h"
#include "ui/assets/kit_assets.h"
#include "ui/buttons/box_button.h"
#include "ui/buttons/same_color_icon_button.h"
#include "ui/navigation/navigator.h"
#include "ui/navigation/page_transition.h"
#include "ui/scaffold/error_view.h"
#include "ui/scaffold/scroll_controller.h"
#include "ui/swipe/swipable.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace zara::orders {

namespace {

using C = OrderCardsStyle;

constexpr const char *kSelectAllIcon = "assets/icons/double_check.png";

} // namespace

MyCartList::MyCartList(OrderScreensDeps deps, Options options, RelativeUnit sx, RelativeUnit sy,
                       QWidget *parent)
    : QWidget(parent)
    , m_deps(std::move(deps))
    , m_options(std::move(options))
    , m_sx(std::move(sx))
    , m_sy(std::move(sy))
{
    setObjectName(QStringLiteral("MyCartList"));
    setOrderPageColour(this, m_options.sheetMode ? AppColors::white : C::pageBackground);
    const OrderTexts &texts = OrderTexts::of(m_deps.vietnamese);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (!m_options.sheetMode) {
        QHBoxLayout *barRow = addOrderTitleBar(column, texts.text(OrderText::cart), m_sx);
        SameColorIconButton::Options all;
        all.image = QString::fromLatin1(kSelectAllIcon);
        all.color = QColor::fromRgba(C::accent);
        all.onTap = [this] { checkAll(); };
        m_selectAllButton = new SameColorIconButton(m_sy, all);
        m_selectAllButton->setObjectName(QStringLiteral("selectAll"));
        barRow->addWidget(m_selectAllButton);
        // The clear button starts as a copy of the select-all options, so it shares the same
        // checkAll tap; only the picture differs. refreshFooter shows one of the two at a time.
        SameColorIconButton::Options clear = all;
        clear.image.clear();
        clear.icon = QString::fromLatin1(KitIcons::close);
        m_clearAllButton = new SameColorIconButton(m_sy, clear);
        m_clearAllButton->setObjectName(QStringLiteral("clearAll"));
        m_clearAllButton->hide();
        barRow->addWidget(m_clearAllButton);
    }
    m_area = new QScrollArea;
    m_area->setObjectName(QStringLiteral("cartLines"));
    m_area->setWidgetResizable(true);
    m_area->setFrameShape(QFrame::NoFrame);
    m_area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_area->viewport()->setAutoFillBackground(false);
    m_rows = new QWidget;
    m_rows->setAutoFillBackground(false);
    m_rowsLayout = new QVBoxLayout(m_rows);
    const int gap = px(m_sy(C::gridSpacing));
    m_rowsLayout->setContentsMargins(0, gap, 0, gap);
    m_rowsLayout->setSpacing(gap);
    // This stretch stays the last item of the layout for good. It pushes a short list to the top,
    // and renderLines counts on it when it empties the layout and inserts rows.
    m_rowsLayout->addStretch(1);
    m_area->setWidget(m_rows);
    if (m_options.scrollController)
        m_options.scrollController->attach(m_area);
    column->addWidget(m_area, 1);

    ErrorView::Options empty;
    empty.message = texts.text(OrderText::noData);
    m_empty = new ErrorView(empty, m_sy, m_sx);
    m_empty->setObjectName(QStringLiteral("cartEmpty"));
    column->addWidget(m_empty, 1);

    auto *footer = new QWidget;
    footer->setObjectName(QStringLiteral("cartFooter"));
    auto *footerColumn = new QVBoxLayout(footer);
    footerColumn->setContentsMargins(px(m_sx(C::cardPadding)), px(m_sy(C::sectionGap)),
                                     px(m_sx(C::cardPadding)), px(m_sy(C::bottomGap)));
    auto *totalRow = new QHBoxLayout;
    totalRow->addWidget(orderLabel(texts.text(OrderText::total) + QStringLiteral(": "),
                                   m_sy(C::textFont), AppColors::black, true));
    m_totals = orderLabel(QStringLiteral("0"), m_sy(C::textFont), C::total, true);
    m_totals->setObjectName(QStringLiteral("cartTotals"));
    m_totals->setWordWrap(true);
    totalRow->addWidget(m_totals, 1);
    footerColumn->addLayout(totalRow);
    BoxButton::Options button;
    button.label = texts.text(m_options.sheetMode ? OrderText::add : OrderText::orderCreating);
    button.width = C::addButtonWidth;
    // Nothing is ticked at the start; refreshFooter enables the button as soon as m_checked has a
    // line.
    button.enabled = false;
    m_button = new BoxButton([this] { submit(); }, m_sx, m_sy, button);
    m_button->setObjectName(QStringLiteral("cartButton"));
    footerColumn->addWidget(m_button, 0, Qt::AlignHCenter);
    column->addWidget(footer);

    // m_lines is still empty here, so this first pass shows the empty view and sets the footer.
    renderLines();
    // The lines are read after the first frame, and again whenever the carts change elsewhere
    // (an order took some of them), so that this list never writes back lines that left.
    QPointer<MyCartList> self(this);
    QTimer::singleShot(0, this, [self] {
        if (self)
            self->readLines();
    });
    if (m_deps.carts) {
        m_deps.carts->listen(this, [this](const MyCartsState &) { readLines(); });
    }
}

// Reads the cards back from the layout, so their order is the shown order. The stretch has no
// widget, so the cast gives null for it and it is skipped.
QList<MyCartInfoCard *> MyCartList::cards() const
{
    QList<MyCartInfoCard *> found;
    for (int i = 0; i < m_rowsLayout->count(); ++i) {
        if (auto *row = dynamic_cast<CartSwipeRow *>(m_rowsLayout->itemAt(i)->widget()))
            found << row->card();
    }
    return found;
}

// Gives -1 when there is no bloc or no list for the current cart key, which sets that case apart
// from a stored list of length 0.
int MyCartList::storedCount() const
{
    if (!m_deps.carts)
        return -1;
    const QList<Cart> *stored = linesOf(cartsOf(m_deps.carts->state()), m_deps.cartKeyNow());
    return stored ? int(stored->size()) : -1;
}

// Compares counts, not ids: 3 stored lines and 3 ticked ones give true. A storedCount of -1 can't
// equal a list size, so an absent cart does not count as fully ticked.
bool MyCartList::allChecked() const
{
    return storedCount() == m_checked.size();
}

// Brings the cards in line with the bloc. Equal lists end it early, which also absorbs the state
// that follows this list's own updateCarts.
void MyCartList::readLines()
{
    if (!m_deps.carts)
        return;
    const QList<Cart> *stored = linesOf(cartsOf(m_deps.carts->state()), m_deps.cartKeyNow());
    const QList<Cart> fresh = stored ? *stored : QList<Cart>();
    if (fresh == m_lines)
        return;
    QList<int> freshIds;
    for (const Cart &line : fresh)
        freshIds << line.idProduct;
    QList<int> oldIds;
    for (const Cart &line : m_lines)
        oldIds << line.idProduct;
    m_lines = fresh;
    // Ticked lines whose product left the cart leave the selection.
    for (int i = int(m_checked.size()) - 1; i >= 0; --i) {
        if (!freshIds.contains(m_checked[i].idProduct)) {
            // Both lists lose the entry together. The loop runs from the end, so a removal does
            // not shift the entries still to be visited.
            m_checkedIds.removeOne(m_checked[i].idProduct);
            m_checked.removeAt(i);
        }
    }
    // The same products in the same order mean that only line contents changed. The cards are then
    // kept and updated, because a rebuild would throw away the field being typed in. A product
    // added, removed or moved takes the rebuild below.
    if (freshIds == oldIds) {
        const QList<MyCartInfoCard *> shown = cards();
        for (int i = 0; i < shown.size() && i < m_lines.size(); ++i)
            shown[i]->setCart(m_lines[i]);
        refreshFooter();
        return;
    }
    renderLines();
}

// Decides the tick a card is asked to show, by precedence: a select-all request, then the
// preselected ids, then the user's own ticks. The first test asks whether m_selectAll holds a
// value, so a stored false also decides and unticks the line.
std::optional<bool> MyCartList::checkValueOf(const Cart &line) const
{
    if (m_selectAll)
        return m_selectAll;
    if (m_options.preselected)
        return m_options.preselected->contains(line.idProduct);
    return m_checkedIds.contains(line.idProduct);
}

void MyCartList::renderLines()
{
    // Stops at one item, which is the stretch at the end.
    while (m_rowsLayout->count() > 1) {
        QLayoutItem *item = m_rowsLayout->takeAt(0);
        if (QWidget *widget = item->widget())
            widget->deleteLater();
        delete item;
    }
    for (int i = 0; i < m_lines.size(); ++i) {
        const Cart &line = m_lines[i];
        MyCartInfoCard::Callbacks callbacks;
        callbacks.onPick = [this](const Cart &picked, bool checked) { pickLine(picked, checked); };
        callbacks.onChange = [this](const Cart &changed) { checkedItemChange(changed); };
        // The callbacks outlive this loop, so they capture the product id by value and not the
        // reference to the line.
        const int productId = line.idProduct;
        callbacks.onUpdate = [this, productId](const Cart &edited) { change(productId, edited); };
        auto *card =
            new MyCartInfoCard(line, checkValueOf(line), callbacks, m_deps.vietnamese, m_sx, m_sy);
        card->setObjectName(QStringLiteral("cartLine%1").arg(productId));
        auto *row = new CartSwipeRow(
            card,
            [this, productId] {
                // The position is looked up at swipe time, since lines may have moved after the
                // card was built. The removal waits for the event loop, so the rows are not
                // rebuilt from inside the swiped row's own callback.
                for (int at = 0; at < m_lines.size(); ++at) {
                    if (m_lines[at].idProduct == productId) {
                        QTimer::singleShot(0, this, [this, at] { dismiss(at); });
                        return;
                    }
                }
            },
            [card] { card->pick(); });
        // With the stretch at the end, count() - 1 puts the row just before it and keeps the rows
        // in the order of m_lines.
        m_rowsLayout->insertWidget(m_rowsLayout->count() - 1, row);
    }
    m_area->setVisible(!m_lines.isEmpty());
    m_empty->setVisible(m_lines.isEmpty());
    refreshFooter();
}

// Passes the current tick decision to the existing cards without rebuilding them, so texts being
// edited stay.
void MyCartList::applyChecks()
{
    const QList<MyCartInfoCard *> shown = cards();
    for (MyCartInfoCard *card : shown)
        card->setPicked(checkValueOf(card->cart()));
    refreshFooter();
}

// Drops a product from both selection lists; a product that isn't ticked leaves them as they are.
void MyCartList::removeChecked(const Cart &line)
{
    for (int i = int(m_checked.size()) - 1; i >= 0; --i) {
        if (m_checked[i].idProduct == line.idProduct)
            m_checked.removeAt(i);
    }
    m_checkedIds.removeOne(line.idProduct);
}

// Removes the product before adding it again, so it can't be listed twice and a fresh tick puts it
// last. With 4 and 7 ticked, ticking 4 again gives 7, 4.
void MyCartList::pickLine(const Cart &line, bool checked)
{
    removeChecked(line);
    if (checked) {
        m_checked.append(line);
        m_checkedIds.append(line.idProduct);
        // Currencies are noted in the order they are first ticked, which is the order handed to
        // the totals.
        if (!m_currencyOrder.contains(line.currency))
            m_currencyOrder << line.currency;
    }
    // Ticking the last open line by hand counts as select-all. Unticking one of three ticked lines
    // leaves 2 against 3 stored, so the request is reset and the cards follow the ids again;
    // otherwise the request would tick that line once more.
    if (allChecked())
        m_selectAll = true;
    else if (!checked && m_selectAll == true)
        m_selectAll.reset();
    applyChecks();
}

// Replaces the ticked copy of an edited line, so that the totals and the order use the new
// quantity and note. The line moves to the end of the ticked order.
void MyCartList::checkedItemChange(const Cart &line)
{
    removeChecked(line);
    m_checked.append(line);
    m_checkedIds.append(line.idProduct);
    if (!m_currencyOrder.contains(line.currency))
        m_currencyOrder << line.currency;
    refreshFooter();
}

// Stores an edit under the product id the card was built with and writes the list out. The ticked
// copy is not touched here; checkedItemChange looks after that one.
void MyCartList::change(int productId, const Cart &line)
{
    for (Cart &stored : m_lines) {
        if (stored.idProduct == productId) {
            stored = line;
            break;
        }
    }
    updateCarts();
}

void MyCartList::dismiss(int index)
{
    // The call from a swipe arrives one event loop turn late, when the list may already be
    // shorter, so an index out of range is ignored.
    if (index < 0 || index >= m_lines.size())
        return;
    const Cart line = m_lines.takeAt(index);
    removeChecked(line);
    renderLines();
    updateCarts();
}

// The event carries the full list, so a line missing from m_lines is missing from the update too.
void MyCartList::updateCarts()
{
    if (m_deps.carts)
        m_deps.carts->add(UpdateCartsEvent{m_deps.currentUserId(), m_lines});
}

// Ticks everything unless everything is ticked already, in which case it clears. The selection
// lists are not changed here; cards reach them through onPick and pickLine.
void MyCartList::checkAll()
{
    m_selectAll = !allChecked();
    applyChecks();
}

QString MyCartList::totalsText() const
{
    return CartTotals::text(CartTotals::of(m_checked, m_currencyOrder));
}

void MyCartList::refreshFooter()
{
    m_totals->setText(totalsText());
    m_button->setButtonEnabled(!m_checked.isEmpty());
    // The two buttons are created together and only on the page, so testing one covers both; in
    // the sheet they are null.
    if (m_selectAllButton) {
        // A close icon while every stored line is ticked, the double check otherwise.
        const bool clears = allChecked();
        m_selectAllButton->setVisible(!clears);
        m_clearAllButton->setVisible(clears);
    }
}

// Does nothing without ticked lines. The sheet hands lines and ids to its holder; the page pushes
// the order form, or does nothing when no navigator is found.
void MyCartList::submit()
{
    if (m_checked.isEmpty())
        return;
    if (m_options.sheetMode) {
        if (m_options.onPicked)
            m_options.onPicked(m_checked, m_checkedIds);
        return;
    }
    Navigator *navigator = Navigator::of(this);
    if (!navigator)
        return;
    FeatureScreenArgs args;
    QVariantList lines;
    // The form is created by name with loosely typed arguments, so the lines travel as a list of
    // variants under the key "lines".
    for (const Cart &line : m_checked)
        lines << QVariant::fromValue(line);
    args.values.insert(QStringLiteral("lines"), lines);
    QWidget *form = FeatureScreens::create(QStringLiteral("OrderCreating"), args);
    auto pushing = navigator->push(new PageTransition(form, PageTransitionType::slideToLeft));
    QCoro::connect(std::move(pushing), this, [](const QVariant &) {});
}

} // namespace zara::orders
