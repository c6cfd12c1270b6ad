#pragma once

#include "calling/my_calls/my_calls_state.h"
#include "calling/screens/my_call_info_card.h"

#include <QPointer>
#include <QWidget>
#include <qcoro/qcorotask.h>

class QLabel;
class QLineEdit;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

namespace zara {
class PullToRefresh;
}

namespace zara::calling {

class MyCallsBloc;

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

    // Reloads page 1 (or reruns the search); completes on the first later state that is not
    // the reload (at once when one was running).
    QCoro::Task<> refresh();
    void search(const QString &text);

    // What a person sees: "loading", "empty" (with Reload) or "list".
    QString content() const;
    QScrollArea *scrollArea() const { return m_scroll; }
    QLineEdit *searchField() const { return m_search; }
    QString emptyText() const;
    QList<MyCallInfoCard *> cards() const { return m_cards; }
    // The list shows its placeholder row after the cards.
    bool showsMoreRow() const;
    // The list's page flag that counts for the dial-pad button: the search's while it has
    // results, else the list's.
    bool reachedLastPage() const;

protected:
    void showEvent(QShowEvent *event) override;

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
    QScrollArea *m_scroll = nullptr;
    QWidget *m_rows = nullptr;
    QVBoxLayout *m_rowsLayout = nullptr;
    QWidget *m_moreRow = nullptr;
    QLabel *m_emptyText = nullptr;
    QWidget *m_reload = nullptr;
    PullToRefresh *m_pull = nullptr;
    QList<MyCallInfoCard *> m_cards;
    QString m_content;
};

} // namespace zara::calling
