/*
 * Shows contacts in groups with a search box, taking its data from a ContactsBloc. Typing,
 * reloading and pulling down add events to the bloc; a state that comes back reaches present(),
 * which picks one of three stacked pages and, for contacts, hands a new set of lines to the model.
 * The delegate paints those lines, and a label over the list repeats the current group's name.
 * Mouse releases are matched against the button rectangles the delegate paints, then onTap()
 * passes the choice to the forward callback, a port or the contact sheet.
 */
#include "calling/screens/phonebook.h"

#include "calling/contacts/contacts_bloc.h"
#include "calling/screens/calling_language.h"
#include "calling/screens/calling_style.h"
#include "calling/screens/my_calling_bottom_sheet.h"
#include "ui/assets/kit_assets.h"
#include "ui/motion/pull_to_refresh.h"
#include "ui/navigation/navigator.h"
#include "ui/text/plain_label.h"

#include <QAbstractListModel>
#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>
#include <qcoro/qcorosignal.h>

namespace zara::calling {

namespace {

// One line of the list: a group header or an entry with the buttons that apply to it.
struct BookLine
{
    QString header;
    // Null for a header. Otherwise it points into the model's map, so it is valid only until the
    // next setLines().
    const Contact *entry = nullptr;
    QString shownName;
    bool own = false;
    QStringList buttons; // right to left: "call" / "forward", then "chat"
};

// Where a line's buttons lie, right to left, in a row of rect.
QRect bookButtonRect(const QRect &row, int index, const RelativeUnit &sx, const RelativeUnit &sy)
{
    const int side = px(sy(CallingStyle::bookButton));
    const int gap = px(sx(8));
    // With a side of 40, a gap of 8 and a margin of 16 in a row whose right edge is 399, button 0
    // starts at 343 and button 1 at 295. Painting and hit testing both call this, so a change here
    // moves the two together.
    const int right = row.right() - px(sx(CallingStyle::bookSide)) - index * (side + gap);
    return QRect(right - side, row.center().y() - side / 2, side, side);
}

} // namespace

// What decides an entry line's name and buttons, taken when the lines are set.
struct BookRules
{
    QString ownAlias;
    bool canChat = false;
    qint64 ownUser = -1;
    QString you;
    bool forwarding = false;
};

// The lines of the phone book for the list view: a header per group, then its entries. A line's
// name and buttons are made when it is asked for (a line painted, tapped or listed), so that a
// list of thousands is set at the cost of its row index alone.
class PhonebookModel final : public QAbstractListModel
{
public:
    using QAbstractListModel::QAbstractListModel;

    // The rows are built from the incoming map before the reset starts; map, rules and rows are
    // then replaced together, so a view does not see row indexes that belong to another map. An
    // entry pointer taken from an earlier BookLine is dead after this.
    void setLines(ContactMap map, BookRules rules)
    {
        std::vector<Row> rows;
        // Groups of 3 and 2 contacts give 2 headers plus 5 entries, so 7 rows: (0,-1), (0,0),
        // (0,1), (0,2), (1,-1), (1,0), (1,1). A group without contacts still gets its header.
        qsizetype count = map.size();
        for (const ContactSection &section : std::as_const(map))
            count += section.contacts.size();
        rows.reserve(std::size_t(count));
        for (qsizetype s = 0; s < map.size(); ++s) {
            rows.push_back(Row{int(s), -1});
            const qsizetype entries = std::as_const(map)[s].contacts.size();
            for (qsizetype e = 0; e < entries; ++e)
                rows.push_back(Row{int(s), int(e)});
        }
        beginResetModel();
        m_map = std::move(map);
        m_rules = std::move(rules);
        m_rows = std::move(rows);
        endResetModel();
    }
    int lineCount() const { return int(m_rows.size()); }
    bool isEntry(int row) const { return m_rows[std::size_t(row)].entry >= 0; }
    BookLine line(int row) const
    {
        const Row &at = m_rows[std::size_t(row)];
        const ContactSection &section = m_map[at.section];
        // The entry pointer stays null, which is how callers recognise a header.
        if (at.entry < 0)
            return BookLine{section.name};
        const Contact &entry = section.contacts[at.entry];
        BookLine line;
        line.entry = &entry;
        // The test for an empty alias keeps entries without an alias from matching a user who has
        // none either.
        line.own = !m_rules.ownAlias.isEmpty() && m_rules.ownAlias == entry.sipAlias;
        line.shownName = line.own ? m_rules.you + QStringLiteral(" - ") + entry.name : entry.name;
        if (m_rules.forwarding) {
            line.buttons << QStringLiteral("forward");
        } else {
            // The order fixes the place: "call" comes first and takes the rightmost spot; if an
            // entry has no SIP accounts, "chat" moves there.
            if (!entry.sipAccounts.isEmpty())
                line.buttons << QStringLiteral("call");
            if (entry.idUser != -1 && m_rules.canChat && entry.idUser != m_rules.ownUser)
                line.buttons << QStringLiteral("chat");
        }
        return line;
    }

    int rowCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : lineCount();
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid() || role != Qt::DisplayRole)
            return {};
        const BookLine shown = line(index.row());
        return shown.entry ? shown.shownName : shown.header;
    }

private:
    struct Row
    {
        int section;
        int entry; // -1: the section's header
    };
    ContactMap m_map; // what the lines point into
    BookRules m_rules;
    std::vector<Row> m_rows;
};

namespace {

// Paints the headers and the entry rows: avatar ringed by status, name, round buttons.
class PhonebookDelegate final : public QStyledItemDelegate
{
public:
    PhonebookDelegate(const PhonebookModel &model, RelativeUnit sx, RelativeUnit sy,
                      QObject *parent)
        : QStyledItemDelegate(parent)
        , m_model(model)
        , m_sx(std::move(sx))
        , m_sy(std::move(sy))
    {
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // Asks isEntry() rather than line(), so measuring a long list builds no names or buttons.
        const double height = m_model.isEntry(index.row()) ? CallingStyle::bookRowHeight
                                                           : CallingStyle::bookHeaderHeight;
        return QSize(option.rect.width(), px(m_sy(height)));
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        const BookLine line = m_model.line(index.row());
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        if (!line.entry)
            paintHeader(*painter, option.rect, line.header, false, m_sx, m_sy);
        else
            paintEntry(*painter, option.rect, line);
        painter->restore();
    }

    // Shared with StickyHeader, so a stuck header has the same fill, font size and margin as a
    // painted one; stuck changes the font weight alone.
    static void paintHeader(QPainter &painter, const QRect &rect, const QString &name, bool stuck,
                            const RelativeUnit &sx, const RelativeUnit &sy)
    {
        painter.fillRect(rect, QColor::fromRgba(CallingStyle::bookHeaderFill));
        QFont font = painter.font();
        font.setPixelSize(px(sy(CallingStyle::bookHeaderFont)));
        font.setWeight(stuck ? QFont::DemiBold : QFont::Normal);
        painter.setFont(font);
        painter.setPen(QColor::fromRgba(CallingStyle::padText));
        painter.drawText(rect.adjusted(px(sx(CallingStyle::bookSide)), 0, 0, 0),
                         Qt::AlignVCenter | Qt::AlignLeft, name);
    }

private:
    void paintEntry(QPainter &painter, const QRect &rect, const BookLine &line) const
    {
        const Contact &entry = *line.entry;
        const int avatar = px(m_sy(CallingStyle::bookAvatar));
        const QRect circle(rect.left() + px(m_sx(CallingStyle::bookSide)),
                           rect.center().y() - avatar / 2, avatar, avatar);
        painter.setPen(QPen(QColor::fromRgba(CallingStyle::presenceColor(entry.status.id)),
                            m_sy(CallingStyle::bookAvatarRing)));
        painter.setBrush(QColor::fromRgba(CallingStyle::bookCardFill));
        // The pen is centred on the outline, so the 1 px inset gives the outer half of the ring
        // some room.
        painter.drawEllipse(circle.adjusted(1, 1, -1, -1));
        QFont font = painter.font();
        font.setPixelSize(px(m_sy(CallingStyle::bookFont)));
        painter.setFont(font);
        painter.setPen(QColor::fromRgba(CallingStyle::padText));
        painter.drawText(circle, Qt::AlignCenter, entry.name.left(1));

        const int nameLeft = circle.right() + px(m_sx(12));
        // With no buttons the index is -1, which gives a rectangle one step to the right of the
        // first place. Its left edge less the gap is then the side margin, so the name may run up
        // to it: for a right edge of 399, a margin of 16, a side of 40 and a gap of 8, that is 391
        // - 8 = 383.
        const int nameRight =
            bookButtonRect(rect, int(line.buttons.size()) - 1, m_sx, m_sy).left() - px(m_sx(8));
        if (line.own) {
            font.setWeight(QFont::DemiBold);
            font.setItalic(true);
            painter.setPen(QColor::fromRgba(CallingStyle::bookOwnName));
        }
        // Set before the name is shortened, because fontMetrics() measures with the painter's
        // current font, which is demi-bold italic for the user's own entry.
        painter.setFont(font);
        const QRect nameBox(nameLeft, rect.top(), std::max(0, nameRight - nameLeft), rect.height());
        painter.drawText(
            nameBox, Qt::AlignVCenter | Qt::AlignLeft,
            painter.fontMetrics().elidedText(line.shownName, Qt::ElideRight, nameBox.width()));
        for (int i = 0; i < line.buttons.size(); ++i) {
            const QRect box = bookButtonRect(rect, i, m_sx, m_sy);
            const bool chat = line.buttons[i] == QLatin1String("chat");
            painter.setPen(Qt::NoPen);
            painter.setBrush(
                QColor::fromRgba(chat ? CallingStyle::bookChatFill : CallingStyle::bookCallFill));
            painter.drawEllipse(box);
            const QString icon = chat ? QStringLiteral("assets/icons/calling_chat.svg")
                                 : line.buttons[i] == QLatin1String("forward")
                                     ? QString::fromLatin1(CallingStyle::referIcon)
                                     : QStringLiteral("assets/icons/call.svg");
            const QRectF inner = QRectF(box).adjusted(box.width() * 0.25, box.height() * 0.25,
                                                      -box.width() * 0.25, -box.height() * 0.25);
            KitAssets::paint(painter, inner, icon, QColor::fromRgba(AppColors::white));
        }
    }

    const PhonebookModel &m_model;
    RelativeUnit m_sx;
    RelativeUnit m_sy;
};

// The header that sticks to the top of the list while its entries scroll under it.
class StickyHeader final : public PlainLabel
{
public:
    StickyHeader(RelativeUnit sx, RelativeUnit sy, QWidget *parent)
        : PlainLabel(parent)
        , m_sx(std::move(sx))
        , m_sy(std::move(sy))
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        PhonebookDelegate::paintHeader(painter, rect(), text(), true, m_sx, m_sy);
    }

private:
    RelativeUnit m_sx;
    RelativeUnit m_sy;
};

// Two rows of an empty avatar and a grey bar (60 % and 80 % of the row) while loading.
class PhonebookShimmer final : public QWidget
{
public:
    PhonebookShimmer(RelativeUnit sx, RelativeUnit sy)
        : m_sx(std::move(sx))
        , m_sy(std::move(sy))
    {
        setObjectName(QStringLiteral("phonebookShimmer"));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromRgba(CallingStyle::bookShimmer));
        const int row = px(m_sy(CallingStyle::bookRowHeight));
        const int avatar = px(m_sy(CallingStyle::bookAvatar));
        const int left = px(m_sx(CallingStyle::bookSide));
        const double widths[] = {0.6, 0.8};
        for (int i = 0; i < 2; ++i) {
            const int top = i * row + (row - avatar) / 2;
            painter.drawEllipse(QRect(left, top, avatar, avatar));
            const int barLeft = left + avatar + px(m_sx(12));
            // The bar's full length runs from the gap after the avatar to the right margin. For a
            // width of 400, a margin of 16, an avatar of 40 and a gap of 12 it starts at 68 and
            // has 316 px, of which 60 % is about 190.
            painter.drawRoundedRect(QRectF(barLeft, top + avatar / 3.0,
                                           (width() - barLeft - left) * widths[i], avatar / 3.0),
                                    4, 4);
        }
    }

private:
    RelativeUnit m_sx;
    RelativeUnit m_sy;
};

} // namespace

Phonebook::Phonebook(ContactsBloc &bloc, RelativeUnit sx, RelativeUnit sy, PhonebookPorts ports,
                     bool isForwarding, std::function<void(const QString &)> onForward,
                     QWidget *parent)
    : QWidget(parent)
    , m_bloc(&bloc)
    , m_sx(std::move(sx))
    , m_sy(std::move(sy))
    , m_ports(std::move(ports))
    , m_forwarding(isForwarding)
    , m_onForward(std::move(onForward))
{
    setObjectName(QStringLiteral("phonebook"));
    setAutoFillBackground(true);
    QPalette looks = palette();
    looks.setColor(QPalette::Window, QColor::fromRgba(AppColors::white));
    setPalette(looks);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // Only a forwarding book gets this bar and its title, so rebuild() tests m_title before using
    // it.
    if (m_forwarding) {
        auto *bar = new QWidget(this);
        auto *row = new QHBoxLayout(bar);
        auto *back = new QToolButton(bar);
        back->setObjectName(QStringLiteral("phonebookBack"));
        back->setAutoRaise(true);
        back->setIcon(
            QIcon(KitAssets::pixmap(QString::fromLatin1(KitIcons::arrowBack), QSizeF(24, 24))));
        connect(back, &QToolButton::clicked, this, [this] {
            if (Navigator *navigator = Navigator::of(this))
                navigator->maybePop();
        });
        row->addWidget(back);
        m_title = new PlainLabel(bar);
        m_title->setObjectName(QStringLiteral("phonebookTitle"));
        QFont font = m_title->font();
        font.setBold(true);
        font.setPixelSize(px(m_sy(16)));
        m_title->setFont(font);
        row->addWidget(m_title, 1);
        column->addWidget(bar);
    }

    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("phonebookSearch"));
    m_search->setContentsMargins(px(m_sx(CallingStyle::bookSide)), px(m_sy(8)),
                                 px(m_sx(CallingStyle::bookSide)), px(m_sy(8)));
    // textEdited fires for the user's typing and not for clear() called in code, so emptying the
    // box from refresh() or the clear button starts no search.
    connect(m_search, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (m_bloc)
            m_bloc->add(SearchContactsEvent{text});
    });
    // The clear button empties the box and submits it: the book is reloaded.
    auto *clear = m_search->addAction(
        QIcon(KitAssets::pixmap(QString::fromLatin1(KitIcons::close), QSizeF(16, 16))),
        QLineEdit::TrailingPosition);
    clear->setObjectName(QStringLiteral("phonebookClear"));
    clear->setVisible(false);
    connect(m_search, &QLineEdit::textChanged, clear,
            [clear](const QString &text) { clear->setVisible(!text.isEmpty()); });
    connect(clear, &QAction::triggered, this, [this] {
        m_search->clear();
        submit(QString());
    });
    connect(m_search, &QLineEdit::returnPressed, this, [this] { submit(m_search->text()); });
    // editingFinished also follows Return, which the handler above has submitted already; the
    // focus test leaves only a box that has lost the focus. An empty box is not submitted, so
    // leaving it does not reload the book.
    connect(m_search, &QLineEdit::editingFinished, this, [this] {
        if (!m_search->hasFocus() && !m_search->text().isEmpty())
            submit(m_search->text());
    });
    column->addWidget(m_search);

    // present() selects the pages by index, so the order in which they are added matters: 0 is the
    // list, 1 the loading rows, 2 the empty text with the reload button.
    m_pages = new QStackedWidget(this);
    m_list = new QListView(m_pages);
    m_list->setObjectName(QStringLiteral("phonebookList"));
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setUniformItemSizes(false);
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setMouseTracking(true);
    m_model = new PhonebookModel(this);
    m_list->setModel(m_model);
    m_list->setItemDelegate(new PhonebookDelegate(*m_model, m_sx, m_sy, m_list));
    // Item views receive mouse events on their viewport, so the filter sits there and not on the
    // list.
    m_list->viewport()->installEventFilter(this);
    m_sticky = new StickyHeader(m_sx, m_sy, m_list->viewport());
    m_sticky->setObjectName(QStringLiteral("phonebookSticky"));
    m_sticky->hide();
    connect(m_list->verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { updateSticky(); });
    m_pages->addWidget(m_list);
    m_pages->addWidget(new PhonebookShimmer(m_sx, m_sy));

    auto *empty = new QWidget(m_pages);
    auto *emptyColumn = new QVBoxLayout(empty);
    emptyColumn->addStretch(1);
    m_emptyText = new PlainLabel(empty);
    m_emptyText->setObjectName(QStringLiteral("phonebookEmpty"));
    m_emptyText->setAlignment(Qt::AlignCenter);
    emptyColumn->addWidget(m_emptyText);
    auto *reload = new QPushButton(empty);
    reload->setObjectName(QStringLiteral("phonebookReload"));
    connect(reload, &QPushButton::clicked, this,
            [this] { QCoro::connect(refresh(), this, [] {}); });
    emptyColumn->addWidget(reload, 0, Qt::AlignHCenter);
    emptyColumn->addStretch(2);
    m_reload = reload;
    m_pages->addWidget(empty);
    column->addWidget(m_pages, 1);

    m_refresh = new PullToRefresh(
        m_list, [this] { QCoro::connect(refresh(), this, [] {}); }, this);

    bloc.listen(this, [this](const ContactsState &state) { present(state); });
    // Comes last: it fills in the texts, presents the state the bloc already holds, and touches
    // widgets created throughout the constructor.
    rebuild();
}

Phonebook::~Phonebook() = default;

bool Phonebook::vietnamese() const
{
    return callingSpeaksVietnamese(this);
}

// Comparing one text is enough, because rebuild() sets the others from the same language.
void Phonebook::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Only when the language around differs from the one the texts were made in.
    if (m_search->placeholderText() !=
        CallingTexts::of(vietnamese()).text(CallingText::phonebookSearchHint))
        rebuild();
}

void Phonebook::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // A new parent counts too, since the language is worked out from this widget each time and not
    // stored.
    if (event->type() == QEvent::LanguageChange || event->type() == QEvent::ParentChange)
        rebuild();
}

// The empty message and the label of the user's own entry are made in present(), so they change
// language only because the current state is presented again.
void Phonebook::rebuild()
{
    const CallingTexts &texts = CallingTexts::of(vietnamese());
    m_search->setPlaceholderText(texts.text(CallingText::phonebookSearchHint));
    static_cast<QPushButton *>(m_reload)->setText(texts.text(CallingText::phonebookReload));
    if (m_title)
        m_title->setText(texts.text(CallingText::phonebookForwardingTitle));
    if (m_bloc)
        present(m_bloc->state());
}

void Phonebook::submit(const QString &text)
{
    if (!m_bloc)
        return;
    if (text.isEmpty())
        m_bloc->add(GetContactsEvent{});
    else
        m_bloc->add(SearchContactsEvent{text});
}

// Once the event is added, the coroutine uses the local bloc pointer and no member, so the waiting
// loop does not depend on the phone book still existing.
QCoro::Task<> Phonebook::refresh()
{
    QPointer<Phonebook> self(this);
    ++m_searchGeneration;
    m_search->clear();
    QPointer<ContactsBloc> bloc = m_bloc;
    if (!bloc || bloc->state().kind == ContactsKind::Loading)
        co_return;
    bloc->add(GetContactsEvent{});
    // The load starts on the next turn; wait for it to leave Loading.
    bool sawLoading = false;
    // A leftover state that arrives before the load begins must not end the wait. For Searched,
    // then Loading, then a final state, the first is passed over, the second sets sawLoading and
    // the third ends the loop.
    while (bloc) {
        co_await qCoro(bloc.data(), &BlocBase::stateChanged);
        if (!bloc)
            break;
        if (bloc->state().kind == ContactsKind::Loading) {
            sawLoading = true;
            continue;
        }
        if (sawLoading)
            break;
    }
}

// Runs for new states and again from rebuild(). It tests for loading first, then for nothing to
// show, then shows the groups; the two early returns leave the model's former lines in place.
void Phonebook::present(const ContactsState &state)
{
    const CallingTexts &texts = CallingTexts::of(vietnamese());
    const bool searched =
        state.kind == ContactsKind::Searched || state.kind == ContactsKind::Searching;
    // Depends on the full book, not on the hits, so a search that finds nothing leaves the box
    // there for another try.
    m_search->setVisible(!state.contactMap.isEmpty());
    // Loading shows the grey rows even if contacts are held; a running search shows them only
    // while one of the two maps is empty.
    if (state.kind == ContactsKind::Loading ||
        ((state.contactMap.isEmpty() || (searched && state.searchMap.isEmpty())) &&
         state.kind == ContactsKind::Searching)) {
        m_content = QStringLiteral("loading");
        m_pages->setCurrentIndex(1);
        return;
    }
    if (state.contactMap.isEmpty() || (searched && state.searchMap.isEmpty())) {
        const bool notFound = state.kind == ContactsKind::Searched;
        m_content = notFound ? QStringLiteral("notFound") : QStringLiteral("empty");
        m_emptyText->setText(
            texts.text(notFound ? CallingText::phonebookNotFound : CallingText::phonebookEmpty));
        m_reload->setVisible(!notFound);
        m_pages->setCurrentIndex(2);
        return;
    }
    m_content = QStringLiteral("groups");
    // Only a finished search shows its hits; other states that get here, a running search
    // included, show the whole book.
    const ContactMap &map =
        state.kind == ContactsKind::Searched ? state.searchMap : state.contactMap;
    // A port may be unset; the fallbacks are an empty alias, no chat and the id -1. The ports are
    // asked again for each presented state, so a changed answer shows with the next one.
    BookRules rules;
    rules.ownAlias = m_ports.ownAlias ? m_ports.ownAlias() : QString();
    rules.canChat = m_ports.canChat && m_ports.canChat();
    rules.ownUser = m_ports.ownUserId ? m_ports.ownUserId() : -1;
    rules.you = texts.text(CallingText::phonebookYou);
    rules.forwarding = m_forwarding;
    m_model->setLines(map, std::move(rules));
    m_pages->setCurrentIndex(0);
    updateSticky();
}

void Phonebook::updateSticky()
{
    const QModelIndex top = m_list->indexAt(QPoint(1, 1));
    if (m_content != QLatin1String("groups") || !top.isValid()) {
        m_sticky->hide();
        return;
    }
    // Walks up to the group's header: with headers at rows 0 and 4 and row 6 at the top, it goes
    // 6, 5, 4. setLines() puts a header before each group's entries, so row 0 is one and the walk
    // ends on a header.
    int row = top.row();
    while (row > 0 && m_model->isEntry(row))
        --row;
    m_sticky->setText(m_model->line(row).header);
    m_sticky->setGeometry(0, 0, m_list->viewport()->width(),
                          px(m_sy(CallingStyle::bookHeaderHeight)));
    m_sticky->show();
    m_sticky->raise();
}

// One of "loading", "notFound", "empty" or "groups" once present() has run.
QString Phonebook::content() const
{
    return m_content;
}

QString Phonebook::stickyHeader() const
{
    // isVisible() also needs the ancestors to be shown, so this is empty while the phone book
    // itself is hidden.
    return m_sticky->isVisible() ? m_sticky->text() : QString();
}

// Gives the lines as text: a group named A as "[A]", an entry An with both buttons as "An +call
// +chat".
QStringList Phonebook::lines() const
{
    QStringList out;
    for (int row = 0; row < m_model->lineCount(); ++row) {
        const BookLine line = m_model->line(row);
        if (!line.entry) {
            out << QStringLiteral("[") + line.header + QStringLiteral("]");
            continue;
        }
        QString text = line.shownName;
        for (const QString &button : line.buttons)
            text += QStringLiteral(" +") + button;
        out << text;
    }
    return out;
}

// Does by row number what a mouse tap does. A row out of range, a header or a button the line
// lacks is ignored; an empty button stands for a tap beside the buttons.
void Phonebook::tapRow(int line, const QString &button)
{
    if (line < 0 || line >= m_model->lineCount() || !m_model->isEntry(line))
        return;
    const BookLine found = m_model->line(line);
    if (!button.isEmpty() && !found.buttons.contains(button))
        return;
    onTap(*found.entry, button);
}

void Phonebook::onTap(const Contact &entry, const QString &button)
{
    if (button == QLatin1String("forward")) {
        if (m_onForward)
            m_onForward(entry.sipAlias);
    } else if (button == QLatin1String("call")) {
        // The alias is preferred; an entry without one is called by its mobile number.
        if (m_ports.call)
            m_ports.call(this, entry.sipAlias.isEmpty() ? entry.mobileNumber : entry.sipAlias,
                         entry.name);
    } else if (button == QLatin1String("chat")) {
        if (m_ports.directChat)
            m_ports.directChat(this, entry.idUser);
    } else if (!m_forwarding) {
        // Reached by a tap beside the buttons. While forwarding, such a tap does nothing, so only
        // the forward button acts. The port, when set, takes the place of the bottom sheet.
        if (m_ports.openContact)
            m_ports.openContact(this, entry);
        else
            MyCallingBottomSheet::showContact(entry, this, m_sx, m_sy, m_ports);
    }
}

bool Phonebook::eventFilter(QObject *watched, QEvent *event)
{
    // The sticky label takes its width from the viewport, so it is laid out again after a resize;
    // the event itself still goes on to the base class.
    if (watched == m_list->viewport() && event->type() == QEvent::Resize)
        updateSticky();
    // A release that ends a pull to refresh is not a tap. m_refresh is tested last, so events
    // other than releases, such as those arriving before the constructor has created it, do not
    // touch it.
    if (watched != m_list->viewport() || event->type() != QEvent::MouseButtonRelease ||
        m_refresh->isPulling())
        return QWidget::eventFilter(watched, event);
    const QPoint at = static_cast<QMouseEvent *>(event)->position().toPoint();
    const QModelIndex index = m_list->indexAt(at);
    if (!index.isValid())
        return false;
    const BookLine line = m_model->line(index.row());
    if (!line.entry)
        return false;
    const QRect rect = m_list->visualRect(index);
    QString button;
    // The button stays empty when the tap hits none of them, which onTap() takes as a tap on the
    // row itself.
    for (int i = 0; i < line.buttons.size(); ++i) {
        if (bookButtonRect(rect, i, m_sx, m_sy).contains(at))
            button = line.buttons[i];
    }
    // Copied: the tap may rebuild the lines.
    const Contact entry = *line.entry;
    onTap(entry, button);
    // Consumed, so the list view does not handle this release as well; releases on headers or
    // empty space return false and go on to it.
    return true;
}

} // namespace zara::calling
