#pragma once

#include "data/models/preset.h"
#include "data/models/ticket.h"
#include "tickets/screens/ticket_card.h"
#include "tickets/screens/ticket_screen_deps.h"

#include <QSet>
#include <QVariantMap>
#include <QWidget>

class QVBoxLayout;

namespace zara {
class ErrorView;
class LazyListView;
class PullToRefresh;
} // namespace zara

namespace zara::tickets {

class TicketShimmer;

// One tab of the ticket list: the tickets of a preset narrowed by the list's keyword and filter,
// loaded page by page (the next one 1024 px before the end), refreshed by pulling down, with a
// loading card under the last one and a message naming the preset when it has none. Each load
// carries the page's generation: a refresh drops the answers of older loads, and appended
// tickets already shown are left out. A page that arrives adds rows to a lazy list: cards are
// made only for the tickets near the viewport.
class TicketPage final : public QWidget
{
public:
    struct Inputs
    {
        Preset preset;
        QString keyword;
        QVariantMap filter;
        NewTicketInfoCard::Callbacks callbacks;
        // Whether this page's tab is the selected one.
        std::function<bool()> isSelected;
    };

    TicketPage(TicketScreenDeps deps, Inputs inputs, QWidget *parent = nullptr);

    const QList<Ticket> &tickets() const { return m_tickets; }
    int pageNumber() const { return m_page; }
    bool isLoading() const { return m_loading; }
    bool isLastPage() const { return m_lastPage; }
    LazyListView *list() const { return m_list; }
    // The cards made now (those near the viewport), in list order.
    QList<NewTicketInfoCard *> cards() const;
    bool showsPlaceholder() const;
    // The empty message, when shown.
    QString emptyMessage() const;

    void loadMore(bool refresh = false);
    // Reloads the counts, then the list from page 1.
    void refresh();

private:
    void render();
    void onScrolled();
    void startLoading();
    QWidget *makeCard(int index);
    void keepUpdated(const Ticket &ticket);

    TicketScreenDeps m_deps;
    Inputs m_inputs;
    int m_page = 0;
    bool m_loading = true;
    bool m_lastPage = false;
    quint64 m_generation = 0;
    QList<Ticket> m_tickets;
    // The ids of m_tickets, to leave out what a further page repeats.
    QSet<int> m_known;
    LazyListView *m_list = nullptr;
    QWidget *m_footer = nullptr;
    QVBoxLayout *m_column = nullptr;
    TicketShimmer *m_shimmer = nullptr;
    ErrorView *m_empty = nullptr;
    PullToRefresh *m_pull = nullptr;
};

} // namespace zara::tickets
