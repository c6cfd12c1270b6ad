/*
 * Runs one customer's page: a scaffold whose body holds a tab band, a stack of three tab pages and
 * a floating ticket button. The first show builds the frame and queues a single fetch; the fetched
 * record then outranks the one the opener gave, and the title and all three pages are made again
 * from it. The tab bar, the stack and the per-tab arrays share one index order (information,
 * notes, history), with m_current naming the shown one. Scrolling, tab changes and body resizes
 * all end in placeButton, which positions the button from the shown tab's end-of-scroll flag.
 */
#include "customers/screens/customer_detail.h"

#include "customers/customer_reading.h"
#include "customers/screens/customer_history.h"
#include "customers/screens/customer_information.h"
#include "customers/screens/customer_notes.h"
#include "customers/screens/customer_page.h"
#include "customers/screens/customer_screen_texts.h"
#include "customers/screens/customers_style.h"
#include "platform/guarded_zone.h"
#include "shared_screens/feature_screens.h"
#include "ui/call_buttons/utils_button.h"
#include "ui/navigation/navigator.h"
#include "ui/navigation/page_transition.h"
#include "ui/scaffold/my_scaffold.h"
#include "ui/sizing/keyboard_inset.h"
#include "ui/theme/app_colors.h"
#include "ui/theme/app_fonts.h"

#include <QDebug>
#include <QEvent>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>

namespace zara::customers {

CustomerDetail::CustomerDetail(CustomerScreensDeps deps, Args args, QWidget *parent)
    : QWidget(parent)
    , m_deps(std::move(deps))
    , m_args(std::move(args))
{
    setObjectName(QStringLiteral("CustomerDetail"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

std::optional<Customer> CustomerDetail::shownCustomer() const
{
    return m_fetched ? m_fetched : m_args.customer;
}

QString CustomerDetail::title() const
{
    const std::optional<Customer> shown = shownCustomer();
    // Uses the record's own id once there is one; before that, a page opened with customerId 42
    // ends its title in "#42".
    return customerTexts(this).text(CustomerText::customer) +
           QStringLiteral("#%1").arg(shown ? shown->id : m_args.customerId);
}

CustomerInformation *CustomerDetail::information() const
{
    // The casts here and in notes() and history() hold only because showTabs inserts the pages at
    // indexes 0, 1 and 2 in this order. Change them together.
    return m_stack ? static_cast<CustomerInformation *>(m_stack->widget(0)) : nullptr;
}

CustomerEntries *CustomerDetail::notes() const
{
    return m_stack ? static_cast<CustomerEntries *>(m_stack->widget(1)) : nullptr;
}

CustomerEntries *CustomerDetail::history() const
{
    return m_stack ? static_cast<CustomerEntries *>(m_stack->widget(2)) : nullptr;
}

// Built once the page stands in the screen tree (its text table); the re-read follows the
// first frame.
void CustomerDetail::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_built)
        return;
    // Set before building, so a page that is hidden and shown again neither rebuilds its frame nor
    // fetches a second time.
    m_built = true;
    MyScaffold::Options frame;
    frame.title = title();
    frame.backgroundColor = AppColors::of(AppColors::transparent);
    frame.onTapAppBar = [this](QWidget *) { scrollToTop(); };
    frame.builder = [this](QWidget *context, double, double, const RelativeUnit &sy,
                           const RelativeUnit &sx) { return buildBody(context, sy, sx); };
    m_scaffold = new MyScaffold(std::move(frame));
    auto *page = new CustomerPage;
    page->setFrame(m_scaffold);
    layout()->addWidget(page);
    QTimer::singleShot(0, this, [this] {
        spawn([this]() { return fetchCustomer(); }, QStringLiteral("customer detail re-read"));
    });
}

QWidget *CustomerDetail::buildBody(QWidget *context, const RelativeUnit &sy, const RelativeUnit &sx)
{
    using namespace customers_style;
    // Kept because showTabs runs again after the fetch, outside this builder, and must size the
    // new pages the same way.
    m_sy = sy;
    m_sx = sx;
    const CustomerTexts &texts = customerTexts(this);
    QWidget *body = CustomerPage::makeBody(context, this);
    m_body = body;
    auto *column = static_cast<QVBoxLayout *>(body->layout());

    auto *band = new QWidget;
    band->setObjectName(QStringLiteral("CustomerTabBand"));
    band->setAttribute(Qt::WA_StyledBackground);
    band->setStyleSheet(
        QStringLiteral("#CustomerTabBand { background: %1; }").arg(AppColors::css(brand)));
    band->setFixedHeight(int(sy(tabBandHeight)));
    auto *bandRow = new QVBoxLayout(band);
    bandRow->setContentsMargins(0, 0, 0, 0);
    m_tabs = new QTabBar;
    m_tabs->setExpanding(true);
    m_tabs->setDrawBase(false);
    m_tabs->setFont(AppFonts::inter(sy(tabTextSize), 600));
    m_tabs->addTab(texts.text(CustomerText::information));
    m_tabs->addTab(texts.text(CustomerText::notes));
    m_tabs->addTab(texts.text(CustomerText::history));
    // Unselected tabs carry a transparent border as thick as the selected one's, so the label does
    // not shift when the selection changes. The side padding is half the scaled text size: 16
    // gives 8px.
    m_tabs->setStyleSheet(
        QStringLiteral("QTabBar::tab { color: %1; background: transparent; padding: %2px; "
                       "border-bottom: %3px solid transparent; } "
                       "QTabBar::tab:selected { border-bottom-color: %1; }")
            .arg(AppColors::css(white))
            .arg(int(sy(tabTextSize) / 2))
            .arg(int(sy(tabIndicator))));
    bandRow->addWidget(m_tabs, 0, Qt::AlignBottom);
    column->addWidget(band);

    m_stack = new QStackedWidget;
    // The scaffold's background is transparent, so the stack paints its own white.
    m_stack->setAutoFillBackground(true);
    QPalette page = m_stack->palette();
    page.setColor(QPalette::Window, AppColors::of(white));
    m_stack->setPalette(page);
    column->addWidget(m_stack, 1);
    // Connected after the tabs were added, because adding the first tab already emits
    // currentChanged. m_current must change before placeButton, which looks up the end flag
    // through it.
    connect(m_tabs, &QTabBar::currentChanged, this, [this](int index) {
        if (index == m_current)
            return;
        m_current = index;
        m_stack->setCurrentIndex(index);
        placeButton();
    });
    showTabs();

    UtilButtonData ticket;
    ticket.image = QStringLiteral("assets/icons/solar_broken_line_icons/add_ticket.png");
    ticket.label = texts.text(CustomerText::ticketCreating);
    ticket.onTap = [this] { openTicketCreating(); };
    UtilsButton::Params params;
    params.icon = QStringLiteral("assets/icons/icon_add");
    params.actions = std::vector<UtilButtonData>{ticket};
    const bool keyboard = KeyboardInset::height() > keyboardInsetPx;
    // buttonBottomPx is added after scaling, so that part of the margin stays the same at every
    // size.
    params.margin =
        QMarginsF(0, 0, sy(buttonRight),
                  keyboard ? sy(buttonBottomKeyboard) : sy(buttonBottom) + buttonBottomPx);
    // A child of the body but not in its layout, so it floats over the tabs. Being created after
    // the stack, it also lies above it; placeButton has to position it by hand.
    m_button = new UtilsButton(sy, sx, std::move(params), body);
    m_button->setObjectName(QStringLiteral("CustomerTicketButton"));
    placeButton();
    return body;
}

// Each tab is made again from the shown customer (the fetched record replaces the
// placeholders); the tab shown stays.
void CustomerDetail::showTabs()
{
    if (!m_stack)
        return;
    const std::optional<Customer> shown = shownCustomer();
    // Left unset while no customer is known, which is different from a known customer whose list
    // is empty.
    std::optional<QList<NoteSummary>> notes;
    std::optional<QStringList> history;
    if (shown) {
        notes = shown->noteSummary;
        history = shown->historySummary;
    }
    // Made under the page (its text table), then moved into the tab view.
    auto *information =
        new CustomerInformation(m_sy, m_sx, shown, m_args.customerName, m_deps, this);
    auto *notesTab = new CustomerNotes(m_sy, m_sx, notes, nullptr, this);
    auto *historyTab = new CustomerHistory(m_sy, m_sx, history, nullptr, this);
    QWidget *made[] = {information, notesTab, historyTab};
    for (int tab = 0; tab < 3; ++tab) {
        // Each page is swapped in place: removing index 0 moves notes down to 0, and inserting the
        // new page at 0 pushes notes back to 1. removeWidget does not delete, hence the
        // deleteLater. On the first build the stack is empty and this branch is skipped.
        if (QWidget *old = m_stack->widget(tab)) {
            m_stack->removeWidget(old);
            old->deleteLater();
        }
        m_stack->insertWidget(tab, made[tab]);
    }
    // Removing the current page makes the stack choose another one, so the user's tab has to be
    // selected again.
    m_stack->setCurrentIndex(m_current);
    follow(0, information->scrollArea());
    follow(1, notesTab->scrollArea());
    follow(2, historyTab->scrollArea());
}

void CustomerDetail::follow(int tab, QScrollArea *area)
{
    m_areas[tab] = area;
    // The check waits for the next event loop turn, so it compares value and maximum after the
    // running scroll or layout step is done. The connection ends with the scroll bar when its page
    // is replaced.
    connect(area->verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this, tab] { QTimer::singleShot(0, this, [this, tab] { checkEnd(tab); }); });
}

void CustomerDetail::checkEnd(int tab)
{
    if (!m_areas[tab])
        return;
    const QScrollBar *bar = m_areas[tab]->verticalScrollBar();
    // With a maximum of 300, a value of 300 counts as the end and 299 does not. The button is
    // placed again only when this answer flips, not on every scroll step.
    const bool end = bar->value() >= bar->maximum();
    if (end == m_atEnd[tab])
        return;
    m_atEnd[tab] = end;
    placeButton();
}

bool CustomerDetail::eventFilter(QObject *watched, QEvent *event)
{
    // No layout manages the button, so a new body size has to move it. The event is still passed
    // on.
    if (watched == m_body && event->type() == QEvent::Resize)
        placeButton();
    return QWidget::eventFilter(watched, event);
}

void CustomerDetail::placeButton()
{
    CustomerPage::placeFloatingButton(m_button, m_body, m_atEnd[m_current], m_sy);
}

void CustomerDetail::openTicketCreating()
{
    Navigator *navigator = Navigator::of(this);
    if (!navigator)
        return;
    FeatureScreenArgs args;
    // Without a known customer the form opens with no "customer" value at all, rather than an
    // empty record.
    if (const std::optional<Customer> shown = shownCustomer())
        args.values.insert(QStringLiteral("customer"), QVariant::fromValue(*shown));
    auto *form = FeatureScreens::create(QStringLiteral("TicketCreating"), args);
    auto pushing = navigator->push(new PageTransition(form, PageTransitionType::slideToLeft));
    QCoro::connect(std::move(pushing), this, [](const QVariant &) {});
}

void CustomerDetail::scrollToTop()
{
    if (QScrollArea *area = m_areas[m_current])
        area->verticalScrollBar()->setValue(0);
}

QCoro::Task<> CustomerDetail::fetchCustomer()
{
    // The page can be destroyed while the read is suspended. The weak pointer detects that, and
    // the local copies of the reader and the id mean nothing is read from the page until the check
    // after the await.
    QPointer<CustomerDetail> self(this);
    std::shared_ptr<CustomerReading> source = m_deps.reading;
    const int id = m_args.customerId;
    std::optional<Customer> fetched;
    if (source) {
        try {
            auto reading = source->customer(id);
            Customer customer = co_await reading;
            fetched = customer;
        } catch (const std::exception &error) {
            qWarning().noquote() << "[Customers] the customer cannot be read again:"
                                 << error.what();
        }
    }
    if (!self)
        co_return;
    // Reached both when the read throws and when there is no reader. A page holding the opener's
    // record keeps showing it; a page with nothing to show closes.
    if (!fetched) {
        if (!m_args.customer)
            CustomerPage::closeRouteOf(this);
        co_return;
    }
    // Must come before title() and showTabs(), since both read the customer through
    // shownCustomer().
    m_fetched = fetched;
    if (m_scaffold && m_scaffold->titleLabel())
        m_scaffold->titleLabel()->setText(title());
    showTabs();
}

} // namespace zara::customers
