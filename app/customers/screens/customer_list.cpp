/*
 * Shows the customers held by the bloc as a list of cards, either for browsing or for picking one.
 * The first show event sets up the scaffold, whose builder calls buildBody for the search field,
 * the rows and the add button. Scrolling, searching and refreshing just add events to the bloc;
 * the listener receives the resulting state and render turns it into cards, a loading card or an
 * empty message. Cards are made on demand by makeCard, which reads the bloc's current state again,
 * so the row count and m_showsSearch have to agree with that state.
 */
#include "customers/screens/customer_list.h"

#include "customers/customer_bloc.h"
#include "customers/screens/customer_call.h"
#include "customers/screens/customer_detail.h"
#include "customers/screens/customer_info_card.h"
#include "customers/screens/customer_page.h"
#include "customers/screens/customer_screen_texts.h"
#include "customers/screens/customer_shimmer.h"
#include "customers/screens/customers_style.h"
#include "shared_screens/my_dashboard_bottom_sheet.h"
#include "ui/buttons/box_button.h"
#include "ui/buttons/my_icon_button.h"
#include "ui/call_buttons/utils_button.h"
#include "ui/lists/lazy_list_view.h"
#include "ui/motion/pull_to_refresh.h"
#include "ui/navigation/navigator.h"
#include "ui/navigation/page_transition.h"
#include "ui/scaffold/error_view.h"
#include "ui/scaffold/my_scaffold.h"
#include "ui/scaffold/scroll_controller.h"
#include "ui/sizing/keyboard_inset.h"
#include "ui/text_fields/search_text_field.h"
#include "ui/theme/app_colors.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

namespace zara::customers {

namespace {

template <typename... Cases> bool stateIs(const CustomerState &state)
{
    return (std::holds_alternative<Cases>(state) || ...);
}

// The grey panel under the cards, its top corners rounded. Painted rather than styled: a style
// sheet here would restyle every card made under it.
class CustomerRowsPanel final : public QWidget
{
public:
    explicit CustomerRowsPanel(double radius)
        : m_radius(radius)
    {
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF box(rect());
        // The radius is capped so that both corners fit: a panel 100 wide with a radius of 60 gets
        // 50, and a very low panel is limited by its height.
        const double r = std::min({m_radius, box.width() / 2, box.height()});
        QPainterPath shape;
        shape.moveTo(box.left(), box.bottom() + 1);
        shape.lineTo(box.left(), box.top() + r);
        // Qt counts angles anticlockwise from three o'clock, so starting at 180 and sweeping -90
        // runs from the left edge up to the top. The second arc goes on from 90 down to the right
        // edge.
        shape.arcTo(QRectF(box.left(), box.top(), 2 * r, 2 * r), 180, -90);
        shape.lineTo(box.right() + 1 - r, box.top());
        shape.arcTo(QRectF(box.right() + 1 - 2 * r, box.top(), 2 * r, 2 * r), 90, -90);
        shape.lineTo(box.right() + 1, box.bottom() + 1);
        shape.closeSubpath();
        painter.fillPath(shape, AppColors::of(customers_style::listPanel));
    }

private:
    double m_radius;
};

} // namespace

CustomerList::CustomerList(CustomerScreensDeps deps, Options options, QWidget *parent)
    : QWidget(parent)
    , m_deps(std::move(deps))
    , m_options(std::move(options))
{
    setObjectName(QStringLiteral("CustomerList"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

// Sends a last search with an empty keyword, so that a bloc living longer than this list is not
// left on the keyword typed here.
CustomerList::~CustomerList()
{
    if (m_deps.customers)
        m_deps.customers->add(SearchCustomersEvent{QString(), false});
}

// Returns the cards that are built at this moment, not one per customer. The cast holds because
// makeCard is the one row builder the list is given.
QList<CustomerInfoCard *> CustomerList::cards() const
{
    QList<CustomerInfoCard *> cards;
    if (!m_area)
        return cards;
    for (int index : m_area->builtRows())
        cards << static_cast<CustomerInfoCard *>(m_area->rowWidget(index));
    return cards;
}

int CustomerList::shimmerCount() const
{
    int count = 0;
    if (m_rows) {
        // Removed loading cards are hidden at once but deleted later, so they can still be found
        // among the children and must not be counted. isHidden, unlike isVisible, still counts a
        // card while the whole list is off screen.
        for (QWidget *row : m_rows->findChildren<QWidget *>(QStringLiteral("CustomerShimmer"),
                                                            Qt::FindDirectChildrenOnly))
            count += row->isHidden() ? 0 : 1;
    }
    return count;
}

// Built once the list stands in the screen tree, so that it reads the tree's text table.
void CustomerList::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_built)
        return;
    // Set before the building starts, so that a further show event cannot build a second scaffold.
    m_built = true;
    const CustomerTexts &texts = customerTexts(this);
    MyScaffold::Options frame;
    frame.builder = [this](QWidget *context, double, double, const RelativeUnit &sy,
                           const RelativeUnit &sx) { return buildBody(context, sy, sx); };
    frame.backgroundColor = AppColors::of(AppColors::transparent);
    // A picker gets the bare content, without title or search icon; render shows its search field
    // straight away instead.
    if (m_options.isPicker) {
        frame.contentOnly = true;
    } else {
        frame.title = texts.text(CustomerText::customer);
        frame.onTapAppBar = [this](QWidget *) { scrollToTop(); };
        frame.actionsBuilder = [this](QWidget *, double, double, const RelativeUnit &sy,
                                      const RelativeUnit &) { return buildActions(sy); };
    }
    auto *scaffold = new MyScaffold(std::move(frame));
    if (m_options.isPicker) {
        layout()->addWidget(scaffold);
    } else {
        auto *page = new CustomerPage;
        page->setFrame(scaffold);
        layout()->addWidget(page);
    }
    if (m_deps.customers) {
        m_deps.customers->listen(this, [this](const CustomerState &state) {
            // Before the body exists there is nothing to draw on. The state is not lost, since
            // buildBody ends by rendering the current one.
            if (!m_body)
                return;
            const CustomerFields &fields = customerFieldsOf(state);
            // When a search finds nothing although there are customers, the list goes back to the
            // top before the empty message replaces the cards.
            if (std::holds_alternative<SearchCustomerLoaded>(state) &&
                fields.searchCustomers.isEmpty() && !fields.customers.isEmpty() && isVisible())
                scrollToTop();
            render(state);
        });
        // Comes after listen, so that the states this refresh brings about reach the listener.
        m_deps.customers->add(RefreshCustomersEvent{});
    }
}

QWidget *CustomerList::buildActions(const RelativeUnit &sy)
{
    MyIconButton::Options search;
    search.icon = QStringLiteral("assets/icons/search.svg");
    search.color = AppColors::of(customers_style::white);
    search.onTap = [this] { startSearching(); };
    auto *button = new MyIconButton(sy, search);
    button->setObjectName(QStringLiteral("CustomerSearchAction"));
    m_searchAction = button;
    // The icon may be made after the last render, so its first visibility is taken from the bloc's
    // state here; render keeps it up to date afterwards.
    if (m_deps.customers)
        button->setVisible(!customerFieldsOf(m_deps.customers->state()).customers.isEmpty());
    return button;
}

QWidget *CustomerList::buildBody(QWidget *context, const RelativeUnit &sy, const RelativeUnit &sx)
{
    using namespace customers_style;
    // Kept for later: cards, loading cards and the button's position are worked out long after
    // this call returns.
    m_sy = sy;
    m_sx = sx;
    const CustomerTexts &texts = customerTexts(this);
    QWidget *body = CustomerPage::makeBody(context, this);
    m_body = body;
    auto *column = static_cast<QVBoxLayout *>(body->layout());

    SearchTextField::Options searching;
    searching.hint = texts.text(CustomerText::inputNameOrPhoneNumber);
    searching.onSubmitted = [this](const QString &text) { search(text); };
    m_search = new SearchTextField(sy, sx, searching);
    m_search->setObjectName(QStringLiteral("CustomerSearchField"));
    m_search->setContentsMargins(int(sx(searchMargin)), int(sy(searchMargin)),
                                 int(sx(searchMargin)), int(sy(searchMargin)));
    // Stays hidden until render finds customers and either a picker or an opened search.
    m_search->hide();
    column->addWidget(m_search);

    auto *panel = new CustomerRowsPanel(int(sy(listRadius)));
    panel->setObjectName(QStringLiteral("CustomerListPanel"));
    auto *panelColumn = new QVBoxLayout(panel);
    panelColumn->setContentsMargins(0, 0, 0, int(sy(buttonBottom)) + buttonBottomPx);
    m_area = new LazyListView;
    m_area->setObjectName(QStringLiteral("CustomerListRows"));
    // The cards stand on the panel and read their inks as in a scroll area.
    m_area->viewport()->setBackgroundRole(QPalette::NoRole);
    m_area->viewport()->setAutoFillBackground(false);
    if (m_options.scrollController)
        m_options.scrollController->attach(m_area);
    const int pad = int(sx(listPadding));
    m_area->setListMargins(QMargins(pad, pad, pad, pad));
    m_area->setUniformRows(true);
    const int estimate = int(sy(customers_style::cardEstimate));
    // The second function gives every row the same estimated height without making its card.
    m_area->setRowBuilder([this](int index) { return makeCard(index); },
                          [estimate](int) { return estimate; });
    // The empty message and the loading card follow the last card.
    auto *rows = new QWidget;
    rows->setAutoFillBackground(false);
    m_rowsLayout = new QVBoxLayout(rows);
    m_rowsLayout->setContentsMargins(0, 0, 0, 0);
    m_rowsLayout->setSpacing(0);
    // Despite its name, m_rows holds just the loading card and the empty message; the cards belong
    // to m_area. Code that changes its content finishes with footerChanged.
    m_rows = rows;
    m_area->setFooter(rows);
    panelColumn->addWidget(m_area);
    column->addWidget(panel, 1);
    new PullToRefresh(
        m_area, [this] { refresh(); }, panel);
    connect(m_area->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { onScrolled(); });

    // Permission is read once, while the body is built, so a right granted or withdrawn later does
    // not add or remove this button.
    if (m_deps.permissions && m_deps.permissions().createCustomer) {
        UtilButtonData add;
        add.image = QStringLiteral("assets/icons/icon_add");
        add.onTap = [this] { MyDashboardBottomSheet::showCustomerCreating(this); };
        UtilsButton::Params params;
        params.actions = std::vector<UtilButtonData>{add};
        // The keyboard is looked at here once as well, to choose the bottom margin the button is
        // created with.
        const bool keyboard = KeyboardInset::height() > keyboardInsetPx;
        params.margin =
            QMarginsF(0, 0, sy(buttonRight),
                      keyboard ? sy(buttonBottomKeyboard) : sy(buttonBottom) + buttonBottomPx);
        m_add = new UtilsButton(sy, sx, std::move(params), body);
        m_add->setObjectName(QStringLiteral("CustomerAddButton"));
        placeAddButton();
    }
    // The listener skips states that come before m_body is set, so the current one is drawn now.
    if (m_deps.customers)
        render(m_deps.customers->state());
    return body;
}

// The add button floats over the body outside its layout, so a resize has to place it again. The
// event still goes on to the base class.
bool CustomerList::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_body && event->type() == QEvent::Resize)
        placeAddButton();
    return QWidget::eventFilter(watched, event);
}

void CustomerList::placeAddButton()
{
    CustomerPage::placeFloatingButton(m_add, m_body, m_endOfList, m_sy);
}

// The cases are tested in order of priority: a finished search without results, then no customers
// at all, then rows. The first two leave no cards behind.
void CustomerList::render(const CustomerState &state)
{
    const CustomerFields &fields = customerFieldsOf(state);
    const bool any = !fields.customers.isEmpty();
    // Without customers there is nothing to search, so both the field and the icon hide. Otherwise
    // the icon gives way to the field once searching has been opened.
    if (m_search)
        m_search->setVisible(any && (m_searchOpened || m_options.isPicker));
    if (m_searchAction)
        m_searchAction->setVisible(any && !m_searchOpened);

    if (std::holds_alternative<SearchCustomerLoaded>(state) && fields.searchCustomers.isEmpty()) {
        renderEmpty();
        return;
    }
    if (!any) {
        clearRows();
        // Without customers, just the plain loading state gets a loading card; any other state, a
        // refresh included, shows the empty message.
        if (std::holds_alternative<CustomerLoading>(state)) {
            m_loadingRow = new CustomerShimmer(m_sy, m_sx, {}, m_rows);
            m_rowsLayout->insertWidget(0, m_loadingRow);
            m_area->footerChanged();
        } else {
            renderEmpty();
        }
        return;
    }
    const bool searching = std::holds_alternative<SearchCustomerLoading>(state);
    // A running search counts as search even before it has results. With 20 customers and an empty
    // result list, this shows no cards and one loading card, not the 20 unfiltered customers.
    const bool showsSearch = !fields.searchCustomers.isEmpty() || searching;
    const QList<Customer> &shown = showsSearch ? fields.searchCustomers : fields.customers;
    // Loading a further page of the full list also adds the card, but not while search results are
    // on screen, as that page would not appear among them.
    const bool loadingRow = searching || (std::holds_alternative<CustomerLoading>(state) &&
                                          fields.searchCustomers.isEmpty());
    renderRows(shown, showsSearch, loadingRow);
}

void CustomerList::clearRows()
{
    for (QWidget *row : m_rows->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        m_rowsLayout->removeWidget(row);
        // Deletion waits for the event loop, so the widget is hidden as well to make it vanish
        // now. The pointers to these widgets are reset below for the same reason.
        row->deleteLater();
        row->hide();
    }
    m_shownCount = 0;
    m_area->setCount(0);
    m_empty = nullptr;
    m_loadingRow = nullptr;
}

void CustomerList::renderRows(const QList<Customer> &shown, bool showsSearch, bool loadingRow)
{
    // The cards already shown stay when the new list only adds to them (a further page): the same
    // list, as long or longer, with the same customers at both ends of the rows shown. Rows are
    // made from the state when they come near, so only the cards made now are compared.
    const int before = m_shownCount;
    // With 20 rows shown, a list of 40 whose first and twentieth customers match the remembered
    // ones extends them. A list of 15, a different first customer, a switch between search and
    // full list, or an empty message on screen forces a rebuild. The size test comes first and
    // keeps at() in range.
    const bool extends =
        !m_empty && showsSearch == m_showsSearch && shown.size() >= before &&
        (before == 0 || (shown.first() == m_firstShown && shown.at(before - 1) == m_lastShown));
    if (!extends)
        clearRows();
    if (m_loadingRow) {
        m_rowsLayout->removeWidget(m_loadingRow);
        m_loadingRow->deleteLater();
        m_loadingRow->hide();
        m_loadingRow = nullptr;
    }
    // Read after the possible clearRows: it is 0 on a rebuild and the earlier count when
    // extending.
    const int kept = m_shownCount;
    // Must be set before rows are refreshed or inserted below, because makeCard picks its list by
    // this flag through shownList.
    m_showsSearch = showsSearch;
    m_shownCount = int(shown.size());
    if (!shown.isEmpty()) {
        m_firstShown = shown.first();
        m_lastShown = shown.last();
    }
    // Matching ends do not prove that the middle is unchanged, so built cards are compared one by
    // one and remade when their customer differs. Cards not built need no check, as they will be
    // made from the new state.
    for (int index : m_area->builtRows()) {
        const auto *card = static_cast<const CustomerInfoCard *>(m_area->rowWidget(index));
        if (index < kept && !(card->customer() == shown.at(index)))
            m_area->refreshRow(index);
    }
    // Going from 20 to 40 customers inserts 20 rows at index 20; an unchanged list inserts none.
    m_area->insertRows(kept, m_shownCount - kept);
    if (loadingRow) {
        m_loadingRow = new CustomerShimmer(m_sy, m_sx, {}, m_rows);
        m_rowsLayout->addWidget(m_loadingRow);
    }
    m_area->footerChanged();
}

// Returns a reference into the bloc's state, or to a static empty list when there is no bloc. Use
// it at once, and copy what must last beyond the next state, as makeCard does.
const QList<Customer> &CustomerList::shownList() const
{
    static const QList<Customer> none;
    if (!m_deps.customers)
        return none;
    const CustomerFields &fields = customerFieldsOf(m_deps.customers->state());
    return m_showsSearch ? fields.searchCustomers : fields.customers;
}

QWidget *CustomerList::makeCard(int index)
{
    const QList<Customer> &shown = shownList();
    // The state may have shrunk since the row count was set; an index past its end yields no card.
    if (index >= shown.size())
        return nullptr;
    // A copy, because the tap callback runs later, when the state may hold another list.
    const Customer customer = shown.at(index);
    CustomerInfoCard::Actions actions;
    actions.onTap = [this, customer] { customerTapped(customer); };
    // Follows the presence of the chosen callback, not isPicker, just as customerTapped does.
    actions.ownTargetsOff = bool(m_options.onCustomerChosen);
    actions.call = [this](const QString &number, const QString &name) {
        CustomerCall::place(m_deps.shell.get(), this, number, name);
    };
    if (m_deps.masking)
        actions.masking = m_deps.masking();
    const double margin = m_sy(customers_style::cardMargin);
    // Made under the list (its text table), then moved into the rows.
    return new CustomerInfoCard(customer, m_sy, m_sx, QMarginsF(0, margin, 0, margin),
                                std::move(actions), this);
}

// Clears first, since clearRows also resets m_empty. The pointer set afterwards tells renderRows
// that it cannot extend what is on screen. The message depends on whether a keyword is in force.
void CustomerList::renderEmpty()
{
    clearRows();
    const CustomerTexts &texts = customerTexts(this);
    BoxButton::Options reload;
    reload.label = texts.text(CustomerText::reload);
    auto *button = new BoxButton([this] { refresh(); }, m_sx, m_sy, reload);
    button->setObjectName(QStringLiteral("CustomerReload"));
    const QString message = m_keyword.isEmpty() ? texts.text(CustomerText::createNewCustomer)
                                                : texts.text(CustomerText::checkOrCreateCustomer);
    m_empty = new ErrorView({{}, {}, message, button}, m_sy, m_sx, m_rows);
    m_empty->setObjectName(QStringLiteral("CustomerEmpty"));
    m_rowsLayout->insertWidget(0, m_empty);
    m_area->footerChanged();
}

// Runs on each change of the scroll bar's value, including those made by scrollToTop.
void CustomerList::onScrolled()
{
    if (!m_area || !m_deps.customers)
        return;
    const QScrollBar *bar = m_area->verticalScrollBar();
    // The request goes out before the end is reached: with a maximum of 3000 and a zone of, say,
    // 200, a value of 2800 is enough. The keyword decides whether it is for the search or the full
    // list.
    if (bar->value() >= bar->maximum() - customers_style::nextPageZonePx) {
        if (m_keyword.isEmpty())
            m_deps.customers->add(GetCustomersEvent{});
        else
            m_deps.customers->add(SearchCustomersEvent{m_keyword, false});
    }
    const CustomerFields &fields = customerFieldsOf(m_deps.customers->state());
    // Being at the bottom counts as the end just when the list in view has no more pages, and
    // search results have a flag of their own for that.
    const bool complete =
        fields.searchCustomers.isEmpty() ? fields.hasReachedMax : fields.searchReachedMax;
    const bool end = bar->value() >= bar->maximum() && complete;
    // The button moves when the answer changes, not on every scroll step.
    if (end != m_endOfList) {
        m_endOfList = end;
        placeAddButton();
    }
}

void CustomerList::search(const QString &text)
{
    // Stored before the event is added, as renderEmpty, paging and refresh all consult it. Input
    // of nothing but spaces becomes empty and leads them back to the full list.
    m_keyword = text.trimmed();
    if (m_deps.customers)
        m_deps.customers->add(SearchCustomersEvent{m_keyword, true});
}

// Repeats the current search if there is a keyword, otherwise reloads the full list. A hidden list
// does nothing, and neither request is added while one of its own kind is still running.
void CustomerList::refresh()
{
    if (!isVisible() || !m_deps.customers)
        return;
    const CustomerState &state = m_deps.customers->state();
    if (!m_keyword.isEmpty()) {
        if (!std::holds_alternative<SearchCustomerLoading>(state))
            m_deps.customers->add(SearchCustomersEvent{m_keyword, true});
        return;
    }
    if (!std::holds_alternative<CustomerRefreshing>(state))
        m_deps.customers->add(RefreshCustomersEvent{});
}

void CustomerList::customerTapped(const Customer &customer)
{
    // In this case the tap ends with the callback: no viewing right is needed and no page opens.
    if (m_options.onCustomerChosen) {
        m_options.onCustomerChosen(customer);
        return;
    }
    if (!m_deps.permissions || !m_deps.permissions().viewCustomer)
        return;
    Navigator *navigator = Navigator::of(this);
    if (!navigator)
        return;
    auto *detail = new CustomerDetail(m_deps, {customer.id, customer.name, customer});
    auto pushing = navigator->push(new PageTransition(detail, PageTransitionType::slideToLeft));
    // The page's result is not needed, so the pending push is given an empty callback with this
    // list as its context.
    QCoro::connect(std::move(pushing), this, [](const QVariant &) {});
}

void CustomerList::startSearching()
{
    // The flag has to be set before render, which reads it to show the field; focus follows once
    // the field is visible.
    m_searchOpened = true;
    if (m_deps.customers)
        render(m_deps.customers->state());
    if (m_search)
        m_search->setFocus();
}

void CustomerList::scrollToTop()
{
    if (m_area)
        m_area->verticalScrollBar()->setValue(0);
}

} // namespace zara::customers
