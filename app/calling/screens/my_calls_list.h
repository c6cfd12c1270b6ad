#pragma once

#include "calling/my_calls/my_calls_state.h"
#include "calling/screens/my_call_info_card.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QLineEdit;
class QListView;
class QStackedWidget;

namespace zara {
class PullToRefresh;
}

namespace zara::calling {

class MyCallsBloc;
class MyCallsModel;

// The call history of the calling tab (calling screens), all calls or missed calls only: a
// search box over a white panel that shows the cards of the mode's list (or of its search
// result), a loading placeholder, or "No call" / "No call found" with Reload. Scrolling within
// 2048 px of the end asks for the next page; it reloads when it shows again.
class MyCallsList final : public QWidget
{
    Q_OBJECT
public:
    MyCallsList(MyCallsBloc &bloc, RelativeUnit sx, RelativeUnit sy, bool missedOnly,
                MyCallCardPorts ports, QWidget *parent = nullptr);
    ~MyCallsList() override;

    // The rows near the end of the list from which the next page is asked for.
    static constexpr int pagingReach = 2048;

    // Reloads page 1 (or reruns the search) unless that reload is already running. The pull
    // indicator does not wait for it.
    void refresh();
    void search(const QString &text);

    // What a person sees: "loading", "empty" (with Reload) or "list".
    QString content() const;
    QListView *listView() const { return m_view; }
    QLineEdit *searchField() const { return m_search; }
    QString emptyText() const;
    // The entries shown, in order.
    QList<MyCall> shownCalls() const;
    // Opens the detail panel of row (its card widget takes the row); answers the card.
    MyCallInfoCard *expand(int row);
    // A tap on a row's summary at point (in the row): the info icon opens or closes its panel,
    // anything else offers the call-or-chat sheet.
    void tapRow(int row, QPoint point);
    // The list shows its placeholder row after the entries.
    bool showsMoreRow() const;
    // The list's page flag that counts for the dial-pad button: the search's while it has
    // results, else the list's.
    bool reachedLastPage() const;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void present(const MyCallsState &state);
    void onScroll();
    const QList<MyCall> &modeList(const MyCallsState &state) const;
    const QList<MyCall> &searchList(const MyCallsState &state) const;
    bool isLoading(const MyCallsState &state) const;
    bool isRefreshing(const MyCallsState &state) const;
    bool isSearchLoading(const MyCallsState &state) const;
    bool isSearchLoaded(const MyCallsState &state) const;
    bool vietnamese() const;

    QPointer<MyCallsBloc> m_bloc;
    RelativeUnit m_sx;
    RelativeUnit m_sy;
    bool m_missedOnly;
    MyCallCardPorts m_ports;
    QString m_searchText;
    QLineEdit *m_search = nullptr;
    QStackedWidget *m_pages = nullptr;
    QListView *m_view = nullptr;
    MyCallsModel *m_model = nullptr;
    QLabel *m_emptyText = nullptr;
    QWidget *m_reload = nullptr;
    PullToRefresh *m_pull = nullptr;
    QString m_content;
};

} // namespace zara::calling
