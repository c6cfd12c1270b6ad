#pragma once

#include "data/envelopes/list_ids.h"
#include "data/models/task.h"
#include "data/models/ticket.h"
#include "tasks/screens/task_screens_deps.h"

#include <QList>
#include <QVariantMap>
#include <QWidget>
#include <functional>
#include <optional>

class QPropertyAnimation;

namespace zara {
class ErrorView;
class FilterButton;
class LazyListView;
class PullToRefresh;
class ScrollController;
class SearchTextField;
class UtilsButton;
} // namespace zara

namespace zara::tasks {

class TaskInfoCard;
class TaskShimmer;

// The task list, in three hosts: the tasks tab of a ticket (the ticket's tasks; it tells the
// ticket page when it stands at the very end of its last page), the home's task sheet (the tasks
// without a ticket, with a creation button) and the sheet of the task chart (a fixed list shown
// as given, with no request). Pages load 512 px before the end; a keyword or a filter starts again
// at page 1. Every load carries the list's generation: a refresh, keyword or filter change drops
// the answers of older loads, and tasks already shown are left out of an appended page. It takes
// the tasks created on the bus for its ticket (or, as a fixed list, any) at the top. A page that
// arrives adds rows to a lazy list: cards are made only for the tasks near the viewport.
class Tasks final : public QWidget
{
public:
    struct Options
    {
        std::optional<tickets::Ticket> ticket;
        std::optional<QList<Task>> tasks;
        ScrollController *scrollController = nullptr;
        std::function<void(const Task &)> onUpdated;
        std::function<void()> onEnd;
        std::function<void()> onAwayFromEnd;
        bool showCreatingButton = false;
    };

    Tasks(TaskScreensDeps deps, Options options, QWidget *parent = nullptr);
    ~Tasks() override;

    // The list shows the fixed list as given and asks for nothing.
    bool isFixed() const;
    const QList<Task> &items() const { return m_items; }
    int page() const { return m_page; }
    bool isLoading() const { return m_loading; }
    bool reachedLast() const { return m_reachedLast; }
    const QString &keyword() const { return m_keyword; }
    const QVariantMap &filter() const { return m_filter; }
    bool nothingYet() const { return m_nothingYet; }
    bool buttonHidden() const { return m_buttonHidden; }
    quint64 generation() const { return m_generation; }

    // Parts a person sees (null when the mode has none).
    LazyListView *list() const { return m_list; }
    QWidget *searchRow() const { return m_searchRow; }
    // Whether the search row is meant to show now.
    bool showsSearchRow() const;
    SearchTextField *searchField() const { return m_search; }
    FilterButton *filterButton() const { return m_filterButton; }
    ErrorView *emptyView() const { return m_empty; }
    bool showsEmptyView() const;
    UtilsButton *creatingButton() const { return m_creating; }
    // The cards made now (those near the viewport), in list order.
    QList<TaskInfoCard *> cards() const;
    bool showsShimmer() const;

    void getList(bool refresh = false);
    void refresh();
    void search(const QString &text);
    void applyFilter(const QVariantMap &filter);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildFixed();
    void buildLoading();
    QWidget *buildList(QWidget *parent);
    void listen();
    void onScrolled();
    void onUpdateSuccess(int id, const Task &task);
    void onCreated(int ticketId, const Task &task);
    void render();
    void renderSearch();
    void renderList();
    QWidget *makeCard(int index);
    void placeCreatingButton();
    int bottomSpace() const;

    TaskScreensDeps m_deps;
    Options m_options;
    bool m_fixedGiven = false;
    int m_page = 0;
    bool m_loading = false;
    bool m_reachedLast = false;
    QString m_keyword;
    bool m_buttonHidden = false;
    bool m_nothingYet = true;
    QList<Task> m_items;
    // The ids of m_items, to leave out what a further page repeats.
    ListIds<int> m_knownIds;
    QVariantMap m_filter;
    quint64 m_generation = 0;

    LazyListView *m_list = nullptr;
    TaskShimmer *m_shimmer = nullptr;
    PullToRefresh *m_pull = nullptr;
    QWidget *m_searchRow = nullptr;
    QPropertyAnimation *m_searchSlide = nullptr;
    bool m_searchShown = false;
    SearchTextField *m_search = nullptr;
    FilterButton *m_filterButton = nullptr;
    QWidget *m_content = nullptr;
    ErrorView *m_empty = nullptr;
    UtilsButton *m_creating = nullptr;
};

} // namespace zara::tasks
