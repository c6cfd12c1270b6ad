#pragma once

#include "bookings/booking/booking_bloc.h"
#include "bookings/localization/booking_texts.h"
#include "bookings/screens/booking_screens_deps.h"
#include "ui/sizing/relative_unit.h"

#include <QWidget>

namespace zara {
class ErrorView;
class LazyListView;
class MyIconButton;
class PullToRefresh;
class SearchTextField;
class UtilsButton;
} // namespace zara

namespace zara::bookings {

class BookingInfoCard;
class BookingShell;
class BookingShimmer;

// The reservation list ("BookingList"): the bookings that BookingBloc holds as cards, the next
// page (or next search page while a keyword is set) asked for 2048 px before the end, a keyword
// search, pull-to-refresh and a Reload button, and the create button that opens the reservation
// form. It refreshes when it opens and clears the shared search when it goes. At the very end of
// a completely loaded list the create button moves out of view.
class BookingList final : public QWidget
{
public:
    explicit BookingList(BookingScreensDeps deps, QWidget *parent = nullptr);
    ~BookingList() override;

    const QString &keyword() const { return m_keyword; }
    bool isSearchOpen() const { return m_searchOpen; }
    bool atEnd() const { return m_atEnd; }

    // Parts a person sees.
    LazyListView *list() const { return m_list; }
    MyIconButton *searchIcon() const { return m_searchIcon; }
    SearchTextField *searchField() const { return m_search; }
    ErrorView *emptyView() const { return m_empty; }
    UtilsButton *creatingButton() const { return m_creating; } // null without the right
    PullToRefresh *pull() const { return m_pull; }
    bool showsEmptyView() const;
    bool showsSingleShimmer() const;
    // The cards made now, in list order, and whether a trailing placeholder follows them.
    QList<BookingInfoCard *> cards() const;
    bool showsTrailingShimmer() const;

    // Calls a guest from a card: the full number reduced to what a phone dials (digits, '+',
    // '*', '#'); a number holding anything else is refused and logged. Answers whether the
    // number went to the shell.
    static bool callGuest(BookingShell *shell, QWidget *context, const QString &number,
                          const QString &name);

    void search(const QString &text);
    void refresh();
    void scrollToTop();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void render(const BookingState &state);
    void onScrolled();
    // Sets the end flag at the very end of a completely loaded list, clears it elsewhere.
    void followEnd();
    void placeCreatingButton();
    QWidget *makeRow(int index);
    int bottomBand() const;

    BookingScreensDeps m_deps;
    const BookingTexts &m_texts;
    RelativeUnit m_sx;
    RelativeUnit m_sy;
    QString m_keyword;
    bool m_searchOpen = false;
    bool m_atEnd = false;
    bool m_awaitingRefresh = false;
    // What the list shows: the source list and whether a trailing placeholder follows.
    QList<Booking> m_shown;
    bool m_trailing = false;

    MyIconButton *m_searchIcon = nullptr;
    SearchTextField *m_search = nullptr;
    QWidget *m_panel = nullptr;
    LazyListView *m_list = nullptr;
    BookingShimmer *m_single = nullptr;
    BookingShimmer *m_footer = nullptr;
    ErrorView *m_empty = nullptr;
    PullToRefresh *m_pull = nullptr;
    UtilsButton *m_creating = nullptr;
};

} // namespace zara::bookings
