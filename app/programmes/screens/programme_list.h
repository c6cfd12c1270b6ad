#pragma once

#include "data/envelopes/paged_list_bloc.h"
#include "ui/sizing/relative_unit.h"

#include <QList>
#include <QPointer>
#include <QWidget>
#include <memory>

class QVBoxLayout;

namespace zara {
class LazyListView;
class PullToRefresh;
class SearchTextField;
} // namespace zara

namespace zara::programmes {

// The page that the attendance and contract lists share: their state machine's list page by
// page in a lazy list, the keyword search opened from the title bar, loading on scroll near the
// end, pull-to-refresh, the empty view with its Reload button, and the scroll to the top on a tap
// of the title bar or when a search is cleared. Leaving the page clears the search in the
// machine. A list names its texts and gives its card and loading placeholder.
template <typename Record> class ProgrammeList : public QWidget
{
public:
    using Bloc = PagedListBloc<Record>;

    struct Looks
    {
        QString objectName; // "CheckInList"; the parts are named after it
        QString title;
        QString searchHint;
        QString emptyWithKeyword;
        QString emptyWithoutKeyword;
        QString reload;
        double cardEstimate = 120; // units
    };

    ProgrammeList(std::shared_ptr<Bloc> bloc, Looks looks, QWidget *parent = nullptr);
    ~ProgrammeList() override;

    // Parts a person sees (null before the first show).
    LazyListView *listArea() const { return m_area; }
    SearchTextField *searchField() const { return m_search; }
    QWidget *searchAction() const { return m_searchAction; }
    QWidget *emptyView() const { return m_empty; }
    PullToRefresh *pullToRefresh() const { return m_pull; }
    // The records the rows show now (made or not yet made).
    const QList<Record> &shownRecords() const { return m_shown; }
    // The cards made now (those near the viewport), in list order.
    QList<QWidget *> cards() const;
    // Loading placeholders shown after the rows.
    int shimmerCount() const;
    const QString &keyword() const { return m_keyword; }

    // What the search field reports (submitted text, or "" when cleared).
    void search(const QString &text);
    // Pull-to-refresh and the Reload button.
    void refresh();

protected:
    virtual QWidget *makeCard(const Record &record, const RelativeUnit &sy,
                              const RelativeUnit &sx) = 0;
    virtual QWidget *makeShimmer(const RelativeUnit &sy, const RelativeUnit &sx) = 0;

    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    using State = PagedListState<Record>;

    QWidget *buildBody(QWidget *context, const RelativeUnit &sy, const RelativeUnit &sx);
    QWidget *buildActions(const RelativeUnit &sy);
    void onState(const State &state);
    void render(const State &state);
    void renderRows(const QList<Record> &shown, bool loadingRow);
    void renderEmpty();
    void clearRows();
    void addShimmer();
    void onScrolled();
    void startSearching();
    void scrollToTop();

    std::shared_ptr<Bloc> m_bloc;
    Looks m_looks;
    bool m_built = false;
    RelativeUnit m_sy;
    RelativeUnit m_sx;
    QString m_keyword;
    bool m_searching = false;
    QPointer<LazyListView> m_area;
    QPointer<QWidget> m_rows;
    QVBoxLayout *m_rowsLayout = nullptr;
    QPointer<SearchTextField> m_search;
    QPointer<QWidget> m_searchAction;
    QPointer<QWidget> m_empty;
    QPointer<QWidget> m_loadingRow;
    QPointer<PullToRefresh> m_pull;
    QList<Record> m_shown;
};

} // namespace zara::programmes
