/*
 * Runs the reservation list screen: a title bar, a search field, and a panel that shows either a
 * message, one placeholder or a lazily built list of cards. Pulling, scrolling, searching and the
 * reload button add events to the shared bookings bloc, and each new state comes back through the
 * listener set in the constructor to render(), which decides what is visible. m_keyword steers
 * refresh() and onScrolled() towards the search or the full list. m_shown is the data behind the
 * rows and must be current before the list asks makeRow() for cards.
 */
#include "bookings/screens/booking_list.h"

#include "bookings/booking_shell.h"
#include "bookings/screens/booking_info_card.h"
#include "bookings/screens/bookings_style.h"
#include "data/utils/sip_link_number.h"
#include "shared_screens/appbar_custom1.h"
#include "shared_screens/my_dashboard_bottom_sheet.h"
#include "ui/buttons/box_button.h"
#include "ui/buttons/my_icon_button.h"
#include "ui/call_buttons/utils_button.h"
#include "ui/lists/lazy_list_view.h"
#include "ui/motion/pull_to_refresh.h"
#include "ui/navigation/navigator.h"
#include "ui/scaffold/error_view.h"
#include "ui/sizing/active_window_unit.h"
#include "ui/sizing/keyboard_inset.h"
#include "ui/text_fields/search_text_field.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPropertyAnimation>
#include <QScrollBar>
#include <QVBoxLayout>

namespace zara::bookings {

using style = BookingsStyle;

namespace {

// The light-grey panel with curved upper corners that holds the list.
class BookingPanel final : public QWidget
{
public:
    // The radius must come already scaled; it is used directly in painting.
    BookingPanel(double radius, QWidget *parent)
        : QWidget(parent)
        , m_radius(radius)
    {
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromRgba(style::ground));
        // The shape is drawn taller than the widget by one radius, so its lower curves fall
        // outside and are clipped. With a radius of 20 and a height of 500 it is 520 tall, leaving
        // only the upper corners round.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0, 0, 0, m_radius), m_radius, m_radius);
    }

private:
    double m_radius;
};

// The title bar: a tap anywhere on it that no button takes runs onTap.
class BookingTitleBar final : public QWidget
{
public:
    explicit BookingTitleBar(std::function<void()> onTap, QWidget *parent = nullptr)
        : QWidget(parent)
        , m_onTap(std::move(onTap))
    {
    }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        event->accept();
        if (m_onTap)
            m_onTap();
    }

private:
    std::function<void()> m_onTap;
};

// True for BookingLoading alone; BookingRefreshing and SearchBookingLoading are separate states
// that callers test themselves.
bool isBookingLoading(const BookingState &state)
{
    return std::holds_alternative<BookingLoading>(state);
}

} // namespace

// Builds all the parts first, then subscribes to the bloc, asks for fresh bookings and draws the
// state already there. The order matters: render() uses the widgets without null checks.
BookingList::BookingList(BookingScreensDeps deps, QWidget *parent)
    : QWidget(parent)
    , m_deps(std::move(deps))
    , m_texts(BookingTexts::of(m_deps.vietnamese))
    , m_sx(activeWindowUnit(true))
    , m_sy(activeWindowUnit(false))
{
    setObjectName(QStringLiteral("BookingList"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // The callbacks below are handed to other objects, so they hold a guarded pointer and do
    // nothing once the list is gone.
    QPointer<BookingList> self(this);
    auto *bar = new BookingTitleBar([self] {
        if (self)
            self->scrollToTop();
    });
    auto *barLine = new QHBoxLayout(bar);
    barLine->setContentsMargins(0, 0, px(m_sx(style::fabMargin)), 0);
    auto *appbar = new AppbarCustom1(m_texts.text(BookingText::reservation), style::white, 0, {});
    appbar->setAttribute(Qt::WA_TranslucentBackground);
    barLine->addWidget(appbar, 1);
    MyIconButton::Options searchLook;
    searchLook.icon = QStringLiteral("assets/icons/search");
    searchLook.color = QColor::fromRgba(style::white);
    searchLook.plain = true;
    searchLook.onTap = [self] {
        if (!self)
            return;
        // The flag is set before render(), which derives the visibility of both the icon and the
        // field from it.
        self->m_searchOpen = true;
        self->render(self->m_deps.bookings->state());
    };
    m_searchIcon = new MyIconButton(m_sy, searchLook, bar);
    m_searchIcon->setObjectName(QStringLiteral("BookingSearchIcon"));
    barLine->addWidget(m_searchIcon);
    column->addWidget(bar);

    m_search = new SearchTextField(m_sy, m_sx,
                                   {m_texts.text(BookingText::inputSearchKeywords),
                                    [self](const QString &text) {
                                        if (self)
                                            self->search(text);
                                    },
                                    {},
                                    std::nullopt},
                                   this);
    m_search->setObjectName(QStringLiteral("BookingSearchField"));
    m_search->setContentsMargins(px(m_sx(style::cardSide)), 0, px(m_sx(style::cardSide)),
                                 px(m_sy(style::cardTop)));
    column->addWidget(m_search);

    m_panel = new BookingPanel(m_sy(style::panelRadius), this);
    m_panel->setObjectName(QStringLiteral("BookingPanel"));
    auto *content = new QVBoxLayout(m_panel);
    content->setContentsMargins(0, 0, 0, 0);
    content->setSpacing(0);
    const int side = px(m_sx(style::cardSide));
    // This placeholder stands alone while the first bookings load; m_footer is a second one that
    // follows the last card while more are on their way.
    m_single = new BookingShimmer(m_sy, QMarginsF(side, m_sy(style::cardTop), side, 0), m_panel);
    content->addWidget(m_single);
    m_list = new LazyListView(m_panel);
    m_list->setObjectName(QStringLiteral("BookingCards"));
    // The selector names the list by its object name, so the transparent background does not
    // spread to the cards inside it. Together with the unfilled viewport it lets the panel's grey
    // show through.
    m_list->setStyleSheet(QStringLiteral("#BookingCards{background:transparent;}"));
    m_list->viewport()->setAutoFillBackground(false);
    m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The band below the last card lets it scroll clear of what lies over the bottom of the
    // screen.
    m_list->setListMargins(QMargins(0, 0, 0, bottomBand()));
    m_footer = new BookingShimmer(m_sy, QMarginsF(side, m_sy(style::cardTop), side, 0));
    m_footer->hide();
    m_list->setFooter(m_footer);
    // Cards are made when the list asks for them and not for all bookings at once, so makeRow()
    // must work from an index at any time.
    m_list->setRowBuilder([this](int index) { return makeRow(index); });
    content->addWidget(m_list, 1);
    BoxButton::Options reloadLook;
    reloadLook.label = m_texts.text(BookingText::reload);
    reloadLook.borderColor = QColor::fromRgba(style::accent);
    auto *reload = new BoxButton(
        [self] {
            if (self)
                self->refresh();
        },
        m_sx, m_sy, reloadLook);
    reload->setObjectName(QStringLiteral("BookingReload"));
    m_empty = new ErrorView({QString(), QString(), QString(), reload}, m_sy, m_sx, m_panel);
    content->addWidget(m_empty, 1);
    column->addWidget(m_panel, 1);

    m_pull = new PullToRefresh(
        m_list,
        [self] {
            if (self)
                self->refresh();
        },
        m_list);
    // The pull now stays open until finishRefresh() is called, so every way through refresh() has
    // to either call it or set m_awaitingRefresh for the listener to do so.
    m_pull->setWaitsForFinish(true);
    connect(m_list->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { onScrolled(); });
    // Rows measured after a scroll move the end: the position is looked at again.
    connect(m_list, &LazyListView::visibleRowsChanged, this, [this] { followEnd(); });

    // The permission is read once, here. Without it, or without a provider, m_creating stays null
    // and the code that places the button returns early.
    if (m_deps.permissions && m_deps.permissions().createBooking) {
        UtilsButton::Params params;
        params.icon = QStringLiteral("assets/icons/icon_add");
        params.onTap = [self] {
            if (self)
                MyDashboardBottomSheet::showBookingCreating(self);
        };
        params.direct = true;
        params.margin = QMarginsF(0, 0, m_sy(style::fabMargin), bottomBand());
        // The button is not put in the column: it floats over the whole list and is placed by
        // placeCreatingButton().
        m_creating = new UtilsButton(m_sy, m_sx, std::move(params), this);
        m_creating->setObjectName(QStringLiteral("BookingCreatingButton"));
    }

    m_deps.bookings->listen(this, [this](const BookingState &state) {
        // Any state other than BookingRefreshing ends the wait, so the pull also closes when the
        // refresh ends in something else than new bookings.
        if (m_awaitingRefresh && !std::holds_alternative<BookingRefreshing>(state)) {
            m_awaitingRefresh = false;
            m_pull->finishRefresh();
        }
        // A cleared search brings the full list back at its top.
        const BookingFields &fields = pagedFieldsOf<Booking>(state);
        const bool cleared = std::holds_alternative<SearchBookingLoaded>(state) &&
                             fields.searchItems.isEmpty() && !fields.items.isEmpty();
        render(state);
        if (cleared)
            scrollToTop();
    });
    m_deps.bookings->add(RefreshBookingsEvent{});
    // Shows what the shared bloc already holds, so bookings loaded earlier appear without waiting
    // for the refresh.
    render(m_deps.bookings->state());
}

BookingList::~BookingList()
{
    // Leaving forgets the search in the shared list, so no later visit starts filtered.
    if (m_deps.bookings)
        m_deps.bookings->add(SearchBookingsEvent{QString(), false});
}

// When the keyboard is higher than keyboardSpace the small band is enough; otherwise the larger
// band is used with keyboardSpace added, which is not scaled.
int BookingList::bottomBand() const
{
    if (KeyboardInset::height() > style::keyboardSpace)
        return px(m_sy(style::bottomNear));
    return px(m_sy(style::bottomBand)) + style::keyboardSpace;
}

// Sorts the state into one of three views that exclude each other: empty, single or list.
// BookingLoading without bookings gives the single placeholder, BookingLoading with 20 bookings
// gives 20 cards and the trailing placeholder, and a finished search without hits gives the
// message. Repeated calls with the same state are cheap, because the list is touched only when its
// rows or footer change.
void BookingList::render(const BookingState &state)
{
    const BookingFields &fields = pagedFieldsOf<Booking>(state);
    const bool searchLoading = std::holds_alternative<SearchBookingLoading>(state);
    const bool empty =
        (std::holds_alternative<SearchBookingLoaded>(state) && fields.searchItems.isEmpty()) ||
        (fields.items.isEmpty() && !isBookingLoading(state));
    const bool single = !empty && fields.items.isEmpty() && isBookingLoading(state);

    QList<Booking> shown;
    bool trailing = false;
    if (!empty && !single) {
        // During a search the hits so far are shown with the placeholder after them; with no hits
        // yet, the placeholder is all the list holds.
        if (searchLoading) {
            shown = fields.searchItems;
            trailing = true;
        } else if (!fields.searchItems.isEmpty()) {
            // Hits that are present win over the full list in any other state, so a later state
            // does not throw the user out of the search.
            shown = fields.searchItems;
        } else {
            shown = fields.items;
            trailing = isBookingLoading(state);
        }
    }
    // Without a keyword the message invites the user to create a reservation; with one it suggests
    // checking what was typed.
    m_empty->messageLabel()->setText(m_texts.text(m_keyword.isEmpty()
                                                      ? BookingText::pleaseCreateReservation
                                                      : BookingText::checkInformationOrCreate));
    m_empty->setVisible(empty);
    m_single->setVisible(single);
    m_list->setVisible(!empty && !single);
    if (shown != m_shown) {
        // m_shown is replaced before setCount(), since the rows built from then on read their
        // bookings from it.
        m_shown = shown;
        m_list->setCount(int(m_shown.size()));
    }
    if (trailing != m_trailing) {
        m_trailing = trailing;
        m_footer->setVisible(trailing);
        // The list has to be told, because showing or hiding the footer changes the length of its
        // content.
        m_list->footerChanged();
    }
    // Judged by the full list and not by the hits, so the search field stays on screen when a
    // search finds nothing and the user can correct it.
    const bool hasBookings = !fields.items.isEmpty();
    m_searchIcon->setVisible(!m_searchOpen && hasBookings);
    m_search->setVisible(m_searchOpen && hasBookings);
}

// Builds one card with a copy of its booking. An index past the end gives a card with a default
// booking, as QList::value() does not fail.
QWidget *BookingList::makeRow(int index)
{
    const Booking booking = m_shown.value(index);
    BookingInfoCard::Actions actions;
    QPointer<BookingList> self(this);
    // A tap on a card opens nothing.
    actions.onTap = [self, index] {
        if (self)
            (void)self->m_shown.value(index);
    };
    // The callbacks share ownership of the shell, so it stays alive as long as a card can still
    // use it.
    std::shared_ptr<BookingShell> shell = m_deps.shell;
    actions.call = [self, shell](const QString &number, const QString &name) {
        if (self)
            callGuest(shell.get(), self, number, name);
    };
    actions.openCreator = [self, shell](const User &creator) {
        if (self && shell)
            shell->openStaffProfile(self, creator);
    };
    // Asked for again with each card, so cards built after a change of the masking rule follow the
    // new one. Without a provider the default options stay.
    if (m_deps.masking)
        actions.masking = m_deps.masking();
    const int side = px(m_sx(style::cardSide));
    return new BookingInfoCard(booking, m_texts, m_sy, m_sx,
                               QMarginsF(side, m_sy(style::cardTop), side, 0), std::move(actions),
                               m_list->viewport());
}

// Returns true only when the call was handed to the shell. The number is checked before the shell,
// so a refused number is logged even when there is no shell, and the log line leaves the number
// out.
bool BookingList::callGuest(BookingShell *shell, QWidget *context, const QString &number,
                            const QString &name)
{
    const std::optional<QString> digits = SipLinkNumber::dialable(number);
    if (!digits) {
        qWarning().noquote() << "[Bookings] call refused: the number holds more than a phone "
                                "number";
        return false;
    }
    if (!shell)
        return false;
    // The checked result goes to the shell, not the text that came with the booking.
    shell->placeCall(context, *digits, name);
    return true;
}

// The keyword is stored first because render() picks the message by it; drawing at once keeps that
// message in step with the field before the bloc answers. Text made only of spaces counts as no
// keyword.
void BookingList::search(const QString &text)
{
    m_keyword = text.trimmed();
    render(m_deps.bookings->state());
    m_deps.bookings->add(SearchBookingsEvent{m_keyword, true});
}

// Has three ways through. With a keyword the search is repeated, unless one is loading, and the
// pull closes at once; during a running refresh the pull just closes; otherwise a refresh starts
// and the listener closes the pull.
void BookingList::refresh()
{
    const BookingState &state = m_deps.bookings->state();
    if (!m_keyword.isEmpty()) {
        if (!std::holds_alternative<SearchBookingLoading>(state))
            m_deps.bookings->add(SearchBookingsEvent{m_keyword, true});
        m_pull->finishRefresh();
        return;
    }
    if (std::holds_alternative<BookingRefreshing>(state)) {
        m_pull->finishRefresh();
        return;
    }
    // Set before the event is added, so that a state sent out while add() is still running is not
    // missed by the listener.
    m_awaitingRefresh = true;
    m_deps.bookings->add(RefreshBookingsEvent{});
}

void BookingList::scrollToTop()
{
    if (m_list->isHidden())
        return;
    // No start value is given, so the animation begins at the current position. It belongs to the
    // list and also deletes itself when it stops.
    auto *animation = new QPropertyAnimation(m_list->verticalScrollBar(), "value", m_list);
    animation->setDuration(style::scrollMs);
    animation->setEasingCurve(QEasingCurve::InOutQuad);
    animation->setEndValue(0);
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

// Asks for more before the end is reached. With a maximum of 2000 and a loadAhead of 300, requests
// begin at 1700; the keyword decides whether they go to the search or the full list.
void BookingList::onScrolled()
{
    const qint64 pixels = m_list->scrollOffset();
    const qint64 max = m_list->maxScrollOffset();
    if (pixels >= max - style::loadAhead) {
        if (!m_keyword.isEmpty())
            m_deps.bookings->add(SearchBookingsEvent{m_keyword, false});
        else
            m_deps.bookings->add(GetBookingsEvent{});
    }
    followEnd();
}

// The end counts as reached only when the list is scrolled fully down and the bloc has no further
// page; at the bottom with more to load, the button stays. It runs on scrolling and on changes of
// the visible rows, but acts only when the answer changes.
void BookingList::followEnd()
{
    const qint64 pixels = m_list->scrollOffset();
    const qint64 max = m_list->maxScrollOffset();
    const BookingFields &fields = pagedFieldsOf<Booking>(m_deps.bookings->state());
    const bool reached =
        fields.searchItems.isEmpty() ? fields.hasReachedMax : fields.searchReachedMax;
    const bool atEnd = pixels >= max && reached;
    if (atEnd != m_atEnd) {
        m_atEnd = atEnd;
        placeCreatingButton();
    }
}

void BookingList::placeCreatingButton()
{
    if (!m_creating)
        return;
    // The button's widget covers the whole list, and its own margins and offset set where the
    // button stands. Raising it keeps it above the panel.
    m_creating->setGeometry(rect());
    m_creating->raise();
    // At the end of the list the button is shifted out of the way; anywhere else the offset is
    // zero and it returns to its place.
    m_creating->setOffsetY(m_atEnd ? m_sy(style::fabHidden) + style::keyboardSpace : 0.0);
}

// The button lies outside the layout, so it has to be fitted to the new size by hand.
void BookingList::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeCreatingButton();
}

void BookingList::paintEvent(QPaintEvent *)
{
    // The accent behind the see-through title bar.
    QPainter painter(this);
    // The whole area is filled, and the panel then covers its part, so the accent also shows in
    // the cut-out of the panel's round corners.
    painter.fillRect(rect(), QColor::fromRgba(style::accent));
}

// This and the two checks below use isHidden(), which tells what render() chose even while the
// screen itself is not shown; isVisible() would be false then.
bool BookingList::showsEmptyView() const
{
    return !m_empty->isHidden();
}

bool BookingList::showsSingleShimmer() const
{
    return !m_single->isHidden();
}

bool BookingList::showsTrailingShimmer() const
{
    return !m_list->isHidden() && m_trailing;
}

// Holds only the cards that are built at the moment, so it can be shorter than the list of
// bookings. The cast relies on makeRow() being the list's row builder and returning a
// BookingInfoCard.
QList<BookingInfoCard *> BookingList::cards() const
{
    QList<BookingInfoCard *> cards;
    for (int index : m_list->builtRows())
        cards << static_cast<BookingInfoCard *>(m_list->rowWidget(index));
    return cards;
}

} // namespace zara::bookings
