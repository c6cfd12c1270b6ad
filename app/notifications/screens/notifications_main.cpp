/*
 * Lays out the notification centre: tabs, a read-all button and a body showing a spinner, the list
 * or an error view. The statistics machine drives tabs and counts through applyCategories, the
 * list machine drives the body through applyList. Changing tabs, refreshing and reading all ask
 * the shell for connectivity first; loading a further page does not. m_current is the selected
 * type, empty for all, and m_pageBy and m_loadingBy keep the page and the running load per type.
 * Each coroutine checks after an await that the view still exists.
 */
#include "notifications/screens/notifications_main.h"

#include "notifications/centre/all_notifications_bloc.h"
#include "notifications/centre/notification_calls.h"
#include "notifications/centre/notification_category_bloc.h"
#include "notifications/localization/notification_texts.h"
#include "notifications/notifications_log.h"
#include "notifications/screens/notification_card.h"
#include "notifications/screens/notification_shell.h"
#include "notifications/screens/notification_tap.h"
#include "notifications/screens/notifications_style.h"
#include "notifications/screens/read_all_dialog.h"
#include "platform/guarded_zone.h"
#include "ui/dialogs/circular_spinner.h"
#include "ui/lists/lazy_list_view.h"
#include "ui/scaffold/error_view.h"
#include "ui/text/plain_label.h"
#include "ui/toast/my_toast.h"

#include <QGraphicsOpacityEffect>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

namespace zara::notifications {

namespace {

// Leaves the error view's sizes unscaled.
RelativeUnit centreUnit()
{
    return [](double v) { return v; };
}

// A count below 1 adds nothing: "Tasks" with 3 becomes "Tasks (3)", with 0 it stays "Tasks".
QString withCount(const QString &name, int count)
{
    return count >= 1 ? name + QStringLiteral(" (") + QString::number(count) + QLatin1Char(')')
                      : name;
}

} // namespace

NotificationsMain::NotificationsMain(NotificationsSetup setup, QWidget *parent)
    : QWidget(parent)
    , m_setup(std::move(setup))
{
    setObjectName(QStringLiteral("NotificationsMain"));
    // The background through the palette: a style sheet here would restyle every card below.
    QPalette background = palette();
    background.setColor(QPalette::Window, QColor::fromRgba(NotificationsStyle::pageBackground));
    setPalette(background);
    setAutoFillBackground(true);
    // Made before the list and the first applyList, since the row builder and applyList both use
    // it.
    m_tap = new NotificationTap(m_setup.shell, m_setup.categories, m_setup.calls, this);
    connect(m_tap, &NotificationTap::changed, this, &NotificationsMain::refreshCard);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *header = new QWidget(this);
    header->setObjectName(QStringLiteral("NotificationsHeader"));
    header->setAttribute(Qt::WA_StyledBackground);
    // The mask drops the alpha byte and the padding keeps six digits, so 0xFF0A1B2C is written as
    // 0a1b2c. The id selector keeps the background off the header's children, while the tab rules
    // reach the bar inside it.
    header->setStyleSheet(
        QStringLiteral("#NotificationsHeader { background: #%1; }"
                       "QTabBar::tab { color: white; padding: %2px %3px; "
                       "background: transparent; }"
                       "QTabBar::tab:selected { border-bottom: %4px solid white; "
                       "font-weight: bold; }")
            .arg(NotificationsStyle::headerBackground & 0xFFFFFF, 6, 16, QLatin1Char('0'))
            .arg(NotificationsStyle::tabPaddingY)
            .arg(NotificationsStyle::tabPaddingX)
            .arg(NotificationsStyle::tabUnderline));
    header->setFixedHeight(NotificationsStyle::headerHeight);
    auto *headerColumn = new QVBoxLayout(header);
    headerColumn->setContentsMargins(NotificationsStyle::headerPaddingX, 0,
                                     NotificationsStyle::headerPaddingX, 0);
    headerColumn->addStretch(1);
    m_tabs = new QTabBar(header);
    m_tabs->setObjectName(QStringLiteral("notificationTabs"));
    m_tabs->setExpanding(false);
    m_tabs->setUsesScrollButtons(true);
    m_tabs->setDrawBase(false);
    // Added before the signal is connected: the first tab becomes current at once, and the signal
    // would start a load from within the constructor.
    m_tabs->addTab(texts().text(NotificationText::all));
    headerColumn->addWidget(m_tabs);
    column->addWidget(header);
    connect(m_tabs, &QTabBar::currentChanged, this, [this](int index) {
        // rebuildTabs sets the flag while it adds and removes tabs, so that its changes of the
        // current tab do not each start a load.
        if (!m_changingTabs)
            selectTab(index);
    });

    auto *readAllRow = new QHBoxLayout;
    readAllRow->setContentsMargins(
        NotificationsStyle::readAllPaddingX, NotificationsStyle::readAllPaddingY,
        NotificationsStyle::readAllPaddingX, NotificationsStyle::readAllPaddingY);
    readAllRow->addStretch(1);
    auto *readAll =
        new QPushButton(texts().text(NotificationText::readAll) + QStringLiteral(" ✓"), this);
    readAll->setObjectName(QStringLiteral("readAll"));
    readAll->setFlat(true);
    readAll->setCursor(Qt::PointingHandCursor);
    readAll->setStyleSheet(
        QStringLiteral("color: #%1; border: none;")
            .arg(NotificationsStyle::readAllText & 0xFFFFFF, 6, 16, QLatin1Char('0')));
    m_readAll = readAll;
    readAllRow->addWidget(m_readAll);
    column->addLayout(readAllRow);
    connect(m_readAll, &QAbstractButton::clicked, this, &NotificationsMain::openReadAll);

    m_body = new QStackedWidget(this);
    m_spinner =
        new CircularSpinner(3.0, QColor::fromRgba(NotificationsStyle::headerBackground), m_body);
    m_spinner->setObjectName(QStringLiteral("spinner"));
    m_body->addWidget(m_spinner);
    m_list = new LazyListView(m_body);
    m_list->setObjectName(QStringLiteral("notificationList"));
    // A card's height follows its content, so the rows differ and the builder comes with an
    // estimate.
    m_list->setUniformRows(false);
    m_list->setRowBuilder(
        [this](int index) -> QWidget * {
            // applyList changes m_items before it gives the list the new count, so an index from
            // the old count may lie past the end.
            if (index < 0 || index >= m_items.size())
                return nullptr;
            const Notification item = m_items[index];
            // The callback needs the card but is itself an argument of the card's constructor, so
            // it captures this empty holder, which is filled right after. The holder turns null
            // when the card is deleted.
            auto holder = std::make_shared<QPointer<NotificationCard>>();
            QPointer<NotificationTap> tap(m_tap);
            // The card may be gone once the routing rebuilt the list: the tap keeps its own copy
            // of the notification.
            auto *card = new NotificationCard(m_tap->shown(item), [holder, tap, item]() {
                if (tap)
                    tap->tap(*holder, item);
            });
            *holder = card;
            return card;
        },
        [](int) { return NotificationsStyle::cardEstimate; });
    m_listEnd = new QWidget;
    auto *endRow = new QHBoxLayout(m_listEnd);
    auto *endSpinner =
        new CircularSpinner(2.0, QColor::fromRgba(NotificationsStyle::headerBackground));
    endSpinner->setFixedSize(NotificationsStyle::spinnerSide, NotificationsStyle::spinnerSide);
    endRow->addWidget(endSpinner, 0, Qt::AlignCenter);
    m_list->setFooter(m_listEnd);
    m_list->setReloadAction([this] { refresh(); });
    m_body->addWidget(m_list);
    column->addWidget(m_body, 1);
    connect(m_list, &LazyListView::visibleRowsChanged, this, [this] {
        // Asks for more once the offset passes the given share of the range: with a share of 0.8
        // and a maximum of 1000, from 800 on. A list that fits has a maximum of 0 and does not
        // ask. The signal may come many times, and loadMore itself turns away the repeats.
        const qint64 max = m_list->maxScrollOffset();
        if (max > 0 &&
            m_list->scrollOffset() >= qint64(double(max) * NotificationsStyle::loadMoreAt))
            loadMore();
    });

    if (m_setup.categories) {
        m_setup.categories->listen(
            this, [this](const NotificationCategoryState &state) { applyCategories(state); });
        // Shows the state already at hand, so the tabs need not wait for the next change.
        applyCategories(m_setup.categories->state());
        m_setup.categories->add(FetchNotificationCategory{});
    }
    if (m_setup.list) {
        m_setup.list->listen(this,
                             [this](const AllNotificationsState &state) { applyList(state); });
        applyList(m_setup.list->state());
    }

    // The first load, silent offline.
    QPointer<NotificationsMain> self(this);
    auto shell = m_setup.shell;
    spawn(
        [self, shell]() -> QCoro::Task<> {
            bool online = false;
            if (shell) {
                auto asking = shell->isOnline();
                online = co_await asking;
            }
            if (!self || !online)
                co_return;
            // The empty key stands for the "all" tab. The event is sent here without loadForType,
            // so the loading flag is set by hand; without it a scroll could ask for page 1 while
            // page 0 is still on its way.
            self->m_pageBy.insert(QString(), 0);
            self->m_loadingBy.insert(QString(), true);
            if (self->m_setup.list)
                self->m_setup.list->add(FilterNotificationsEvent{QString(), 0});
            if (self->m_setup.categories)
                self->m_setup.categories->add(RefreshNotificationCategory{});
        },
        QStringLiteral("first notifications"));
}

NotificationsMain::~NotificationsMain() = default;

const NotificationTexts &NotificationsMain::texts() const
{
    return NotificationTexts::of(m_setup.vietnamese);
}

QWidget *NotificationsMain::currentBody() const
{
    return m_body->currentWidget();
}

void NotificationsMain::applyCategories(const NotificationCategoryState &state)
{
    m_categoriesLoaded = std::holds_alternative<NotificationCategoryLoaded>(state);
    m_data = categoryModelOf(state).data;
    QStringList keys;
    // Types with no notifications get no tab, and until the statistics are loaded only "all"
    // remains.
    if (m_categoriesLoaded) {
        for (const NotificationStatistic &entry : m_data.statistic) {
            if (entry.total > 0)
                keys << entry.object;
        }
    }
    // Only a change in the types or their order touches the tabs themselves; new counts merely
    // change the labels and leave the selection alone.
    const bool structure = keys != m_keys;
    // Set before rebuildTabs, which may select a tab and so look up its type here.
    m_keys = keys;
    if (structure)
        rebuildTabs(1 + int(m_keys.size()));
    relabelTabs();
    const bool any = m_data.total_unread >= 1;
    // The effect on the button is itself the record of being dimmed: it is made once, and setting
    // null deletes it when something is unread again. The dimmed button still takes clicks, which
    // openReadAll ignores.
    auto *effect = qobject_cast<QGraphicsOpacityEffect *>(m_readAll->graphicsEffect());
    if (!any && !effect) {
        effect = new QGraphicsOpacityEffect(m_readAll);
        effect->setOpacity(NotificationsStyle::dimmedReadAll);
        m_readAll->setGraphicsEffect(effect);
    } else if (any && effect) {
        m_readAll->setGraphicsEffect(nullptr);
    }
}

// Adds or removes tabs at the end until there are count of them; relabelTabs sets the texts
// afterwards. The selection is kept by position, not by type, so the same tab may now stand for
// another type.
void NotificationsMain::rebuildTabs(int count)
{
    const int remembered = m_tabs->currentIndex();
    m_changingTabs = true;
    while (m_tabs->count() > count)
        m_tabs->removeTab(m_tabs->count() - 1);
    while (m_tabs->count() < count)
        m_tabs->addTab(QString());
    // Going to tab 0 while signals are ignored makes the later return to the remembered tab a real
    // change, which runs selectTab and loads the type now at that position.
    m_tabs->setCurrentIndex(0);
    m_changingTabs = false;
    // With tab 2 remembered and 3 tabs, tab 2 is chosen again. With tab 3 remembered it no longer
    // exists, and since the bar already stands on 0 and would send no signal, selectTab is called
    // directly. A remembered tab 0 needs no new load.
    if (remembered > 0 && remembered < count)
        m_tabs->setCurrentIndex(remembered);
    else if (remembered > 0)
        selectTab(0);
}

void NotificationsMain::relabelTabs()
{
    const QString all = texts().text(NotificationText::all);
    m_tabs->setTabText(0, m_categoriesLoaded ? withCount(all, m_data.total_unread) : all);
    int tab = 1;
    // Skips the same entries as applyCategories, so the tab numbers keep step with m_keys: totals
    // of 4, 0 and 2 label tab 1 from the first entry and tab 2 from the third.
    for (const NotificationStatistic &entry : m_data.statistic) {
        if (!m_categoriesLoaded || entry.total <= 0)
            continue;
        if (tab < m_tabs->count())
            m_tabs->setTabText(tab, withCount(entry.name, entry.unread));
        ++tab;
    }
}

void NotificationsMain::selectTab(int index)
{
    // Tab 2 gives m_keys[1]; tab 0, or an index past the types, gives the empty key for "all".
    const QString key = index > 0 && index - 1 < m_keys.size() ? m_keys[index - 1] : QString();
    m_current = key;
    m_pageBy.insert(key, 0);
    // Cleared so that the load below is not turned away because of an earlier one for the same tab
    // that has not answered yet.
    m_loadingBy.insert(key, false);
    loadForType(key);
}

// Asks for the page that m_pageBy holds for the type when the connectivity answer arrives, which
// is page 0 after a change of tab.
void NotificationsMain::loadForType(const QString &key)
{
    QPointer<NotificationsMain> self(this);
    auto shell = m_setup.shell;
    spawn(
        [self, shell, key]() -> QCoro::Task<> {
            bool online = false;
            if (shell) {
                auto asking = shell->isOnline();
                online = co_await asking;
            }
            if (!self)
                co_return;
            if (!online) {
                // Cleared so that a later try is not taken for a second load.
                self->m_loadingBy.insert(key, false);
                MyToast::show(self->texts().text(NotificationText::noConnection),
                              MyToastType::fail);
                co_return;
            }
            // Checked after the await and not before it: when two calls wait for the connectivity
            // answer together, the first to go on sets the flag and the second stops here.
            if (self->m_loadingBy.value(key))
                co_return;
            self->m_loadingBy.insert(key, true);
            if (self->m_setup.list)
                self->m_setup.list->add(FilterNotificationsEvent{key, self->m_pageBy.value(key)});
        },
        QStringLiteral("notifications of a tab"));
}

void NotificationsMain::applyList(const AllNotificationsState &state)
{
    if (std::holds_alternative<AllNotificationsLoading>(state)) {
        if (m_pageBy.value(m_current) == 0)
            m_body->setCurrentWidget(m_spinner);
        else
            showError();
        return;
    }
    if (!isShownList(state)) {
        showError();
        return;
    }
    const NotificationListFields &fields = listFieldsOf(state);
    QList<Notification> items;
    // The state's list may hold several types, so a tab keeps just its own, while "all" keeps
    // everything.
    for (const Notification &item : fields.notifications) {
        if (m_current.isEmpty() || item.type == m_current)
            items << item;
    }
    // A list has come, even if it is empty for this tab, so loadMore may ask again.
    m_loadingBy.insert(m_current, false);
    // Nothing left for this tab shows the no-data view with its reload button in place of an empty
    // list.
    if (items.isEmpty()) {
        m_items.clear();
        m_list->setCount(0);
        showError();
        return;
    }
    // A freshly loaded first page brings its own read flags, so the local marks go. This comes
    // before the rows are built, as the row builder reads those marks.
    if (std::holds_alternative<AllNotificationsLoaded>(state) && fields.page == 0)
        m_tap->clear();
    const QList<Notification> previous = m_items;
    m_items = items;
    // True when the old ids are the unchanged beginning of the new ones and the list is on screen.
    // Ids 1, 2 becoming 1, 2, 3 insert one row at index 2; 3, 1, 2 set the count anew. The sizes
    // are compared first because std::equal reads as many new items as there are old ones.
    const bool appended =
        previous.size() <= items.size() && !previous.isEmpty() &&
        m_body->currentWidget() == m_list &&
        std::equal(previous.begin(), previous.end(), items.begin(),
                   [](const Notification &a, const Notification &b) { return a.id == b.id; });
    if (appended) {
        // Of the rows that stay, only those whose read flag differs are refreshed.
        for (int i = 0; i < previous.size(); ++i) {
            if (previous[i].read != items[i].read)
                m_list->refreshRow(i);
        }
        if (items.size() > previous.size())
            m_list->insertRows(int(previous.size()), int(items.size() - previous.size()));
    } else {
        m_list->setCount(int(items.size()));
    }
    // The spinner at the end stays as long as more pages can come.
    m_listEnd->setVisible(!fields.hasReachedMax);
    m_list->footerChanged();
    m_body->setCurrentWidget(m_list);
}

void NotificationsMain::showError()
{
    // The old view leaves the stack at once but is deleted later, since its own reload button may
    // have led here and still be handling the click.
    if (m_error) {
        m_body->removeWidget(m_error);
        m_error->deleteLater();
    }
    auto *reload = new QPushButton(texts().text(NotificationText::reload));
    reload->setObjectName(QStringLiteral("reload"));
    connect(reload, &QAbstractButton::clicked, this, [this] { loadForType(m_current); });
    ErrorView::Options options;
    options.message = texts().text(NotificationText::noData);
    options.button = reload;
    m_error = new ErrorView(options, centreUnit(), centreUnit(), m_body);
    m_error->setObjectName(QStringLiteral("notificationsError"));
    m_body->addWidget(m_error);
    m_body->setCurrentWidget(m_error);
}

void NotificationsMain::loadMore()
{
    if (!m_setup.list)
        return;
    const AllNotificationsState &state = m_setup.list->state();
    // No request goes out before a list is shown, after the last page, or while this tab is still
    // loading.
    if (!isShownList(state) || listFieldsOf(state).hasReachedMax || m_loadingBy.value(m_current))
        return;
    // Set here without waiting for anything, so further scroll signals stop at the check above
    // until applyList clears it.
    m_loadingBy.insert(m_current, true);
    const int page = m_pageBy.value(m_current) + 1;
    // The page moves on before the answer comes: from page 0 the event asks for 1, and the next
    // call for 2.
    m_pageBy.insert(m_current, page);
    logCentre(
        QStringLiteral("===== Load More Page for type %1: %2 =====").arg(m_current).arg(page));
    m_setup.list->add(FilterNotificationsEvent{m_current, page});
}

void NotificationsMain::refresh()
{
    QPointer<NotificationsMain> self(this);
    auto shell = m_setup.shell;
    spawn(
        [self, shell]() -> QCoro::Task<> {
            bool online = false;
            if (shell) {
                auto asking = shell->isOnline();
                online = co_await asking;
            }
            if (!self)
                co_return;
            if (!online) {
                MyToast::show(self->texts().text(NotificationText::noConnection),
                              MyToastType::fail);
                co_return;
            }
            // Read after the await, so the tab the user is on by now is refreshed, not the one
            // shown when the refresh began.
            const QString key = self->m_current;
            self->m_pageBy.insert(key, 0);
            self->m_loadingBy.insert(key, false);
            // The statistics are fetched along with the list, so the tabs and counts follow the
            // same refresh.
            if (self->m_setup.categories)
                self->m_setup.categories->add(RefreshNotificationCategory{});
            if (self->m_setup.list)
                self->m_setup.list->add(FilterNotificationsEvent{key, 0});
        },
        QStringLiteral("notifications refresh"));
}

void NotificationsMain::openReadAll()
{
    // The dialog pointer also tells that the question is open, so a second click does not stack
    // another one.
    if (m_data.total_unread <= 0 || m_dialog)
        return;
    m_dialog = new ReadAllDialog(texts().text(NotificationText::readAllQuestion),
                                 texts().text(NotificationText::no),
                                 texts().text(NotificationText::yes), this);
    // Covers the whole page; resizeEvent keeps it so.
    m_dialog->setGeometry(rect());
    connect(m_dialog, &ReadAllDialog::declined, this, &NotificationsMain::closeReadAll);
    connect(m_dialog, &ReadAllDialog::accepted, this, &NotificationsMain::confirmReadAll);
    m_dialog->show();
    m_dialog->raise();
}

void NotificationsMain::confirmReadAll()
{
    QPointer<NotificationsMain> self(this);
    auto shell = m_setup.shell;
    auto calls = m_setup.calls;
    // Disabled but left open, so a second yes cannot start another request while this one runs.
    if (m_dialog)
        m_dialog->setEnabled(false);
    spawn(
        [self, shell, calls]() -> QCoro::Task<> {
            bool online = false;
            if (shell) {
                auto asking = shell->isOnline();
                online = co_await asking;
            }
            if (!self)
                co_return;
            if (!online) {
                MyToast::show(self->texts().text(NotificationText::noConnection),
                              MyToastType::fail);
                self->closeReadAll();
                co_return;
            }
            bool done = false;
            // Without a calls object done stays false, and the user sees the failure message.
            if (calls) {
                try {
                    auto request = calls->readAll();
                    co_await request;
                    done = true;
                } catch (...) {
                    done = false;
                }
            }
            // The view may also have closed during the request, so the check is made again before
            // anything of it is used.
            if (!self)
                co_return;
            if (done) {
                // After success nothing is marked by hand: the first page and the statistics are
                // fetched again, and applyList drops the local marks once that page is loaded.
                const QString key = self->m_current;
                self->m_pageBy.insert(key, 0);
                self->m_loadingBy.insert(key, false);
                if (self->m_setup.list)
                    self->m_setup.list->add(FilterNotificationsEvent{key, 0});
                if (self->m_setup.categories)
                    self->m_setup.categories->add(RefreshNotificationCategory{});
            } else {
                MyToast::show(self->texts().text(NotificationText::readAllFailed),
                              MyToastType::fail);
            }
            // Both outcomes close the question, so after a failure the user starts again from the
            // button.
            self->closeReadAll();
        },
        QStringLiteral("read all notifications"));
}

void NotificationsMain::closeReadAll()
{
    if (!m_dialog)
        return;
    // Hidden at once and deleted later, because the call may come from the dialog's own signal.
    // Clearing the pointer lets openReadAll ask again.
    m_dialog->hide();
    m_dialog->deleteLater();
    m_dialog = nullptr;
}

// Runs when a tap sets or takes back a mark. m_items keeps its own read flag, as the row builder
// gets the marked copy from the tap. An id no longer in the list changes nothing, and one that
// occurs twice refreshes both rows.
void NotificationsMain::refreshCard(int id)
{
    for (int i = 0; i < m_items.size(); ++i) {
        if (m_items[i].id == id)
            m_list->refreshRow(i);
    }
}

void NotificationsMain::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The dialog is in no layout, so it has to be given the new size by hand.
    if (m_dialog)
        m_dialog->setGeometry(rect());
}

} // namespace zara::notifications
