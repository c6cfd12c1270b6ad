/*
 * Shows the customers of one campaign as a paged, lazily built list that can be searched, filtered
 * by store, employee or call status, and ticked for a transfer. User actions become events on the
 * customerList bloc; its listener calls render, which prunes the ticks and updates the row count,
 * while makeRow builds rows on demand from the current state plus m_selection, m_selectionMode and
 * m_expanded. A built row is a snapshot of those fields, so code here that changes them refreshes
 * the affected rows afterwards, except for a tick made in the row itself. The search and filter
 * handlers clear the selection before they add their event. Work that waits, such as loading the
 * stores or checking connectivity, runs in coroutines that hold the screen through a QPointer.
 */
#include "campaigns/screens/call_list/customer_list_screen.h"

#include "campaigns/actions/campaign_action_calls.h"
#include "campaigns/actions/user_store_bloc.h"
#include "campaigns/call_list/customer_list_bloc.h"
#include "campaigns/localization/call_list_texts.h"
#include "campaigns/screens/call_list/call_list_pages.h"
#include "campaigns/screens/call_list/call_list_style.h"
#include "campaigns/screens/call_list/campaign_bc_item_process.h"
#include "campaigns/screens/call_list/transfer_list_store.h"
#include "campaigns/screens/campaign_widgets.h"
#include "campaigns/screens/campaigns_style.h"
#include "campaigns/status_filter/filter_call_status_bloc.h"
#include "platform/connectivity/connectivity_checker.h"
#include "platform/guarded_zone.h"
#include "shared_screens/appbar_custom1.h"
#include "shared_screens/searchable_dropdown.h"
#include "ui/assets/kit_assets.h"
#include "ui/assets/picture_widget.h"
#include "ui/dialogs/circular_spinner.h"
#include "ui/dialogs/dialog_frame.h"
#include "ui/dialogs/show_app_dialog.h"
#include "ui/lists/lazy_list_view.h"
#include "ui/motion/pull_to_refresh.h"
#include "ui/navigation/navigator.h"
#include "ui/navigation/page_route.h"
#include "ui/navigation/route.h"
#include "ui/text/plain_label.h"
#include "ui/text_fields/text_controller.h"
#include "ui/theme/app_colors.h"
#include "ui/toast/my_toast.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QSet>
#include <QVBoxLayout>

namespace zara::campaigns {

namespace {

using L = CallListStyle;
using CallListLook = CampaignsStyle;

QString callListCaption(QRgb color)
{
    return QStringLiteral("color: %1; font-size: %2px; font-weight: bold; background: "
                          "transparent;")
        .arg(campaignCss(color))
        .arg(CallListLook::textFont);
}

// The button is 8 pixels larger than its icon on both axes, so a 24 pixel icon sits in a 32 pixel
// click area. The icon is drawn in white because these buttons stand directly on the campaign
// background.
QPushButton *callListTool(const char *name, const char *icon, int size)
{
    auto *button = new QPushButton;
    button->setObjectName(QLatin1String(name));
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setFixedSize(size + 8, size + 8);
    button->setIconSize(QSize(size, size));
    button->setIcon(
        QIcon(KitAssets::pixmap(QLatin1String(icon), QSizeF(size, size), QColor(Qt::white))));
    button->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; }"));
    return button;
}

// The white panel of the header and the rows, painted rather than styled: a style sheet on an
// ancestor would make every row that scrolls in pass through the style sheet machinery.
class CallListPanel final : public QWidget
{
protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::white);
        painter.drawRoundedRect(rect(), CallListLook::cardRadius, CallListLook::cardRadius);
    }
};

// A store or employee as the searchable field lists it.
QVariantMap callListItem(qint64 id, const QString &name)
{
    // The keys must match those rebuildEmployeeField writes, since both lists feed the same kind
    // of dropdown.
    return {{QStringLiteral("user_id"), id}, {QStringLiteral("user_name"), name}};
}

} // namespace

// m_vietnamese is read from m_deps because deps has already been moved from; this relies on the
// class declaring m_deps before m_vietnamese. The body creates the widgets first, then attaches
// the listeners, and sends the first events after that, because the listeners call render and the
// rebuild methods, which use those widgets without checking them.
CustomerListScreen::CustomerListScreen(CampaignScreensDeps deps, Params params, QWidget *parent)
    : QWidget(parent)
    , m_deps(std::move(deps))
    , m_params(std::move(params))
    , m_vietnamese(m_deps.vietnamese)
{
    setObjectName(QStringLiteral("CustomerListScreen"));
    const bool vi = m_vietnamese;
    m_storeText = new TextController(QString(), this);
    m_employeeText = new TextController(QString(), this);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new AppbarCustom1(CallListTexts::text(CallListText::title, vi),
                                        CallListLook::black, CallListLook::white, {}));
    auto *body = new QVBoxLayout;
    body->setContentsMargins(CallListLook::side, CallListLook::rowGap, CallListLook::side,
                             CallListLook::side);
    body->setSpacing(CallListLook::rowGap);
    // The search row has to be built before the first render, which shows or hides its filter and
    // select buttons.
    buildSearchRow(body);
    buildFilterPanel();
    body->addWidget(m_filterPanel);

    auto *panel = new CallListPanel;
    panel->setObjectName(QStringLiteral("callListPanel"));
    auto *panelColumn = new QVBoxLayout(panel);
    panelColumn->setContentsMargins(0, CallListLook::cardPadding, 0, CallListLook::cardPadding);
    panelColumn->setSpacing(0);
    auto *header = new QHBoxLayout;
    header->setContentsMargins(L::rowPadding, 0, L::rowPadding, 6);
    header->setSpacing(6);
    m_selectAll = campaignTickBox("callListSelectAll");
    m_selectAll->setVisible(false);
    // Uses clicked rather than toggled: clicked is not emitted by setChecked, so the places that
    // set this box from code do not run tickAll again and overwrite the selection.
    connect(m_selectAll, &QCheckBox::clicked, this, [this](bool ticked) { tickAll(ticked); });
    header->addWidget(m_selectAll);
    for (const auto &[entry, parts] : {std::pair{CallListText::customerName, L::nameParts},
                                       {CallListText::phone, L::phoneParts}}) {
        auto *caption = new PlainLabel(CallListTexts::text(entry, vi));
        caption->setStyleSheet(callListCaption(CallListLook::black));
        // With the Ignored policy the text's own width does not count, so the stretch parts alone
        // divide the header and a long caption cannot push the columns out of line.
        caption->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        caption->setAlignment(entry == CallListText::phone ? Qt::AlignCenter
                                                           : Qt::AlignLeft | Qt::AlignVCenter);
        header->addWidget(caption, parts);
    }
    m_statusMenu = new QComboBox;
    m_statusMenu->setObjectName(QStringLiteral("callListStatusMenu"));
    // The Ignored policy and the minimum width of 1 let the menu shrink to its share of the
    // header, however long the status names are.
    m_statusMenu->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    m_statusMenu->setMinimumWidth(1);
    m_statusMenu->setPlaceholderText(CallListTexts::text(CallListText::status, vi));
    m_statusMenu->setMaxVisibleItems(L::menuMaxHeight / 28);
    m_statusMenu->view()->setTextElideMode(Qt::ElideRight);
    m_statusMenu->setStyleSheet(QStringLiteral("QComboBox { font-size: %1px; font-weight: bold; "
                                               "color: black; background: white; border: none; }")
                                    .arg(CallListLook::smallFont));
    // Listens to activated, which fires for a choice made by the user and not for setCurrentIndex,
    // so rebuilding the menu does not start a new query.
    connect(m_statusMenu, &QComboBox::activated, this, [this](int entry) { chooseStatus(entry); });
    header->addWidget(m_statusMenu, L::historyParts);
    panelColumn->addLayout(header);
    auto *divider = new QFrame;
    divider->setFixedHeight(1);
    divider->setStyleSheet(QStringLiteral("background: %1;").arg(campaignCss(L::divider)));
    panelColumn->addWidget(divider);

    m_list = new LazyListView;
    m_list->setObjectName(QStringLiteral("callList"));
    m_list->setFrameShape(QFrame::NoFrame);
    // Rows differ in height because one of them can be expanded, so the list is given an estimate
    // for rows instead of one fixed height.
    m_list->setUniformRows(false);
    m_list->setRowBuilder([this](int index) { return makeRow(index); },
                          [](int) { return L::rowEstimate; });
    // The footer holds both the spinner and the no-data label; render decides which of them is
    // visible, so the list needs no special rows for loading or for an empty result.
    m_footer = new QWidget;
    m_footer->setObjectName(QStringLiteral("callListFooter"));
    auto *footerColumn = new QVBoxLayout(m_footer);
    footerColumn->setContentsMargins(0, CallListLook::rowGap, 0, CallListLook::rowGap);
    m_spinner = new CircularSpinner(4.0, QColor::fromRgba(AppColors::brand));
    m_spinner->setObjectName(QStringLiteral("callListSpinner"));
    footerColumn->addWidget(m_spinner, 0, Qt::AlignHCenter);
    m_noData = campaignLabel(CallListTexts::text(CallListText::noData, vi), CallListLook::textFont,
                             CallListLook::grey);
    m_noData->setObjectName(QStringLiteral("callListNoData"));
    footerColumn->addWidget(m_noData, 0, Qt::AlignHCenter);
    m_list->setFooter(m_footer);
    connect(m_list->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { onScrolled(); });
    panelColumn->addWidget(m_list, 1);
    // Pulling down runs refresh, which repeats the opening query.
    m_pull = new PullToRefresh(
        m_list, [this] { refresh(); }, panel);
    body->addWidget(panel, 1);
    column->addLayout(body, 1);

    if (m_deps.customerList)
        m_deps.customerList->listen(this, [this](const CustomerListState &) { render(); });
    if (m_deps.callStatuses) {
        // The listener is attached before the fetch is added, so the answer cannot arrive unheard.
        m_deps.callStatuses->listen(this,
                                    [this](const FilterCallStatusState &) { rebuildStatusMenu(); });
        m_deps.callStatuses->add(FetchFilterCallStatusEvent{});
    }
    if (m_deps.employees)
        m_deps.employees->listen(this, [this](const UserStoreState &) { rebuildEmployeeField(); });
    if (m_deps.loadTicketOptions)
        m_deps.loadTicketOptions();
    // The store load is spawned on its own and the customer query below does not depend on its
    // result; the store field starts out empty and is rebuilt when the stores arrive.
    QPointer<CustomerListScreen> self(this);
    spawn(
        [self]() -> QCoro::Task<> {
            if (self)
                co_await self->loadStores();
        },
        QStringLiteral("call list stores"));
    // The menu and the list are drawn once by hand after the opening event, so the screen shows
    // the blocs' present state without waiting for their next change.
    sendOpeningEvent();
    rebuildStatusMenu();
    render();
}

CustomerListScreen::~CustomerListScreen() = default;

void CustomerListScreen::paintEvent(QPaintEvent *)
{
    paintCampaignBackground(this);
}

void CustomerListScreen::buildSearchRow(QVBoxLayout *column)
{
    const bool vi = m_vietnamese;
    auto *row = new QHBoxLayout;
    row->setSpacing(6);
    m_search = new QLineEdit;
    m_search->setObjectName(QStringLiteral("callListSearch"));
    m_search->setPlaceholderText(CallListTexts::text(CallListText::searchHint, vi));
    m_search->setFixedHeight(L::searchHeight);
    m_search->setStyleSheet(QStringLiteral("QLineEdit { background: white; border-radius: 8px; "
                                           "border: none; padding: 0 8px; font-size: %1px; "
                                           "color: black; }")
                                .arg(CallListLook::textFont));
    auto *searchIcon = m_search->addAction(
        QIcon(KitAssets::pixmap(QLatin1String(KitIcons::search),
                                QSizeF(L::searchIcon, L::searchIcon), QColor(Qt::darkGray))),
        QLineEdit::LeadingPosition);
    searchIcon->setObjectName(QStringLiteral("callListSearchIcon"));
    connect(searchIcon, &QAction::triggered, this, [this] { tapSearchIcon(); });
    m_clear = m_search->addAction(
        QIcon(KitAssets::pixmap(QLatin1String(KitIcons::close),
                                QSizeF(L::searchIcon, L::searchIcon), QColor(Qt::darkGray))),
        QLineEdit::TrailingPosition);
    m_clear->setObjectName(QStringLiteral("callListSearchClear"));
    m_clear->setVisible(false);
    connect(m_clear, &QAction::triggered, this, [this] { clearSearch(); });
    // textChanged also fires for changes made in code, so the clear() call in clearSearch hides
    // this button as well.
    connect(m_search, &QLineEdit::textChanged, this,
            [this](const QString &text) { m_clear->setVisible(!text.isEmpty()); });
    // Enter searches for whatever is in the field, an empty text included, whereas tapSearchIcon
    // only moves the focus there when the field is empty.
    connect(m_search, &QLineEdit::returnPressed, this, [this] {
        clearSelection();
        if (m_deps.customerList)
            m_deps.customerList->add(SearchCustomerByAgent{m_params.campaignId, m_search->text()});
        m_search->clearFocus();
    });
    row->addWidget(m_search, 8);
    m_filterButton = callListTool("callListFilter", L::filterIcon, L::toolIcon);
    connect(m_filterButton, &QPushButton::clicked, this, [this] { toggleFilterPanel(); });
    row->addWidget(m_filterButton);
    m_selectButton = callListTool("callListSelect", L::selectIcon, L::toolIcon);
    // The select button is larger than the filter button by selectionScale, and its icon stays 8
    // pixels smaller than the button. With a tool icon of 24 and a scale of 1.5 the button is 36
    // and the icon 28. updateSelectionButton computes the same icon side, so both places have to
    // change together.
    m_selectButton->setFixedSize(int(L::toolIcon * L::selectionScale),
                                 int(L::toolIcon * L::selectionScale));
    m_selectButton->setIconSize(
        QSize(int(L::toolIcon * L::selectionScale) - 8, int(L::toolIcon * L::selectionScale) - 8));
    connect(m_selectButton, &QPushButton::clicked, this, [this] { pressSelectionButton(); });
    row->addWidget(m_selectButton);
    column->addLayout(row);
}

void CustomerListScreen::buildFilterPanel()
{
    const bool vi = m_vietnamese;
    m_filterPanel = new QWidget;
    m_filterPanel->setObjectName(QStringLiteral("callListFilterPanel"));
    m_filterPanel->setVisible(false);
    m_filterLayout = new QVBoxLayout(m_filterPanel);
    m_filterLayout->setContentsMargins(0, 0, 0, 0);
    m_filterLayout->setSpacing(6);
    auto *storeCaption = new PlainLabel(CallListTexts::text(CallListText::store, vi));
    storeCaption->setStyleSheet(callListCaption(CallListLook::white));
    m_filterLayout->addWidget(storeCaption);
    // The holders keep a fixed place in the panel for the two dropdowns, which are deleted and
    // created again whenever their items change.
    m_storeHolder = new QWidget;
    new QVBoxLayout(m_storeHolder);
    m_storeHolder->layout()->setContentsMargins(0, 0, 0, 0);
    m_filterLayout->addWidget(m_storeHolder);
    auto *employeeCaption = new PlainLabel(CallListTexts::text(CallListText::storeEmployee, vi));
    employeeCaption->setStyleSheet(callListCaption(CallListLook::white));
    m_filterLayout->addWidget(employeeCaption);
    m_employeeHolder = new QWidget;
    new QVBoxLayout(m_employeeHolder);
    m_employeeHolder->layout()->setContentsMargins(0, 0, 0, 0);
    m_filterLayout->addWidget(m_employeeHolder);
    rebuildStoreField();
    rebuildEmployeeField();
}

// Replaces the dropdown as a whole, since its items are handed over at construction. The typed
// text lives in m_storeText, which belongs to the screen and so survives the rebuild. This is
// called while building the panel, with no stores yet, and again when loadStores has finished.
void CustomerListScreen::rebuildStoreField()
{
    QList<QVariantMap> items;
    for (const IdName &store : m_stores) {
        // The id is a JSON value and may hold something other than a number; such a store is left
        // out, because get<qint64> would throw on a string or null.
        if (store.id.is_number())
            items << callListItem(store.id.get<qint64>(), store.name);
    }
    delete m_storeField;
    m_storeField = new SearchableDropdown(
        m_storeText,
        [this] {
            // An employee name belongs to the store that was chosen before, so it is emptied
            // together with the store, and the list goes back to the whole campaign from page 0.
            m_employeeText->clear();
            clearSelection();
            if (m_deps.customerList)
                m_deps.customerList->add(FetchCustomerList{m_params.campaignId, 0});
        },
        CallListTexts::text(CallListText::storeList, m_vietnamese), items,
        [this](int id) {
            // The chosen store is remembered because the employee callbacks need it for their own
            // events. Choosing a store starts two requests: its employees, whose arrival rebuilds
            // the employee field, and the customers of that store.
            m_chosenStore = id;
            clearSelection();
            if (m_deps.employees)
                m_deps.employees->add(FetchUserStore{id});
            if (m_deps.customerList)
                m_deps.customerList->add(FilterCustomerList{m_params.campaignId, id});
        },
        [](double v) { return v; });
    m_storeField->setObjectName(QStringLiteral("callListStoreField"));
    m_storeHolder->layout()->addWidget(m_storeField);
}

// Runs on each change of the employee bloc as well as during construction. Like the store field,
// the dropdown is replaced while its text stays in m_employeeText.
void CustomerListScreen::rebuildEmployeeField()
{
    if (!m_employeeHolder)
        return;
    QList<QVariantMap> items;
    if (m_deps.employees) {
        const UserStore &employees = userStoreOf(m_deps.employees->state());
        // An answer without data counts as an empty list. The temporary that value_or returns
        // lives until the loop ends, because the range-for binds it directly.
        for (const UserStoreList &employee : employees.data.value_or(QList<UserStoreList>())) {
            QVariantMap item;
            // A missing id becomes 0 and a missing name becomes an invalid QVariant, so such an
            // employee still takes a place in the list.
            item.insert(QStringLiteral("user_id"), employee.user_id.value_or(0));
            item.insert(QStringLiteral("user_name"),
                        employee.user_name ? QVariant(*employee.user_name) : QVariant());
            items << item;
        }
    }
    delete m_employeeField;
    m_employeeField = new SearchableDropdown(
        m_employeeText,
        [this] {
            // Emptying the employee field widens the query to the chosen store again, not to the
            // whole campaign.
            clearSelection();
            if (m_deps.customerList)
                m_deps.customerList->add(FilterCustomerList{m_params.campaignId, m_chosenStore});
        },
        CallListTexts::text(CallListText::storeEmployee, m_vietnamese), items,
        [this](int id) {
            clearSelection();
            if (m_deps.customerList)
                m_deps.customerList->add(
                    FilterCustomerByAgent{m_params.campaignId, m_chosenStore, id});
        },
        [](double v) { return v; });
    m_employeeField->setObjectName(QStringLiteral("callListEmployeeField"));
    m_employeeHolder->layout()->addWidget(m_employeeField);
}

// Fills the menu from the bloc's statuses and restores the choice. Entry 0 is the caption that
// stands for no filter, so status i sits at entry i + 1: with three statuses the menu has entries
// 0 to 3, and entry 2 is m_statuses[1]. chooseStatus undoes the same shift.
void CustomerListScreen::rebuildStatusMenu()
{
    m_statuses.clear();
    if (m_deps.callStatuses) {
        // The visit works for each alternative of the state without a case distinction, because
        // they all carry filterCallStatus. The statuses are copied so that the menu entries keep
        // matching m_statuses until the next rebuild.
        std::visit([this](const auto &s) { m_statuses = s.filterCallStatus.statuses(); },
                   m_deps.callStatuses->state());
    }
    // Keeps the clearing and refilling below from sending out index changes that no user made.
    const QSignalBlocker quiet(m_statusMenu);
    m_statusMenu->clear();
    m_statusMenu->addItem(CallListTexts::text(CallListText::status, m_vietnamese));
    int shown = -1;
    for (int i = 0; i < m_statuses.size(); ++i) {
        m_statusMenu->addItem(m_statuses[i].name);
        if (m_chosenStatus && m_statuses[i] == *m_chosenStatus)
            shown = i + 1;
    }
    // When no status is chosen, or the chosen one is no longer offered, shown is still -1; the
    // combo box then has no current entry and displays its placeholder text.
    m_statusMenu->setCurrentIndex(shown);
}

QCoro::Task<> CustomerListScreen::loadStores()
{
    if (!m_deps.loadStores)
        co_return;
    QPointer<CustomerListScreen> self(this);
    // The callable is copied into the coroutine's frame, so it stays alive even if the screen and
    // its m_deps are destroyed while the load is waiting.
    const auto load = m_deps.loadStores;
    QList<IdName> stores;
    try {
        auto loading = load();
        stores = co_await loading;
    } catch (...) {
        // Without the stores the store field offers none.
        co_return;
    }
    // The screen may have been closed during the wait; members can be touched only after this
    // check.
    if (!self)
        co_return;
    m_stores = stores;
    rebuildStoreField();
}

// Starts the list from the campaign's first page, or from one call result when the screen was
// opened with such a status. refresh uses it too, so a pull returns to this query rather than to
// the search or filter used last.
void CustomerListScreen::sendOpeningEvent()
{
    if (!m_deps.customerList)
        return;
    if (m_params.callResultStatus)
        m_deps.customerList->add(
            FilterCustomerByStatus{m_params.campaignId, *m_params.callResultStatus});
    else
        m_deps.customerList->add(FetchCustomerList{m_params.campaignId, 0});
}

void CustomerListScreen::refresh()
{
    sendOpeningEvent();
}

void CustomerListScreen::tapSearchIcon()
{
    if (m_search->text().isEmpty()) {
        m_search->setFocus();
        return;
    }
    clearSelection();
    if (m_deps.customerList)
        m_deps.customerList->add(SearchCustomerByAgent{m_params.campaignId, m_search->text()});
    m_search->clearFocus();
}

void CustomerListScreen::clearSearch()
{
    clearSelection();
    if (m_deps.customerList)
        m_deps.customerList->add(FetchCustomerList{m_params.campaignId, 0});
    // Clearing the text does not emit returnPressed, so the fetch added above is the single query
    // this causes.
    m_search->clear();
    update();
}

void CustomerListScreen::toggleFilterPanel()
{
    m_filterPanel->setVisible(!m_filterPanel->isVisible());
}

void CustomerListScreen::chooseStatus(int entry)
{
    // Valid entries run from 0 to the number of statuses inclusive, because of the caption at
    // entry 0. The upper bound protects the index entry - 1 below.
    if (entry < 0 || entry > m_statuses.size())
        return;
    clearSelection();
    if (entry == 0) {
        m_chosenStatus.reset();
        if (m_deps.customerList)
            m_deps.customerList->add(FetchCustomerList{m_params.campaignId, 0});
    } else {
        // The status is copied out of m_statuses, since rebuildStatusMenu empties that list before
        // it looks for the chosen one.
        m_chosenStatus = m_statuses[entry - 1];
        if (m_deps.customerList)
            m_deps.customerList->add(
                FilterCustomerByStatus{m_params.campaignId, m_chosenStatus->id});
    }
    // Choosing entry 0 makes the menu fall back to index -1 and its placeholder, instead of
    // leaving the caption selected.
    rebuildStatusMenu();
}

// A record without an id cannot be ticked, so it also keeps afterTickToggle from reporting that
// the whole list is ticked.
bool CustomerListScreen::isTicked(const CustomerDataList &row) const
{
    return row.id_campaign_phonestock && m_selection.contains(*row.id_campaign_phonestock);
}

CampaignBcItemProcess *CustomerListScreen::rowAt(int index) const
{
    return qobject_cast<CampaignBcItemProcess *>(m_list->rowWidget(index));
}

// Brings the widgets in line with the bloc's state. The selection is settled before the rows are
// updated, because makeRow reads it for the rows that get built. It sends no events, so it can run
// on each state change.
void CustomerListScreen::render()
{
    static const CustomerListState none;
    const CustomerListState &state = m_deps.customerList ? m_deps.customerList->state() : none;
    const CustomerListFields &fields = customerListFieldsOf(state);
    const bool loading = std::holds_alternative<CustomerListInitial>(state) ||
                         std::holds_alternative<CustomerListLoading>(state);
    // The answer decides which tools are offered. m_buttonAssign is kept for
    // selectionButtonPressed, where it lets a locked campaign through.
    m_buttonSearch = fields.customerList.display_button.button_search;
    m_buttonAssign = fields.customerList.display_button.button_assign;
    m_filterButton->setVisible(m_buttonSearch);
    m_selectButton->setVisible(m_buttonSearch);
    bool selectionChanged = false;
    // The call needs this-> because the local variable hides the method of the same name from its
    // own initializer on.
    const QList<CustomerDataList> &rows = this->rows();
    // Without ticks there is nothing to keep or to add.
    if (!loading && (!m_selection.isEmpty() || m_allTicked)) {
        // The ticks are those of the rows listed; with select-all on, new rows come ticked.
        QSet<qint64> listed;
        for (const CustomerDataList &row : rows) {
            if (row.id_campaign_phonestock)
                listed.insert(*row.id_campaign_phonestock);
        }
        QList<qint64> kept;
        QSet<qint64> keptSet;
        // Keeps the order in which rows were ticked and drops ids that are gone or repeated. With
        // ticks 5 and 9, listed rows 5 and 7 and select-all on, 9 is dropped and 7 is appended,
        // which gives 5, 7; with select-all off the result is just 5.
        for (qint64 id : std::as_const(m_selection)) {
            if (listed.contains(id) && !keptSet.contains(id)) {
                kept << id;
                keptSet.insert(id);
            }
        }
        if (m_allTicked) {
            for (const CustomerDataList &row : rows) {
                const auto id = row.id_campaign_phonestock;
                if (id && !keptSet.contains(*id)) {
                    kept << *id;
                    keptSet.insert(*id);
                }
            }
        }
        // Rebuilding rows is worth avoiding, so built rows are refreshed below only when the
        // selection really differs.
        if (kept != m_selection) {
            m_selection = kept;
            selectionChanged = true;
        }
    }
    m_listKind = loading ? QStringLiteral("loading")
                         : (rows.isEmpty() ? QStringLiteral("noData") : QStringLiteral("rows"));
    // The same spinner serves the first load, when no rows are listed, and the loading of a
    // further page beneath the rows.
    m_spinner->setVisible(loading || (!rows.isEmpty() && fields.isLoadingMore));
    m_noData->setVisible(!loading && rows.isEmpty());
    updateRowsOf(rows);
    if (selectionChanged)
        refreshBuiltRows();
    // Comes after the visibility changes above, so the list takes the footer in its new form.
    m_list->footerChanged();
    m_selectAll->setVisible(m_selectionMode);
    m_selectAll->setChecked(m_allTicked);
    updateSelectionButton();
}

// Returns a reference into the bloc's state, or to a static empty list when there is no bloc, no
// data or a load in progress. Treat it as valid only until the state changes: copy what has to
// outlive an event, as makeRow does with the id.
const QList<CustomerDataList> &CustomerListScreen::rows() const
{
    static const QList<CustomerDataList> none;
    if (!m_deps.customerList)
        return none;
    const CustomerListState &state = m_deps.customerList->state();
    if (std::holds_alternative<CustomerListInitial>(state) ||
        std::holds_alternative<CustomerListLoading>(state))
        return none;
    const auto &data = customerListFieldsOf(state).customerList.data;
    return data ? *data : none;
}

void CustomerListScreen::updateRowsOf(const QList<CustomerDataList> &rows)
{
    const int before = m_list->count();
    // From an empty list, or when the new list is shorter, the count is set afresh. A load goes
    // through here twice: rows() is empty while loading, so the count falls to 0, and the loaded
    // rows then start from 0.
    if (before == 0 || rows.size() < before) {
        m_list->setCount(int(rows.size()));
        return;
    }
    // A longer list is taken as the old one with rows added at its end. Going from 20 to 30 rows
    // inserts 10 at index 20, and the rows already built stay in place.
    if (rows.size() > before)
        m_list->insertRows(before, int(rows.size()) - before);
    // Only the rows on screen whose record changed (a ZNS send, a highlighted row moved up by
    // a new page) are built again.
    for (int index : m_list->builtRows()) {
        // makeRow creates no other kind of widget, which is what makes this static cast valid.
        // Rows from index before onwards were just added and come from the current records, so
        // they are not compared.
        const auto *item = static_cast<const CampaignBcItemProcess *>(m_list->rowWidget(index));
        if (index < before && !(item->inputs().row == rows[index]))
            m_list->refreshRow(index);
    }
}

void CustomerListScreen::refreshBuiltRows()
{
    for (int index : m_list->builtRows())
        m_list->refreshRow(index);
}

// Looks the id up in the current list, because positions can shift between queries. If several
// rows carry the id, all of them are refreshed.
void CustomerListScreen::refreshRowOf(std::optional<qint64> id)
{
    if (!id)
        return;
    const QList<CustomerDataList> &listed = rows();
    for (int i = 0; i < listed.size(); ++i) {
        if (listed[i].id_campaign_phonestock == id)
            m_list->refreshRow(i);
    }
}

QWidget *CustomerListScreen::makeRow(int index)
{
    // The list may ask for a row that the current state no longer holds, for example after a load
    // has begun; it gets a null widget then.
    if (index < 0 || index >= rows().size())
        return nullptr;
    const CustomerDataList &row = rows()[index];
    CampaignBcItemProcess::Inputs inputs;
    inputs.number = index + 1;
    inputs.campaignId = m_params.campaignId;
    inputs.row = row;
    inputs.selectable = m_selectionMode;
    inputs.ticked = isTicked(row);
    inputs.expanded =
        row.id_campaign_phonestock.has_value() && m_expanded == row.id_campaign_phonestock;
    // The callbacks hold a copy of the id, since the record belongs to a state that the bloc may
    // have replaced by the time they run. The QPointer turns them into no-ops once the screen is
    // gone.
    const std::optional<qint64> id = row.id_campaign_phonestock;
    QPointer<CustomerListScreen> self(this);
    inputs.onHeaderTap = [self, id] {
        if (self)
            self->toggleExpanded(id);
    };
    inputs.onSelectionChange = [self](std::optional<qint64> changed, bool ticked) {
        if (self)
            self->tick(changed, ticked);
    };
    inputs.onTickToggle = [self] {
        if (self)
            self->afterTickToggle();
    };
    return new CampaignBcItemProcess(m_deps, std::move(inputs));
}

// Keeps at most one id expanded. With row 5 open, a tap on 8 closes 5 and opens 8, and a tap on 5
// closes it. m_expanded is changed before the refreshes because makeRow reads it while rebuilding
// the rows.
void CustomerListScreen::toggleExpanded(std::optional<qint64> id)
{
    if (!id)
        return;
    const std::optional<qint64> before = m_expanded;
    m_expanded = before == id ? std::nullopt : id;
    refreshRowOf(before);
    if (m_expanded)
        refreshRowOf(m_expanded);
}

// Changes the selection alone; the contains check keeps an id from entering twice. The select-all
// box and the button icon follow in afterTickToggle.
void CustomerListScreen::tick(std::optional<qint64> id, bool ticked)
{
    if (!id)
        return;
    if (ticked && !m_selection.contains(*id))
        m_selection << *id;
    else if (!ticked)
        m_selection.removeAll(*id);
}

void CustomerListScreen::afterTickToggle()
{
    // An empty list does not count as fully ticked. Otherwise, ticking the last open row by hand
    // switches select-all on, and unticking one row switches it off, which also decides whether
    // render ticks the rows of later pages.
    bool all = !rows().isEmpty();
    for (const CustomerDataList &row : rows())
        all = all && isTicked(row);
    m_allTicked = all;
    m_selectAll->setChecked(m_allTicked);
    updateSelectionButton();
}

void CustomerListScreen::tickAll(bool ticked)
{
    m_allTicked = ticked;
    m_selection.clear();
    if (ticked) {
        // This covers the rows loaded so far; m_allTicked makes render add those of later pages as
        // they arrive.
        for (const CustomerDataList &row : rows()) {
            if (row.id_campaign_phonestock && !m_selection.contains(*row.id_campaign_phonestock))
                m_selection << *row.id_campaign_phonestock;
        }
    }
    m_selectAll->setChecked(m_allTicked);
    refreshBuiltRows();
    updateSelectionButton();
}

// Drops the ticks but stays in selection mode. Resetting m_allTicked matters as much as emptying
// the list: if it stayed true, render would tick the whole result of the next query.
void CustomerListScreen::clearSelection()
{
    const bool hadTicks = !m_selection.isEmpty() || m_allTicked;
    m_selection.clear();
    m_allTicked = false;
    m_selectAll->setChecked(false);
    if (hadTicks)
        refreshBuiltRows();
    updateSelectionButton();
}

void CustomerListScreen::updateSelectionButton()
{
    // The icon tells what the next press will do: transfer when rows are ticked, otherwise enter
    // or leave selection mode. The same state is exposed as a property of the button.
    const bool transfer = m_selectionMode && !m_selection.isEmpty();
    const int side = int(L::toolIcon * L::selectionScale) - 8;
    m_selectButton->setIcon(
        QIcon(KitAssets::pixmap(QLatin1String(transfer ? L::transferIcon : L::selectIcon),
                                QSizeF(side, side), QColor(Qt::white))));
    m_selectButton->setProperty("transfer", transfer);
}

void CustomerListScreen::onScrolled()
{
    if (!m_deps.customerList || rows().isEmpty())
        return;
    const qint64 max = m_list->maxScrollOffset();
    // A maximum of 0 means the rows fit without scrolling, so no page is requested. Otherwise the
    // request starts at a fraction of the way down: if nextPageMark were 0.8 and the maximum 1000,
    // offset 799 would do nothing and 800 would ask.
    if (max <= 0 || double(m_list->scrollOffset()) < L::nextPageMark * double(max))
        return;
    // The page follows from the number of rows loaded, using integer division. If pageSize were
    // 20, 40 rows would give 40 / 20 + 1 = 3, and 45 rows would give 3 as well.
    const qint64 page = qint64(rows().size() / L::pageSize) + 1;
    m_lastPageAsked = page;
    m_deps.customerList->add(FetchCustomerList{m_params.campaignId, page});
}

void CustomerListScreen::pressSelectionButton()
{
    if (m_busy)
        return;
    QPointer<CustomerListScreen> self(this);
    spawn(
        [self]() -> QCoro::Task<> {
            if (self)
                co_await self->selectionButtonPressed();
        },
        QStringLiteral("call list selection"));
}

// Each press first checks the connection, then the campaign's lock, and only then moves the mode
// on: off to on, on without ticks back to off, and on with ticks to the transfer page. The mode is
// left unchanged when one of the checks stops the press.
QCoro::Task<> CustomerListScreen::selectionButtonPressed()
{
    QPointer<CustomerListScreen> self(this);
    // Set before the first wait, so that pressSelectionButton ignores further presses while the
    // connectivity check is running.
    m_busy = true;
    auto checking = isOnline(m_deps.connectivity);
    const bool online = co_await checking;
    if (!self)
        co_return;
    m_busy = false;
    if (!online) {
        MyToast::show(CallListTexts::text(CallListText::noInternet, m_vietnamese),
                      MyToastType::fail, MyToastDurationType::short_);
        co_return;
    }
    // A missing locked value counts as unlocked, and a locked campaign still passes if the last
    // answer allowed assigning.
    if (m_params.locked.value_or(false) && !m_buttonAssign) {
        showLockedDialog();
        co_return;
    }
    if (!m_selectionMode) {
        m_selectionMode = true;
    } else if (m_selection.isEmpty()) {
        m_selectionMode = false;
        // Select-all is reset along with the mode, as render would otherwise tick newly loaded
        // rows while no tick boxes are in use.
        m_allTicked = false;
    } else {
        openTransfer();
        co_return;
    }
    m_selectAll->setVisible(m_selectionMode);
    m_selectAll->setChecked(m_allTicked);
    // Built rows took selectable from the old mode, so they have to be built again to show or hide
    // their tick boxes.
    refreshBuiltRows();
    updateSelectionButton();
}

void CustomerListScreen::openTransfer()
{
    Navigator *navigator = Navigator::of(this);
    if (!navigator)
        return;
    auto *page = new TransferListStore(m_deps, m_selection, m_params.campaignId);
    auto pushing = navigator->push(new PageRoute(page));
    // The screen is the context of this connection, so the callback is dropped if the screen is
    // destroyed before the page answers. Returning without a campaign id leaves the ticks and the
    // mode as they were, and the user can carry on with the same selection.
    QCoro::connect(std::move(pushing), this, [this](const QVariant &value) {
        // A completed transfer answers its campaign id; the back control answers nothing.
        if (value.typeId() != QMetaType::LongLong && value.typeId() != QMetaType::Int)
            return;
        if (m_deps.customerList)
            m_deps.customerList->add(FetchCustomerList{value.toLongLong(), 0});
        m_selection.clear();
        m_allTicked = false;
        m_selectionMode = false;
        m_selectAll->setVisible(false);
        m_selectAll->setChecked(false);
        refreshBuiltRows();
        updateSelectionButton();
    });
}

// Explains that the campaign is locked and offers to send a request. Both buttons reach the
// navigator through a guarded pointer to the dialog, since it may already be gone when a handler
// runs.
void CustomerListScreen::showLockedDialog()
{
    const bool vi = m_vietnamese;
    auto *dialog = new DialogFrame(QMargins(CallListLook::side, 8, 8, CallListLook::side));
    dialog->setObjectName(QStringLiteral("CallListLockedDialog"));
    dialog->setFixedWidth(CallListLook::dialogWidth);
    auto *top = new QHBoxLayout;
    top->addStretch(1);
    auto *close = new QPushButton;
    close->setObjectName(QStringLiteral("lockedClose"));
    close->setFlat(true);
    close->setCursor(Qt::PointingHandCursor);
    close->setFixedSize(CallListLook::dialogClose, CallListLook::dialogClose);
    close->setIconSize(QSize(CallListLook::dialogClose, CallListLook::dialogClose));
    close->setIcon(
        QIcon(KitAssets::pixmap(QLatin1String(CallListLook::closeIcon),
                                QSizeF(CallListLook::dialogClose, CallListLook::dialogClose))));
    close->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; }"));
    top->addWidget(close);
    dialog->body()->addLayout(top);
    auto *content = new QVBoxLayout;
    content->setContentsMargins(0, 0, 8, 0);
    content->setSpacing(12);
    content->addWidget(new PictureWidget(QLatin1String(CallListLook::noticeIcon),
                                         QSizeF(CallListLook::dialogIcon, CallListLook::dialogIcon),
                                         QColor::fromRgba(CallListLook::green)),
                       0, Qt::AlignHCenter);
    auto *text = campaignLabel(CallListTexts::text(CallListText::lockedCampaign, vi),
                               CallListLook::textFont, CallListLook::black);
    text->setObjectName(QStringLiteral("lockedText"));
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignCenter);
    content->addWidget(text);
    auto *request = new QPushButton(CallListTexts::text(CallListText::request, vi));
    request->setObjectName(QStringLiteral("lockedRequest"));
    request->setCursor(Qt::PointingHandCursor);
    request->setMinimumHeight(CallListLook::buttonHeight);
    request->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border: "
                                          "none; border-radius: %2px; font-size: %3px; "
                                          "font-weight: bold; padding: 0 16px; }")
                               .arg(campaignCss(CallListLook::green))
                               .arg(CallListLook::buttonRadius)
                               .arg(CallListLook::textFont));
    content->addWidget(request);
    dialog->body()->addLayout(content);
    QPointer<QWidget> owner(dialog);
    connect(close, &QPushButton::clicked, dialog, [owner] {
        if (Navigator *navigator = owner ? Navigator::of(owner) : nullptr)
            navigator->pop();
    });
    // Copied out of the members because the request can outlast the screen: the coroutine below
    // works on these copies and does not touch the screen.
    const auto actions = m_deps.actions;
    const qint64 campaign = m_params.campaignId;
    QPointer<CustomerListScreen> self(this);
    connect(request, &QPushButton::clicked, dialog, [owner, actions, campaign, self, vi] {
        // The locked dialog is popped before the processing dialog is opened, so that pop cannot
        // take away the new dialog instead.
        if (Navigator *navigator = owner ? Navigator::of(owner) : nullptr)
            navigator->pop();
        if (!actions || !self)
            return;
        // The request runs behind its processing dialog; its answer is toasted.
        QPointer<Route> processing =
            openProcessingDialog(self, CallListTexts::text(CallListText::processing, vi));
        spawn(
            [actions, campaign, processing]() -> QCoro::Task<> {
                std::optional<TranfersAgent> answer;
                try {
                    auto asking = actions->changePersonInChargeRequest(campaign);
                    answer = co_await asking;
                } catch (...) {
                    // A failed request is treated like one without an answer. Execution goes on
                    // past the handler so that the processing dialog is closed in this case too.
                    answer.reset();
                }
                Navigator::closeRoute(processing);
                // A toast needs a text to show; without an answer, or with a message that is not a
                // string, the request ends silently once the dialog is closed.
                if (!answer || !answer->message.is_string())
                    co_return;
                MyToast::show(answer->messageText(),
                              answer->success ? MyToastType::success : MyToastType::fail,
                              MyToastDurationType::short_);
            },
            QStringLiteral("campaign exception request"));
    });
    auto showing = showAppDialog(this, dialog, true);
    // The buttons do their work in their own handlers, so the result of the dialog is discarded.
    QCoro::connect(std::move(showing), dialog, [](const QVariant &) {});
}

} // namespace zara::campaigns
