/*
 * Shows the spa booking page: a card with the store field, the month and year boxes and a strip of
 * days, and below it a card with the chosen stores, their rooms and the calendar of the open room.
 * User actions change the page's members and add events to the blocs in m_deps; the blocs'
 * stateChanged signals come back to storesChanged, bookingsChanged or rebuildStores. rebuildStores
 * redraws the stores card from those members and the blocs' current states, so the members have to
 * be set before it runs. A missing bloc is skipped.
 */
#include "spa/screens/booking_spa.h"

#include "spa/bookings/show_booking_bloc.h"
#include "spa/screens/booking_spa_calendar.h"
#include "spa/screens/spa_style.h"
#include "spa/screens/spa_texts.h"
#include "spa/screens/spa_widgets.h"
#include "spa/spa_log.h"
#include "spa/spa_shell.h"
#include "spa/staff/spa_staff_blocs.h"
#include "spa/statuses/booking_status_bloc.h"
#include "spa/stores/list_spa_store_blocs.h"
#include "ui/dates/wall_clock.h"
#include "ui/dialogs/show_app_dialog.h"
#include "ui/navigation/navigator.h"
#include "ui/text/plain_label.h"
#include "ui/toast/my_toast.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

namespace zara::spa {

namespace {

// Pads with a zero to two digits: 3 gives "03" and 12 gives "12". The day strip, the month box and
// the dates sent to the server rely on this form.
QString twoDigits(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

// Accepts integer text alone: "9" gives 9, while "9:30" or an empty text gives nullopt, which
// rebuildStores turns into a "no data" line instead of a calendar.
std::optional<int> wholeHour(const QString &text)
{
    bool ok = false;
    const int hour = text.toInt(&ok);
    if (!ok)
        return std::nullopt;
    return hour;
}

// A row of the stores card: its text at the left, an arrow at the right; the text is also the
// button's accessible name.
QPushButton *spaRowButton(const QString &text, QStyle::StandardPixmap arrow, int indent, int weight,
                          const RelativeUnit &sy, QWidget *parent)
{
    auto *button = new QPushButton(parent);
    button->setAccessibleName(text);
    button->setFlat(true);
    button->setMinimumHeight(px(sy(SpaStyle::rowButtonHeight)));
    button->setStyleSheet(QStringLiteral("QPushButton { border: none; }"));
    // The button draws no text itself; label and arrow are child widgets in its layout. They let
    // mouse events through, so a click on them still reaches the button.
    auto *row = new QHBoxLayout(button);
    row->setContentsMargins(indent, 0, SpaStyle::rowEnd, 0);
    QLabel *label = spaLabel(text, sy(SpaStyle::textFont), SpaStyle::black, weight, button);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(label, 1);
    auto *mark = new PlainLabel(button);
    mark->setPixmap(button->style()->standardIcon(arrow).pixmap(px(sy(SpaStyle::rowArrow))));
    mark->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(mark);
    return button;
}

QWidget *whiteCard(QWidget *parent, const RelativeUnit &sy, const char *name)
{
    auto *card = new QWidget(parent);
    card->setObjectName(QString::fromLatin1(name));
    // Makes a plain QWidget paint its style sheet background. The selector below names the card's
    // id, so the white does not spread to child widgets.
    card->setAttribute(Qt::WA_StyledBackground);
    card->setStyleSheet(QStringLiteral("#%1 { background: white; border-radius: %2px; }")
                            .arg(QString::fromLatin1(name))
                            .arg(px(sy(SpaStyle::cardRadius))));
    return card;
}

// The store dialog: every store with its mark, "all stores", "deselect all", cancel and
// confirm. Works on a copy of the marks.
class SpaStoreDialog final : public DialogFrame
{
public:
    SpaStoreDialog(const QList<BookingSpa::StoreEntry> &stores, QList<int> marks, bool vi,
                   const RelativeUnit &sy, std::function<void(QList<int>)> onConfirm)
        : DialogFrame(QMargins(SpaStyle::dialogPadding, SpaStyle::dialogPadding,
                               SpaStyle::dialogPadding, SpaStyle::dialogBottom))
        , m_marks(std::move(marks))
        , m_count(int(stores.size()))
    {
        setObjectName(QStringLiteral("spaStoreDialog"));
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        setFixedHeight(
            px(sy(stores.size() >= SpaStyle::storeDialogTallFrom ? SpaStyle::storeDialogTallHeight
                                                                 : SpaStyle::storeDialogHeight)));
        auto *deselect = new QPushButton(spaText(SpaText::deselectAll, vi), this);
        deselect->setFlat(true);
        deselect->setStyleSheet(QStringLiteral("color: %1; text-align: right; border: none;")
                                    .arg(QColor::fromRgba(SpaStyle::orange).name()));
        body()->addWidget(deselect);
        m_all = new QCheckBox(spaText(SpaText::allStores, vi), this);
        m_all->setEnabled(!stores.isEmpty());
        body()->addWidget(m_all);
        auto *scroll = new QScrollArea(this);
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        auto *list = new QWidget(scroll);
        auto *rows = new QVBoxLayout(list);
        if (stores.isEmpty())
            rows->addWidget(spaLabel(spaText(SpaText::noStores, vi), sy(SpaStyle::textFont),
                                     SpaStyle::grey, 400, list));
        for (int i = 0; i < stores.size(); ++i) {
            auto *box = new QCheckBox(stores[i].value(QStringLiteral("name")), list);
            // clicked fires for the user's clicks and not for setChecked, so refresh() can set the
            // boxes without re-entering this handler. Removing the position before adding it keeps
            // the list free of duplicates and puts a new mark last: {0, 2} plus a tick on 1 gives
            // {0, 2, 1}, and the page lists the stores in that order.
            connect(box, &QCheckBox::clicked, this, [this, i](bool on) {
                m_marks.removeAll(i);
                if (on)
                    m_marks << i;
                refresh();
            });
            rows->addWidget(box);
            m_boxes << box;
        }
        rows->addStretch(1);
        scroll->setWidget(list);
        body()->addWidget(scroll, 1);
        auto *buttons = new QHBoxLayout;
        auto *cancel = spaFilledButton(spaText(SpaText::cancel, vi), SpaStyle::grey, sy, this);
        auto *confirm = spaFilledButton(spaText(SpaText::confirm, vi), SpaStyle::orange, sy, this);
        buttons->addWidget(cancel);
        buttons->addWidget(confirm);
        body()->addLayout(buttons);
        connect(deselect, &QPushButton::clicked, this, [this] {
            m_marks.clear();
            refresh();
        });
        connect(m_all, &QCheckBox::clicked, this, [this](bool on) {
            m_marks.clear();
            if (on)
                for (int i = 0; i < m_count; ++i)
                    m_marks << i;
            refresh();
        });
        connect(cancel, &QPushButton::clicked, this, [this] {
            if (Navigator *root = Navigator::rootOf(this))
                root->pop();
        });
        connect(confirm, &QPushButton::clicked, this, [this, onConfirm] {
            // Copied before the pop, so the result does not depend on the dialog's members once it
            // has closed. The callback runs even if no root navigator was found; cancel pops
            // without calling it, which leaves the page's choice as it was.
            const QList<int> marks = m_marks;
            QPointer<QWidget> context(parentWidget());
            if (Navigator *root = Navigator::rootOf(this))
                root->pop();
            onConfirm(marks);
        });
        refresh();
    }

private:
    // Brings the boxes in line with m_marks, which holds the selection. "All stores" is ticked
    // when there are as many marks as stores, a test that needs marks without duplicates; with no
    // stores it stays unticked.
    void refresh()
    {
        for (int i = 0; i < m_boxes.size(); ++i)
            m_boxes[i]->setChecked(m_marks.contains(i));
        m_all->setChecked(m_count > 0 && m_marks.size() == m_count);
    }

    QList<int> m_marks;
    int m_count;
    QCheckBox *m_all;
    QList<QCheckBox *> m_boxes;
};

} // namespace

BookingSpa::BookingSpa(SpaScreensDeps deps, QWidget *parent)
    : QWidget(parent)
    , m_deps(std::move(deps))
{
    const QDate today = WallClock::global().now().date();
    m_yearShown = today.year();
    m_monthShown = today.month();
    const bool vi = m_deps.vietnamese;
    const RelativeUnit &sy = m_deps.sy;
    const RelativeUnit &sx = m_deps.sx;
    QVBoxLayout *page = spaPageColumn(this, spaText(SpaText::bookingSpa, vi), sy, sx);

    QWidget *dateCard = whiteCard(this, sy, "spaDateCard");
    auto *dates = new QVBoxLayout(dateCard);
    const int pad = px(sy(SpaStyle::cardPadding));
    dates->setContentsMargins(pad, pad, pad, pad);
    m_storeField = new QPushButton(dateCard);
    m_storeField->setObjectName(QStringLiteral("storeField"));
    m_storeField->setMinimumHeight(px(sy(SpaStyle::fieldHeight)));
    m_storeField->setStyleSheet(QStringLiteral("QPushButton { border: 1px solid %2;"
                                               " border-radius: %1px; padding: 0 %3px;"
                                               " text-align: left; }")
                                    .arg(px(sy(SpaStyle::fieldRadius)))
                                    .arg(QColor::fromRgba(SpaStyle::fieldBorder).name())
                                    .arg(SpaStyle::storeFieldPaddingX));
    connect(m_storeField, &QPushButton::clicked, this, &BookingSpa::openStoreDialog);
    dates->addWidget(m_storeField);
    auto *monthRow = new QHBoxLayout;
    monthRow->addWidget(spaLabel(spaText(SpaText::bookingDate, vi), sy(SpaStyle::textFont),
                                 SpaStyle::black, 600, dateCard),
                        1);
    m_month = new QComboBox(dateCard);
    m_month->setObjectName(QStringLiteral("monthBox"));
    m_month->setMaxVisibleItems(6);
    for (int month = 1; month <= 12; ++month)
        m_month->addItem(spaText(SpaText::month, vi) + QStringLiteral("  ") + twoDigits(month),
                         month);
    m_month->setCurrentIndex(m_monthShown - 1);
    m_year = new QComboBox(dateCard);
    m_year->setObjectName(QStringLiteral("yearBox"));
    m_year->setMaxVisibleItems(6);
    // Ten years, from two before today to seven after, so index 2 is the current year: in 2024 the
    // box runs from 2022 to 2031.
    for (int year = today.year() - 2; year <= today.year() + 7; ++year)
        m_year->addItem(QString::number(year), year);
    m_year->setCurrentIndex(2);
    monthRow->addWidget(m_month);
    monthRow->addWidget(m_year);
    dates->addLayout(monthRow);
    // activated fires for a choice by the user and not for setCurrentIndex above, so filling the
    // boxes starts neither a rebuild nor a load.
    connect(m_month, qOverload<int>(&QComboBox::activated), this,
            [this](int index) { pickMonth(index + 1); });
    connect(m_year, qOverload<int>(&QComboBox::activated), this, [this](int index) {
        m_openRow = -1;
        m_yearShown = m_year->itemData(index).toInt();
        m_selectedDay = QStringLiteral("01");
        generateDays();
        rebuildStores();
    });
    m_strip = new QScrollArea(dateCard);
    m_strip->setObjectName(QStringLiteral("dayStrip"));
    m_strip->setFixedHeight(px(sy(SpaStyle::dayStripHeight)) + SpaStyle::dayStripRoom);
    m_strip->setFrameShape(QFrame::NoFrame);
    m_strip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_strip->setWidgetResizable(true);
    m_stripContent = new QWidget(m_strip);
    // rebuildDays casts this layout to QHBoxLayout, and rebuildStores casts that of the stores
    // card to QVBoxLayout, so the types here and there have to change together.
    new QHBoxLayout(m_stripContent);
    m_stripContent->layout()->setContentsMargins(0, 0, 0, 0);
    m_stripContent->layout()->setSpacing(0);
    m_strip->setWidget(m_stripContent);
    dates->addWidget(m_strip);
    page->addWidget(dateCard);

    m_storesCard = whiteCard(this, sy, "spaStoresCard");
    new QVBoxLayout(m_storesCard);
    // Belongs to the page rather than the card: rebuildStores moves it into the card when there is
    // a message and takes it out again before clearing the card.
    m_storesMessage = spaLabel(QString(), sy(SpaStyle::textFont), SpaStyle::black, 500, this);
    m_storesMessage->setAlignment(Qt::AlignCenter);
    m_storesMessage->setWordWrap(true);
    page->addWidget(m_storesCard);
    page->addStretch(1);

    // Absent blocs are not connected, which is why storesChanged and bookingsChanged can read
    // theirs without a null check. Room and service changes update no members, so they go straight
    // to rebuildStores.
    if (m_deps.stores)
        connect(m_deps.stores.get(), &BlocBase::stateChanged, this, &BookingSpa::storesChanged);
    if (m_deps.bookings)
        connect(m_deps.bookings.get(), &BlocBase::stateChanged, this, &BookingSpa::bookingsChanged);
    if (m_deps.rooms)
        connect(m_deps.rooms.get(), &BlocBase::stateChanged, this, &BookingSpa::rebuildStores);
    if (m_deps.services)
        connect(m_deps.services.get(), &BlocBase::stateChanged, this, &BookingSpa::rebuildStores);

    generateDays();
    rebuildStores();
    // Deferred to the event loop, so the constructor has finished before the first events are
    // added. The timer is tied to the page and does not fire once the page is gone.
    QTimer::singleShot(0, this, &BookingSpa::start);
}

void BookingSpa::start()
{
    if (m_deps.stores)
        m_deps.stores->add(FetchListSpa{});
    if (m_deps.statuses)
        m_deps.statuses->add(GetBookingStatusesEvent{});
    if (m_deps.services)
        m_deps.services->add(FetchServices{});
}

QList<BookingSpa::StoreEntry> BookingSpa::storeEntries() const
{
    return m_deps.stores ? storesFieldsOf(m_deps.stores->state()).storeMaps : QList<StoreEntry>{};
}

// Fills m_days with a label and a two-digit day for each date of the shown month, then redraws the
// strip. In the current month it overwrites m_selectedDay with today; in other months it keeps the
// value, so callers set the day, year and month first.
void BookingSpa::generateDays()
{
    m_days.clear();
    const QDate today = WallClock::global().now().date();
    const QDate first(m_yearShown, m_monthShown, 1);
    for (int d = 1; d <= first.daysInMonth(); ++d) {
        const QDate date(m_yearShown, m_monthShown, d);
        // "H.Nay" marks today and is not the text shown: rebuildDays compares with it and puts the
        // translated label in its place, so both places must use the same text.
        m_days.append({date == today ? QStringLiteral("H.Nay") : spaWeekdayLabel(date.dayOfWeek()),
                       twoDigits(d)});
    }
    const bool currentMonth = today.year() == m_yearShown && today.month() == m_monthShown;
    if (currentMonth)
        m_selectedDay = twoDigits(today.day());
    rebuildDays();
    if (currentMonth) {
        QPointer<BookingSpa> self(this);
        // A scroll bar clamps its value to its range, and the range covers the new buttons only
        // after the layout has run, so the scroll waits for the event loop. One step is a button
        // plus the spacing rebuildDays adds on both sides: on the 15th the strip moves by 14
        // steps, which brings today to the left edge as far as the range allows.
        QTimer::singleShot(0, this, [self, today] {
            if (!self)
                return;
            const double step =
                self->m_deps.sx(SpaStyle::dayButtonWidth + 2 * SpaStyle::dayButtonSpacing);
            self->m_strip->horizontalScrollBar()->setValue(int((today.day() - 1) * step));
        });
    }
}

void BookingSpa::rebuildDays()
{
    // pickDay gets here from the clicked signal of one of these buttons, so they are deleted later
    // and not while their signal is still running.
    for (QPushButton *button : std::as_const(m_dayButtons))
        button->deleteLater();
    m_dayButtons.clear();
    auto *row = static_cast<QHBoxLayout *>(m_stripContent->layout());
    // takeAt hands over the layout item; deleting it frees the item or spacing but not the button,
    // which is dealt with above.
    while (QLayoutItem *item = row->takeAt(0))
        delete item;
    const RelativeUnit &sy = m_deps.sy;
    const RelativeUnit &sx = m_deps.sx;
    const QDate today = WallClock::global().now().date();
    for (int i = 0; i < m_days.size(); ++i) {
        const auto &[label, date] = m_days[i];
        const QDate day(m_yearShown, m_monthShown, date.toInt());
        QRgb tab = SpaStyle::dayOther;
        QRgb ink = SpaStyle::orange;
        QRgb dateInk = SpaStyle::orange;
        // The selection wins over the past: a chosen past day is orange with a white number, other
        // past days take the past colours, and the remaining days keep the defaults above.
        if (date == m_selectedDay) {
            tab = SpaStyle::orange;
            dateInk = SpaStyle::white;
        } else if (day < today) {
            tab = SpaStyle::dayPast;
            ink = dateInk = SpaStyle::dayPastText;
        }
        const QString shown = label == QStringLiteral("H.Nay")
                                  ? spaText(SpaText::todayButton, m_deps.vietnamese)
                                  : label;
        auto *button = new QPushButton(m_stripContent);
        button->setObjectName(QStringLiteral("dayButton"));
        button->setAccessibleName(shown + QLatin1Char('\n') + date);
        button->setFixedSize(px(sx(SpaStyle::dayButtonWidth)), px(sy(SpaStyle::dayStripHeight)));
        button->setStyleSheet(
            QStringLiteral("#dayButton { border: %3px solid %1; border-radius: %2px;"
                           " background: white; }")
                .arg(QColor::fromRgba(tab).name())
                .arg(px(sy(SpaStyle::dayButtonRadius)))
                .arg(SpaStyle::dayButtonBorder));
        auto *stack = new QVBoxLayout(button);
        stack->setContentsMargins(SpaStyle::dayButtonInset, SpaStyle::dayButtonInset,
                                  SpaStyle::dayButtonInset, SpaStyle::dayButtonInset);
        stack->setSpacing(0);
        QLabel *top = spaLabel(shown, sy(SpaStyle::smallFont), ink, 600, button);
        top->setStyleSheet(QStringLiteral("color: %1; background: transparent;")
                               .arg(QColor::fromRgba(ink).name()));
        top->setAlignment(Qt::AlignCenter);
        top->setAttribute(Qt::WA_TransparentForMouseEvents);
        QLabel *bottom = spaLabel(date, sy(SpaStyle::textFont), dateInk, 700, button);
        bottom->setAlignment(Qt::AlignCenter);
        bottom->setAttribute(Qt::WA_TransparentForMouseEvents);
        bottom->setStyleSheet(
            QStringLiteral("color: %1; background: %2;")
                .arg(QColor::fromRgba(dateInk).name(), QColor::fromRgba(tab).name()));
        stack->addWidget(top, 1);
        stack->addWidget(bottom, 1);
        connect(button, &QPushButton::clicked, this, [this, i] { pickDay(i); });
        row->addSpacing(px(sx(SpaStyle::dayButtonSpacing)));
        row->addWidget(button);
        row->addSpacing(px(sx(SpaStyle::dayButtonSpacing)));
        m_dayButtons << button;
    }
}

void BookingSpa::storesChanged()
{
    const QList<StoreEntry> entries = storeEntries();
    // A loaded list picks its first store when nothing is chosen yet; a reload keeps an existing
    // choice. m_positions is set along with it so that the dialog opens with the same store
    // ticked, and a single store counts as all stores.
    if (std::holds_alternative<ListSpaStoresLoaded>(m_deps.stores->state()) && !entries.isEmpty() &&
        m_chosen.isEmpty()) {
        m_chosen = {entries.first()};
        m_positions = {0};
        m_allStores = entries.size() == 1;
    }
    rebuildStores();
}

// A loaded state replaces the cached bookings of the stores it names and clears the error; a
// failed one logs its message and keeps a translated text for the card. Other states return early,
// so the card keeps what it shows until an answer arrives.
void BookingSpa::bookingsChanged()
{
    const ShowBookingState &state = m_deps.bookings->state();
    if (const auto *loaded = std::get_if<ShowMultiStoreBookingLoaded>(&state)) {
        // A load for some stores (another screen's reload included) leaves the others' bookings.
        for (const auto &[store, bookings] : loaded->bookingsByStore)
            m_byStore.insert(store, bookings);
        m_bookingsError.clear();
    } else if (const auto *failed = std::get_if<ShowBookingError>(&state)) {
        qCDebug(spaLog).noquote() << "[Spa] the bookings did not load:" << failed->message;
        m_bookingsError = spaText(SpaText::unachievable, m_deps.vietnamese);
    } else {
        return;
    }
    rebuildStores();
}

// Positions index the list from storeEntries, which may have changed while the dialog was open, so
// those out of range are dropped. The new choice renumbers the rows, so the open one is closed. An
// empty choice is allowed and leads to the prompt to select a store.
void BookingSpa::chooseStores(const QList<int> &positions)
{
    const QList<StoreEntry> entries = storeEntries();
    m_chosen.clear();
    m_positions.clear();
    for (int position : positions) {
        if (position < 0 || position >= entries.size())
            continue;
        m_chosen << entries[position];
        m_positions << position;
    }
    m_allStores = !entries.isEmpty() && m_positions.size() == entries.size();
    m_openRow = -1;
    rebuildStores();
}

void BookingSpa::openStoreDialog()
{
    // The callback holds a QPointer, so it does nothing once the page is gone. The choice comes
    // back through this callback; the result of showAppDialog itself is ignored.
    QPointer<BookingSpa> self(this);
    auto *dialog = new SpaStoreDialog(storeEntries(), m_positions, m_deps.vietnamese, m_deps.sy,
                                      [self](QList<int> marks) {
                                          if (self)
                                              self->chooseStores(marks);
                                      });
    QCoro::connect(showAppDialog(this, dialog, true), this, [](const QVariant &) {});
}

void BookingSpa::pickDay(int index)
{
    if (index < 0 || index >= m_days.size())
        return;
    m_openRow = -1;
    // Set before the calls below: rebuildDays colours the buttons from it and fetchAllBookings
    // builds its date from it.
    m_selectedDay = m_days[index].second;
    rebuildDays();
    fetchAllBookings();
    rebuildStores();
}

void BookingSpa::pickMonth(int month)
{
    m_monthShown = month;
    // Reset first, as the old day, such as 31, may not exist in the new month. generateDays may
    // then replace it with today, so the load has to come after that call.
    m_selectedDay = QStringLiteral("01");
    generateDays();
    fetchAllBookings();
    m_openRow = -1;
    rebuildStores();
    QPointer<BookingSpa> self(this);
    QTimer::singleShot(0, this, [self] {
        if (self)
            self->m_strip->horizontalScrollBar()->setValue(0);
    });
}

// Asks for one day of bookings for the chosen stores in a single event. The day is both start and
// end: year 2024, month 3 and day "05" give "2024-03-05" twice. Without a chosen store, a selected
// day or a bookings bloc nothing is sent. The answer arrives in bookingsChanged.
void BookingSpa::fetchAllBookings()
{
    if (m_chosen.isEmpty() || m_selectedDay.isEmpty() || !m_deps.bookings)
        return;
    QList<qint64> ids;
    for (const StoreEntry &entry : std::as_const(m_chosen))
        ids << entry.value(QStringLiteral("id")).toLongLong();
    const QString day =
        QStringLiteral("%1-%2-%3").arg(m_yearShown).arg(twoDigits(m_monthShown), m_selectedDay);
    m_deps.bookings->add(FetchMultiStoreBookings{ids, day, day});
}

// Opens or closes a row of the stores card. Rooms, staff and bookings are requested in both cases,
// while the shell loads its staff on opening only. The rooms are drawn from one bloc's state, so a
// single row is open at a time.
void BookingSpa::tapStoreRow(int row)
{
    if (row < 0 || row >= m_chosen.size())
        return;
    const qint64 id = m_chosen[row].value(QStringLiteral("id")).toLongLong();
    if (m_deps.rooms)
        m_deps.rooms->add(FetchListRooms{id});
    if (m_deps.formRooms)
        m_deps.formRooms->add(FetchListroomschange{id});
    if (m_deps.staff)
        m_deps.staff->add(FetchUserSpa{id});
    fetchAllBookings();
    if (m_openRow == row) {
        m_openRow = -1;
        m_openRoom.clear();
        m_openRoomRow = -1;
    } else {
        // Moving straight from another row keeps m_openRoom, so that room shows open again on
        // return; m_openRoomRow ties it to its row. Closing a row, above, forgets the room.
        m_openRow = row;
        if (m_deps.shell)
            m_deps.shell->loadStoreStaff(id);
    }
    rebuildStores();
}

// Toggles a room. The name is matched together with the row because two stores can have rooms of
// the same name. A selected day is required, as the calendar's date is built from it.
void BookingSpa::tapRoom(int row, const QString &roomName)
{
    if (m_selectedDay.isEmpty()) {
        MyToast::show(spaText(SpaText::chooseDay, m_deps.vietnamese), MyToastType::fail);
        return;
    }
    if (m_openRoom == roomName && m_openRoomRow == row) {
        m_openRoom.clear();
        m_openRoomRow = -1;
    } else {
        m_openRoom = roomName;
        m_openRoomRow = row;
    }
    rebuildStores();
}

// The message on show, or empty text. isVisible is also false while the page itself is hidden, so
// the text is empty then too.
QString BookingSpa::storesMessage() const
{
    return m_storesMessage->isVisible() ? m_storesMessage->text() : QString();
}

// Redraws the store field and the stores card from scratch. The cases are tried in order: no
// chosen store shows a prompt, a bookings error shows its text in place of the rows, and otherwise
// the chosen stores are listed with the rooms of the open one. Widgets made here, the calendar
// included, last until the next call, so pointers to them must not be kept longer.
void BookingSpa::rebuildStores()
{
    const bool vi = m_deps.vietnamese;
    const RelativeUnit &sy = m_deps.sy;
    QStringList names;
    for (const StoreEntry &entry : std::as_const(m_chosen))
        names << entry.value(QStringLiteral("name"));
    const QString fieldText =
        names.isEmpty() ? spaText(SpaText::chooseStoreHint, vi) : names.join(QStringLiteral(", "));
    // The text is cut to the field's width less 24, but at least 120, as the width can still be
    // small before the first layout: 400 gives 376, while 100 gives 120.
    m_storeField->setText(
        m_storeField->fontMetrics().elidedText(QStringLiteral("🏬  ") + fieldText, Qt::ElideRight,
                                               std::max(120, m_storeField->width() - 24)));

    auto *column = static_cast<QVBoxLayout *>(m_storesCard->layout());
    // The message label is reused, so it leaves the card before the loop below, which would
    // otherwise delete it with the rest.
    column->removeWidget(m_storesMessage);
    m_storesMessage->setParent(this);
    m_storesMessage->hide();
    while (QLayoutItem *item = column->takeAt(0)) {
        // Deleted later, because a click on a store or room row in this card can lead here and the
        // sender must outlive its signal.
        if (item->widget())
            item->widget()->deleteLater();
        delete item;
    }
    m_storeRows.clear();
    m_roomRows.clear();
    m_calendar = nullptr;
    m_storesCard->setMinimumHeight(0);
    if (m_chosen.isEmpty()) {
        m_storesMessage->setText(spaText(SpaText::selectStoreFirst, vi));
        QPalette palette = m_storesMessage->palette();
        palette.setColor(QPalette::WindowText, QColor::fromRgba(SpaStyle::black));
        m_storesMessage->setPalette(palette);
        m_storesMessage->setParent(m_storesCard);
        column->addWidget(m_storesMessage);
        m_storesMessage->show();
        m_storesCard->setMinimumHeight(px(sy(SpaStyle::noStoreCardHeight)));
        return;
    }
    if (!m_bookingsError.isEmpty()) {
        m_storesMessage->setText(m_bookingsError);
        QPalette palette = m_storesMessage->palette();
        // The same label serves both messages, so each case sets its own colour: red here, black
        // for the prompt above.
        palette.setColor(QPalette::WindowText, QColor::fromRgba(SpaStyle::red));
        m_storesMessage->setPalette(palette);
        m_storesMessage->setParent(m_storesCard);
        column->addWidget(m_storesMessage);
        m_storesMessage->show();
        return;
    }
    for (int row = 0; row < m_chosen.size(); ++row) {
        const StoreEntry &entry = m_chosen[row];
        const bool open = row == m_openRow;
        auto *storeRow = spaRowButton(entry.value(QStringLiteral("name")),
                                      open ? QStyle::SP_ArrowUp : QStyle::SP_ArrowDown, 4, 700, sy,
                                      m_storesCard);
        storeRow->setObjectName(QStringLiteral("storeRow"));
        connect(storeRow, &QPushButton::clicked, this, [this, row] { tapStoreRow(row); });
        column->addWidget(storeRow);
        m_storeRows << storeRow;
        // Rooms appear under the open row alone. Loading shows a placeholder and loaded the list;
        // in other states nothing is added below the row.
        if (open && m_deps.rooms) {
            const ListRoomsState &state = m_deps.rooms->state();
            const ListRoomModel &rooms = roomsOf(state);
            if (std::holds_alternative<ListRoomsLoading>(state)) {
                column->addWidget(spaLabel(QStringLiteral("…"), sy(SpaStyle::textFont),
                                           SpaStyle::orange, 600, m_storesCard));
            } else if (std::holds_alternative<ListRoomsLoaded>(state)) {
                if (!rooms.data || rooms.data->isEmpty())
                    column->addWidget(spaLabel(spaText(SpaText::noData, vi), sy(SpaStyle::textFont),
                                               SpaStyle::grey, 400, m_storesCard));
                for (const RoomData &room : rooms.data ? *rooms.data : QList<RoomData>{}) {
                    const bool roomOpen = room.name == m_openRoom && row == m_openRoomRow;
                    const int beds = room.tables ? int(room.tables->size()) : 0;
                    auto *roomRow =
                        spaRowButton(room.name + QStringLiteral(" (%1 ").arg(beds) +
                                         spaText(SpaText::bedUnit, vi) + QStringLiteral(")"),
                                     roomOpen ? QStyle::SP_ArrowDown : QStyle::SP_ArrowRight, 24,
                                     400, sy, m_storesCard);
                    roomRow->setObjectName(QStringLiteral("roomRow"));
                    // A copy for the click handler, since room refers to an element of a list that
                    // ends with the loop.
                    const QString name = room.name;
                    connect(roomRow, &QPushButton::clicked, this,
                            [this, row, name] { tapRoom(row, name); });
                    column->addWidget(roomRow);
                    m_roomRows << roomRow;
                    if (!roomOpen)
                        continue;
                    const auto openHour = wholeHour(entry.value(QStringLiteral("open_time_hour")));
                    const auto closeHour =
                        wholeHour(entry.value(QStringLiteral("close_time_hour")));
                    // The calendar needs both hours; if one is missing or not an integer, the room
                    // stays listed with a red "no data" line.
                    if (!openHour || !closeHour) {
                        column->addWidget(spaLabel(spaText(SpaText::noData, vi),
                                                   sy(SpaStyle::textFont), SpaStyle::red, 500,
                                                   m_storesCard));
                        continue;
                    }
                    RoomCalendarInput input;
                    input.day = QDate(m_yearShown, m_monthShown, m_selectedDay.toInt());
                    input.openHour = *openHour;
                    input.closeHour = *closeHour;
                    input.room = room;
                    input.storeId = entry.value(QStringLiteral("id")).toLongLong();
                    // A store without an entry in m_byStore gives a default model, and value_or
                    // turns unset data into an empty list, so the calendar can be built before
                    // bookings arrive. bookingsChanged rebuilds it when they do.
                    const ShowBookingModel bookings = m_byStore.value(input.storeId);
                    input.bookings = bookings.data.value_or(QList<BookingData>{});
                    if (m_deps.services)
                        input.services = servicesOf(m_deps.services->state());
                    m_calendar = new BookingSpaCalendar(m_deps, std::move(input), m_storesCard);
                    m_calendar->setFixedHeight(px(sy(SpaStyle::calendarHeight)));
                    column->addWidget(m_calendar);
                }
            }
        }
        auto *divider = new QFrame(m_storesCard);
        divider->setFrameShape(QFrame::HLine);
        divider->setStyleSheet(
            QStringLiteral("color: %1;").arg(QColor::fromRgba(SpaStyle::lightGrey).name()));
        column->addWidget(divider);
    }
}

} // namespace zara::spa
