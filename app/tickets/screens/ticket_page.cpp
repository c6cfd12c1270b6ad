/*
 * Loads the tickets of one preset page by page and shows them as cards made on demand above a
 * footer. The scroll bar, the pull, the reload button and the first timer all lead to loadMore,
 * which lets one request run at a time under m_loading. Its answer goes into m_tickets, which
 * makeCard reads by row index, so that list and the row count have to change together. render then
 * sets the footer from m_loading and m_tickets. An answer may arrive after the page is gone, so it
 * is checked against a QPointer and m_generation before it touches anything.
 */
#include "tickets/screens/ticket_page.h"

#include "data/envelopes/list_room.h"
#include "platform/guarded_zone.h"
#include "tickets/localization/ticket_texts.h"
#include "tickets/screens/ticket_shimmer.h"
#include "tickets/screens/tickets_style.h"
#include "tickets/ticket_calls.h"
#include "tickets/ticket_presets_bloc.h"
#include "tickets/ticket_shell.h"
#include "ui/buttons/box_button.h"
#include "ui/lists/lazy_list_view.h"
#include "ui/motion/pull_to_refresh.h"
#include "ui/motion/scroll_to_top.h"
#include "ui/scaffold/error_view.h"

#include <QEasingCurve>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QPointer>
#include <QPropertyAnimation>
#include <QScrollBar>
#include <QSet>
#include <QTimer>
#include <QVBoxLayout>

namespace zara::tickets {

namespace {

// A QJsonDocument holds only an array or an object at its top, so a plain value is wrapped in an
// array for the trip through text and taken out again: 5 travels as an array holding 5, and at(0)
// gives 5 back.
nlohmann::json pageJsonOf(const QVariant &value)
{
    const QByteArray text = QJsonDocument(QJsonArray{QJsonValue::fromVariant(value)}).toJson();
    return nlohmann::json::parse(text.toStdString()).at(0);
}

} // namespace

TicketPage::TicketPage(TicketScreenDeps deps, Inputs inputs, QWidget *parent)
    : QWidget(parent)
    , m_deps(std::move(deps))
    , m_inputs(std::move(inputs))
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_list = new LazyListView(this);
    m_list->setObjectName(QStringLiteral("TicketPageList"));
    // The cards stand on the page's ground, as in a scroll area.
    m_list->viewport()->setBackgroundRole(QPalette::NoRole);
    outer->addWidget(m_list);
    const int pad = int(m_deps.sy(tickets_style::cardPadding));
    m_list->setListMargins(QMargins(pad, pad, pad, pad));
    m_list->setSpacing(int(m_deps.sy(tickets_style::cardGap)));
    const int estimate = int(m_deps.sy(tickets_style::cardEstimate));
    m_list->setUniformRows(true);
    m_list->setRowBuilder([this](int index) { return makeCard(index); },
                          [estimate](int) { return estimate; });
    // The empty message and the loading card follow the last card.
    m_footer = new QWidget;
    m_column = new QVBoxLayout(m_footer);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    m_list->setFooter(m_footer);
    m_pull = new PullToRefresh(
        m_list, [this] { refresh(); }, this);
    connect(m_list->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { onScrolled(); });
    if (m_deps.shell) {
        m_deps.shell->listen(this, [this](const TicketPulse &pulse) {
            if (!std::holds_alternative<ticket_pulses::ScrollToTop>(pulse))
                return;
            // A page made without isSelected ignores the pulse, as does one whose tab is not
            // selected.
            if (!m_inputs.isSelected || !m_inputs.isSelected())
                return;
            animateScrollToTop(m_list, tickets_style::scrollToTopMs);
        });
    }
    render();
    // The first page is asked for once the page has been shown.
    QTimer::singleShot(0, this, [this] { startLoading(); });
}

void TicketPage::startLoading()
{
    // m_loading starts as true so that the first render shows the loading card and early scroll
    // events load nothing. It has to be cleared here, or loadMore would return at its own guard.
    m_loading = false;
    loadMore();
}

bool TicketPage::showsPlaceholder() const
{
    return m_shimmer && !m_shimmer->isHidden();
}

QList<NewTicketInfoCard *> TicketPage::cards() const
{
    QList<NewTicketInfoCard *> cards;
    // The cast holds because makeCard, the list's row builder, makes nothing but
    // NewTicketInfoCard.
    for (int index : m_list->builtRows())
        cards << static_cast<NewTicketInfoCard *>(m_list->rowWidget(index));
    return cards;
}

QWidget *TicketPage::makeCard(int index)
{
    NewTicketInfoCard::Callbacks callbacks = m_inputs.callbacks;
    // A card made again later shows the ticket as it was last updated.
    callbacks.onTicketUpdated =
        [this, forward = m_inputs.callbacks.onTicketUpdated](const Ticket &ticket) {
            keepUpdated(ticket);
            if (forward)
                forward(ticket);
        };
    return new NewTicketInfoCard(m_deps, m_tickets.at(index), std::move(callbacks),
                                 m_list->viewport());
}

// Changes only the stored copy, not a card that already stands. A ticket that is not in the list
// is ignored.
void TicketPage::keepUpdated(const Ticket &ticket)
{
    for (Ticket &kept : m_tickets) {
        if (kept.id == ticket.id)
            kept = ticket;
    }
}

QString TicketPage::emptyMessage() const
{
    return m_empty ? m_empty->messageLabel()->text() : QString();
}

void TicketPage::loadMore(bool refresh)
{
    // While a load runs, both kinds of call return here; after the last page only a refresh
    // passes.
    if (m_loading || (m_lastPage && !refresh))
        return;
    m_loading = true;
    if (refresh) {
        m_page = 1;
        m_tickets.clear();
        m_known.clear();
        // The rows go together with m_tickets, since makeCard would otherwise look up an index
        // that no longer exists.
        m_list->setCount(0);
        ++m_generation;
    } else {
        ++m_page;
    }
    render();
    if (!m_deps.calls) {
        m_loading = false;
        --m_page;
        render();
        return;
    }
    QueryParams query{{QStringLiteral("keyword"), m_inputs.keyword.toStdString()}};
    for (auto it = m_inputs.filter.cbegin(); it != m_inputs.filter.cend(); ++it)
        query.set(it.key(), pageJsonOf(it.value()));
    // The request works on copies and reaches the page only through self, because the page may be
    // deleted while the answer is awaited. The copied calls pointer keeps that object alive
    // meanwhile.
    QPointer<TicketPage> self(this);
    auto calls = m_deps.calls;
    const int presetId = m_inputs.preset.id;
    const int page = m_page;
    const quint64 generation = m_generation;
    spawn(
        [self, calls, presetId, page, generation, query]() -> QCoro::Task<> {
            std::optional<MetaListResponse<Ticket>> reply;
            try {
                auto request = calls->tickets(presetId, page, query);
                MetaListResponse<Ticket> answer = co_await request;
                reply = std::move(answer);
            } catch (const std::exception &) {
            }
            // A closed page, or one refreshed since, drops the answer.
            if (!self || generation != self->m_generation)
                co_return;
            self->m_loading = false;
            if (reply && reply->data && !reply->data->isEmpty()) {
                const int before = int(self->m_tickets.size());
                makeRoomForAnnounced(self->m_tickets, reply->meta, reply->data->size());
                for (const Ticket &t : *reply->data) {
                    // Only new ids are appended, so the rows to insert are counted from the list's
                    // growth: with 20 tickets kept and a page of 10 that repeats 2, insertRows
                    // gets 20 and 8.
                    if (!self->m_known.contains(t.id)) {
                        self->m_known.insert(t.id);
                        self->m_tickets << t;
                    }
                }
                self->m_list->insertRows(before, int(self->m_tickets.size()) - before);
                // Page 3 of a totalPage of 3 ends the loading. Without meta no page counts as the
                // last, and scrolling goes on asking.
                self->m_lastPage = reply->meta && page == reply->meta->totalPage;
            } else {
                // A failed or empty answer gives the number back, so that the next load asks for
                // the same page: 4 returns to 3, and the next increment makes it 4 again.
                --self->m_page;
            }
            self->render();
        },
        QStringLiteral("ticket page load"));
}

void TicketPage::refresh()
{
    QPointer<TicketPage> self(this);
    auto presets = m_deps.presets;
    if (!presets || std::holds_alternative<TicketPresetLoading>(presets->state())) {
        loadMore(true);
        return;
    }
    // The counts reload first; the list follows whatever their answer.
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = presets->listen(this, [self, connection](const TicketPresetsState &state) {
        if (std::holds_alternative<TicketPresetLoading>(state))
            return;
        QObject::disconnect(*connection);
        if (self)
            self->loadMore(true);
    });
    // Sent after listening has begun, so that no state this event causes is missed.
    presets->add(GetPresetsEvent{});
}

void TicketPage::render()
{
    // The cards follow the list's rows; here only the footer changes.
    if (!m_shimmer) {
        m_shimmer = new TicketShimmer(m_deps.sy, m_footer);
        m_column->addWidget(m_shimmer);
    }
    m_shimmer->setVisible(m_loading);
    // An empty list counts as empty only when no load is running, so the message and the loading
    // card are not shown together.
    const bool empty = m_tickets.isEmpty() && !m_loading;
    if (empty && !m_empty) {
        BoxButton::Options options;
        options.label = m_deps.text(TicketText::reload);
        options.borderColor = QColor(tickets_style::brand);
        auto *reload = new BoxButton([this] { refresh(); }, m_deps.sx, m_deps.sy, options);
        const QString quoted = QLatin1Char('"') + m_inputs.preset.name + QLatin1Char('"');
        m_empty = new ErrorView(
            {QString(), QString(), m_deps.text(TicketText::noTicketFoundIn) + quoted, reload},
            m_deps.sy, m_deps.sx, m_footer);
        m_column->insertWidget(0, m_empty);
    } else if (!empty && m_empty) {
        m_empty->hide();
        // A click on the reload button inside this view can lead here through refresh and
        // loadMore, so the view is deleted only after that click has been handled.
        m_empty->deleteLater();
        m_empty = nullptr;
    }
    m_list->footerChanged();
}

void TicketPage::onScrolled()
{
    QScrollBar *bar = m_list->verticalScrollBar();
    // With a maximum of 5000 and a distance of 1024, loading starts from 3976 on. Further scroll
    // events in that range are stopped by the guard in loadMore.
    if (bar->value() >= bar->maximum() - tickets_style::loadMoreDistance)
        loadMore();
}

} // namespace zara::tickets
