/*
 * Shows one ticket in three stacked tabs and keeps an add button floating above them. Saves and
 * fresh reads land in m_replacement, and showTicket then redraws the information and history from
 * shownTicket, which prefers that copy to the ticket the page was opened with. The m_atEnd flags,
 * one per tab, are fed by scroll bars for tabs 0 and 2 and by callbacks from the task list for tab
 * 1. placeAddButton reads the flag of the current tab, so it has to run after a flag or the tab
 * changes.
 */
#include "tickets/screens/ticket_detail.h"

#include "shared_screens/feature_screens.h"
#include "tickets/localization/ticket_texts.h"
#include "tickets/screens/ticket_history_list.h"
#include "tickets/screens/ticket_information_tab.h"
#include "tickets/screens/ticket_screens.h"
#include "tickets/screens/tickets_style.h"
#include "tickets/ticket_calls.h"
#include "tickets/ticket_presets_bloc.h"
#include "tickets/ticket_shell.h"
#include "ui/call_buttons/utils_button.h"
#include "ui/text/plain_label.h"

#include <QLabel>
#include <QPointer>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>

namespace zara::tickets {

TicketDetail::TicketDetail(TicketScreenDeps deps, Ticket ticket, Callbacks callbacks,
                           QWidget *parent)
    : QWidget(parent)
    , m_deps(std::move(deps))
    , m_ticket(std::move(ticket))
    , m_callbacks(std::move(callbacks))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_title = new PlainLabel(title(), this);
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setStyleSheet(QStringLiteral("font-weight:bold;font-size:%1px;")
                               .arg(m_deps.sy(tickets_style::titleSize)));
    column->addWidget(m_title);
    m_tabs = new QTabBar(this);
    m_tabs->setExpanding(true);
    m_tabs->setDrawBase(false);
    m_tabs->addTab(m_deps.text(TicketText::information));
    m_tabs->addTab(m_deps.text(TicketText::task));
    m_tabs->addTab(m_deps.text(TicketText::history));
    column->addWidget(m_tabs);
    m_stack = new QStackedWidget(this);
    column->addWidget(m_stack, 1);

    // The callbacks below are handed to other widgets, so they hold a guarded pointer that turns
    // null once the page is destroyed, and a late call then does nothing.
    QPointer<TicketDetail> self(this);
    m_information = new TicketInforCsView(m_deps, shownTicket(), [self](const Ticket &saved) {
        if (self)
            self->onUpdateSuccess(saved);
    });
    m_stack->addWidget(m_information);
    FeatureScreenArgs taskArgs;
    // The list tells when it stands at the very end of its last page, and when it leaves it.
    const std::function<void()> onEnd = [self] {
        if (self && !self->m_atEnd[1]) {
            self->m_atEnd[1] = true;
            self->placeAddButton();
        }
    };
    const std::function<void()> onAway = [self] {
        if (self && self->m_atEnd[1]) {
            self->m_atEnd[1] = false;
            self->placeAddButton();
        }
    };
    // QVariant keeps the exact C++ type it is given, which is why onEnd and onAway are declared as
    // std::function<void()> and not auto: a reader asking for that type would not find it in a
    // variant holding a bare lambda.
    taskArgs.values = {{QStringLiteral("ticket"), QVariant::fromValue(shownTicket())},
                       {QStringLiteral("show_creating_button"), false},
                       {QStringLiteral("on_end"), QVariant::fromValue(onEnd)},
                       {QStringLiteral("on_away_from_end"), QVariant::fromValue(onAway)}};
    taskArgs.onResult = [self](const QVariant &task) {
        if (self)
            self->onTaskUpdateSuccess(task);
    };
    // Pages join the stack in the order of the tabs: information 0, tasks 1, history 2. The same
    // numbers index m_atEnd, so a new or moved tab must change all of them together.
    m_tasks = FeatureScreens::create(QStringLiteral("Tasks"), taskArgs);
    m_stack->addWidget(m_tasks);
    m_history = new TicketHistoryList(m_deps, shownTicket().history);
    m_stack->addWidget(m_history);
    // Connected only after the tabs and pages exist, because QTabBar already emits currentChanged
    // when its first tab is added, at which point m_stack is still null.
    connect(m_tabs, &QTabBar::currentChanged, this, [this](int index) {
        m_stack->setCurrentIndex(index);
        placeAddButton();
    });
    watchEnd(m_information, 0);
    watchEnd(m_history, 2);

    // One permission governs both actions. Without it, or without a shell, m_add stays null, and
    // the methods that move or resize the button return early or skip it.
    if (m_deps.shell && m_deps.shell->permissions().createTicket) {
        UtilsButton::Params params;
        params.icon = QStringLiteral("assets/icons/icon_add");
        params.actions = std::vector<UtilButtonData>{
            {[self] {
                 if (self)
                     self->navigateToTicketCreating();
             },
             QString(), QStringLiteral("assets/icons/solar_broken_line_icons/add_ticket.png"),
             m_deps.text(TicketText::ticketCreating)},
            {[self] {
                 if (self)
                     self->showTaskCreating();
             },
             QString(), QStringLiteral("assets/icons/solar_broken_line_icons/add_task.png"),
             m_deps.text(TicketText::taskCreating)}};
        const double margin = m_deps.sy(tickets_style::fabMargin);
        params.margin = QMarginsF(
            0, 0, margin, m_deps.sy(tickets_style::fabBottom) + tickets_style::fabClearance);
        m_add = new UtilsButton(m_deps.sy, m_deps.sx, std::move(params), this);
        // The button widget is not in the layout; it is stretched over the whole page and raised
        // above it, so resizeEvent has to repeat both steps.
        m_add->setGeometry(rect());
        m_add->raise();
    }
    // The page reads its ticket again once it has been shown.
    QTimer::singleShot(0, this, [this] { fetchTicket(); });
}

QString TicketDetail::title() const
{
    return m_deps.text(TicketText::request) + QStringLiteral(" #") + QString::number(m_ticket.id);
}

int TicketDetail::currentTab() const
{
    return m_tabs->currentIndex();
}

void TicketDetail::fetchTicket()
{
    if (!m_deps.calls)
        return;
    // The answer goes to m_replacement and leaves m_ticket alone, so the id used for the title and
    // for reading stays the one the page was opened with.
    TicketScreens::readTicket(this, m_deps.calls, m_ticket.id, [this](const Ticket &t) {
        m_replacement = t;
        showTicket();
    });
}

void TicketDetail::showTicket()
{
    m_information->setTicket(shownTicket());
    // Each new ticket value builds the history anew.
    auto *history = new TicketHistoryList(m_deps, shownTicket().history);
    const int index = m_stack->indexOf(m_history);
    // The new list takes the old one's place before that is removed: with the history at 2, the
    // new one gets 2, the old one moves to 3, and removing it leaves three pages again.
    m_stack->insertWidget(index, history);
    m_stack->removeWidget(m_history);
    // removeWidget only takes the page out of the stack; it must still be deleted here.
    m_history->deleteLater();
    m_history = history;
    m_atEnd[2] = false;
    watchEnd(m_history, 2);
    // Inserting and removing pages can change the stack's current page, so it is set again from
    // the tab bar, which did not move.
    m_stack->setCurrentIndex(m_tabs->currentIndex());
    placeAddButton();
}

void TicketDetail::watchEnd(QAbstractScrollArea *list, int index)
{
    QPointer<TicketDetail> self(this);
    QScrollBar *bar = list->verticalScrollBar();
    // The test runs after the frame that follows a scroll change, when the extent is laid out;
    // the button moves only when the flag really changes.
    const auto test = [self, bar, index] {
        // The scroll bar is the timer's context, so a pending test is dropped if its list is
        // deleted first, as happens when the history is rebuilt.
        QTimer::singleShot(0, bar, [self, bar, index] {
            // A list that fits without scrolling has a maximum of 0 and does not count as being at
            // its end. With a maximum of 300, a value of 300 does and 299 does not.
            const bool atEnd = bar->maximum() > 0 && bar->value() >= bar->maximum();
            if (self && self->m_atEnd[index] != atEnd) {
                self->m_atEnd[index] = atEnd;
                self->placeAddButton();
            }
        });
    };
    connect(bar, &QScrollBar::valueChanged, this, test);
    // The range also changes without any scrolling, when content is added or the page is resized,
    // and either can move the end.
    connect(bar, &QScrollBar::rangeChanged, this, test);
}

void TicketDetail::placeAddButton()
{
    if (!m_add)
        return;
    // QTabBar reports -1 when it has no current tab; the clamp keeps the index inside the three
    // flags.
    const int index = std::clamp(m_tabs->currentIndex(), 0, 2);
    m_add->setOffsetY(
        m_atEnd[index] ? m_deps.sy(tickets_style::fabAway) + tickets_style::fabClearance : 0.0);
}

void TicketDetail::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_add) {
        m_add->setGeometry(rect());
        m_add->raise();
    }
}

void TicketDetail::onUpdateSuccess(const Ticket &ticket)
{
    m_replacement = ticket;
    showTicket();
    if (m_deps.presets)
        m_deps.presets->add(GetPresetsEvent{});
    // Saving leads on to the tasks tab. The tab change moves the stack and the button through the
    // currentChanged handler; if that tab is already open no signal comes, but showTicket has
    // placed both. The opener is told last, when the page already shows the saved ticket.
    m_tabs->setCurrentIndex(1);
    if (m_callbacks.onUpdateSuccess)
        m_callbacks.onUpdateSuccess(ticket);
}

void TicketDetail::onTaskUpdateSuccess(const std::optional<QVariant> &task)
{
    if (task && m_callbacks.onTaskUpdateSuccess)
        m_callbacks.onTaskUpdateSuccess(task);
}

void TicketDetail::navigateToTicketCreating()
{
    TicketScreens::push(this, FeatureScreens::create(QStringLiteral("TicketCreating"), {}));
}

void TicketDetail::showTaskCreating()
{
    FeatureScreenArgs args;
    args.values = {{QStringLiteral("ticket"), QVariant::fromValue(m_ticket)}};
    TicketScreens::push(this, FeatureScreens::create(QStringLiteral("TaskCreating"), args));
}

} // namespace zara::tickets
