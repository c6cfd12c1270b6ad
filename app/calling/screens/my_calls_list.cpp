/*
 * Shows one page of call history, all calls or the missed ones, with search, paging and refresh.
 * User actions become events on the bloc; the states it reports come back through present(), which
 * picks the list, loading or empty page and passes the entries to the model. The delegate draws
 * closed rows from the records, while expand() lays a card widget over a row until it is
 * collapsed. The delegate's infoRect() serves both drawing and hit testing, and the submitted text
 * in m_searchText decides whether paging and refresh address the search or the history.
 */
#include "calling/screens/my_calls_list.h"

#include "calling/localization/calling_texts.h"
#include "calling/my_calls/my_calls_bloc.h"
#include "calling/phone/phone_masking.h"
#include "calling/screens/calling_language.h"
#include "calling/screens/calling_style.h"
#include "platform/localization/localization_scope.h"
#include "ui/assets/kit_assets.h"
#include "ui/dates/date_time_extension.h"
#include "ui/l10n/ui_kit_texts.h"
#include "ui/motion/pull_to_refresh.h"
#include "ui/text/plain_label.h"

#include <QAbstractListModel>
#include <QDateTime>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace zara::calling {

namespace {

constexpr QRgb kCallsListBackground = CallingStyle::historyBackground;

// Two placeholder rows: a faint call icon and two bars of 60 % and 40 % of the width.
class MyCallShimmer final : public QWidget
{
public:
    MyCallShimmer(RelativeUnit sy, QWidget *parent = nullptr)
        : QWidget(parent)
        , m_sy(std::move(sy))
    {
        setObjectName(QStringLiteral("MyCallShimmer"));
        setFixedHeight(qRound(unit(CallingStyle::historyRow) * CallingStyle::historyShimmerRows));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const double rowHeight = unit(CallingStyle::historyRow);
        const double icon = unit(CallingStyle::historyIcon);
        for (int i = 0; i < 2; ++i) {
            const double top = i * rowHeight;
            const QRectF box(unit(CallingStyle::historySide), top + (rowHeight - icon) / 2, icon,
                             icon);
            KitAssets::paint(painter, box, QStringLiteral("assets/icons/call.png"),
                             QColor::fromRgba(kCallsListBackground));
            const double left = box.right() + unit(CallingStyle::historyIconGap);
            // The bars share the width left between the icon and the side margin, so their
            // fractions refer to that remainder and not to the whole widget.
            const double width = this->width() - left - unit(CallingStyle::historySide);
            const double bar = unit(CallingStyle::historyShimmerBarHeight);
            constexpr double corner = CallingStyle::historyShimmerRadius;
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor::fromRgba(CallingStyle::historyShimmerBar));
            painter.drawRoundedRect(
                QRectF(left, top + rowHeight / 2 - unit(CallingStyle::historyShimmerAbove),
                       width * CallingStyle::historyShimmerLong, bar),
                corner, corner);
            painter.drawRoundedRect(
                QRectF(left, top + rowHeight / 2 + unit(CallingStyle::historyShimmerBelow),
                       width * CallingStyle::historyShimmerShort, bar),
                corner, corner);
            painter.setPen(QColor::fromRgba(CallingStyle::historyShimmerLine));
            // Half a pixel above the row's end, so that the line falls on the row's own last pixel
            // line and not on the next row.
            painter.drawLine(QPointF(0, top + rowHeight - 0.5),
                             QPointF(this->width(), top + rowHeight - 0.5));
        }
    }

private:
    // Without a scaling function the design value is used unscaled.
    double unit(double v) const { return m_sy ? m_sy(v) : v; }
    RelativeUnit m_sy;
};

// Marks the placeholder row; Qt::UserRole itself carries the MyCall record.
constexpr int kMoreRowRole = Qt::UserRole + 1;

// Draws the summary row of an entry (the card's collapsed look) straight from the record, so
// that a long history costs no widget per row; an opened row is covered by its card widget.
class MyCallRowDelegate final : public QStyledItemDelegate
{
public:
    MyCallRowDelegate(RelativeUnit sx, RelativeUnit sy,
                      std::function<HidePhoneNumberOptions()> masking, QListView *view)
        : QStyledItemDelegate(view)
        , m_sx(std::move(sx))
        , m_sy(std::move(sy))
        , m_masking(std::move(masking))
        , m_view(view)
    {
    }

    double unit(double v) const { return m_sy ? m_sy(v) : v; }
    double across(double v) const { return m_sx ? m_sx(v) : v; }
    int rowHeight() const { return qRound(unit(CallingStyle::historyListRow)); }
    // The info icon's place in a row of the given width.
    QRect infoRect(int width) const
    {
        const int ring = qRound(unit(CallingStyle::historyInfoRing));
        return QRect(width - qRound(across(CallingStyle::historySide)) - ring,
                     (rowHeight() - ring) / 2, ring, ring);
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // The placeholder is tested first because it has no record. An opened row takes its card's
        // height, so the view has to be laid out again whenever a card is set or removed.
        if (index.data(kMoreRowRole).toBool())
            return QSize(option.rect.width(),
                         qRound(unit(CallingStyle::historyRow) * CallingStyle::historyShimmerRows));
        if (QWidget *card = m_view->indexWidget(index))
            return QSize(option.rect.width(), card->sizeHint().height());
        return QSize(option.rect.width(), rowHeight());
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        // An opened row is covered by its card, and the placeholder row has no record to draw
        // from; both are left unpainted.
        if (index.data(kMoreRowRole).toBool() || m_view->indexWidget(index))
            return;
        const MyCall call = index.data(Qt::UserRole).value<MyCall>();
        const QRect r = option.rect;
        // The view uses the same painter for other rows, so the pens, fonts and brush set below
        // are undone by the restore at the end.
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->fillRect(r, Qt::white);
        // The line belongs to the top of a row, so the first one has none; expand() passes the
        // same row > 0 condition to the card as its divider.
        if (index.row() > 0) {
            painter->setPen(QColor::fromRgba(CallingStyle::historyDivider));
            painter->drawLine(r.topLeft(), r.topRight());
        }
        const double icon = unit(CallingStyle::historyIcon);
        const QRectF iconBox(r.left() + across(CallingStyle::historySide),
                             r.top() + (r.height() - icon) / 2, icon, icon);
        painter->drawPixmap(iconBox.toRect(), iconPixmap(call, icon));
        // Asked for at each paint, so a changed masking setting shows at the next repaint; without
        // a function the default options apply.
        const HidePhoneNumberOptions options = m_masking ? m_masking() : HidePhoneNumberOptions{};
        const int left = qRound(iconBox.right() + across(CallingStyle::historyIconGap));
        const QRect info = infoRect(r.width()).translated(r.topLeft());
        QFont hintFont = option.font;
        // QFont::setPixelSize needs a size above zero, hence the lower limit of 1 for very small
        // scales.
        hintFont.setPixelSize(qMax(1, qRound(unit(CallingStyle::historyHintFont))));
        const QString hint = hintText(call);
        // The time is measured before the name is placed, because the row is filled from both
        // ends: the icon fixes the left edge, the info ring and the time fix the right one, and
        // the name gets what remains.
        const int hintWidth = QFontMetrics(hintFont).horizontalAdvance(hint);
        const int right = info.left() - qRound(across(CallingStyle::historyIconGap)) - hintWidth;
        QFont nameFont = option.font;
        nameFont.setPixelSize(qMax(1, qRound(unit(CallingStyle::historyNameFont))));
        nameFont.setBold(true);
        painter->setFont(nameFont);
        painter->setPen(Qt::black);
        const QRect nameBox(left, r.top() + qRound(unit(CallingStyle::historyNameTop)),
                            right - left - qRound(unit(CallingStyle::historyNameEndGap)),
                            qRound(unit(CallingStyle::historyNameHeight)));
        // shownName() limits the number of characters; the elision then fits the result to the
        // pixels that are left, which a wide font or a narrow window can make fewer.
        painter->drawText(
            nameBox, Qt::AlignLeft | Qt::AlignVCenter,
            QFontMetrics(nameFont).elidedText(MyCallInfoCard::shownName(call, options),
                                              Qt::ElideRight, nameBox.width()));
        QFont numberFont = option.font;
        numberFont.setPixelSize(qMax(1, qRound(unit(CallingStyle::historyNumberFont))));
        painter->setFont(numberFont);
        // QRect::bottom() is top + height - 1, so the number's box begins on the last pixel line
        // of the name's box: a name box at 10 with height 20 puts the number at 29.
        painter->drawText(QRect(left, nameBox.bottom(), nameBox.width(),
                                qRound(unit(CallingStyle::historyNumberHeight))),
                          Qt::AlignLeft | Qt::AlignVCenter,
                          PhoneMasking::show(MyCallInfoCard::partyNumber(call), options));
        painter->setFont(hintFont);
        painter->setPen(QColor::fromRgba(CallingStyle::historyHint));
        painter->drawText(QRect(right, r.top(), hintWidth, r.height()), Qt::AlignVCenter, hint);
        painter->setPen(
            QPen(QColor::fromRgba(CallingStyle::historyHint), CallingStyle::historyInfoPen));
        painter->setBrush(Qt::NoBrush);
        // A pen stroke is centred on its outline, so the circle is drawn slightly inside the
        // square to keep the outer half of the stroke from spilling over.
        painter->drawEllipse(QRectF(info).adjusted(0.75, 0.75, -0.75, -0.75));
        QFont infoFont = option.font;
        infoFont.setPixelSize(qMax(1, qRound(unit(CallingStyle::historyInfoFont))));
        infoFont.setBold(true);
        painter->setFont(infoFont);
        painter->drawText(info, Qt::AlignCenter, QStringLiteral("i"));
        painter->restore();
    }

private:
    QPixmap iconPixmap(const MyCall &call, double size) const
    {
        const QString file =
            MyCallInfoCard::lookOf(call.statusInfo.status, call.typeInfo.callType).icon;
        // Painting happens often and many calls share an icon, so each file is loaded once and
        // then taken from the cache. The cache is mutable because painting is const.
        auto found = m_icons.find(file);
        if (found == m_icons.end())
            found = m_icons.insert(file, KitAssets::pixmap(QStringLiteral("assets/icons/") + file,
                                                           QSizeF(size, size)));
        return *found;
    }

    QString hintText(const MyCall &call) const
    {
        // The kit's table of the language around the list (looked up once per language).
        const LocalizationScope *scope = LocalizationScope::nearest(m_view);
        const QLocale locale = scope ? scope->locale() : QLocale::c();
        // The table is fetched again when the locale around the view differs from the one it was
        // fetched for, or when no table was obtained; in the latter case the hint stays empty.
        if (!m_table || locale != m_tableLocale) {
            m_table = ui::UiKitTexts::of(m_view);
            m_tableLocale = locale;
        }
        return m_table ? DateTimeExtension::shortHintTime(
                             QDateTime::fromSecsSinceEpoch(call.callDate), *m_table)
                       : QString();
    }

    RelativeUnit m_sx;
    RelativeUnit m_sy;
    std::function<HidePhoneNumberOptions()> m_masking;
    QListView *m_view;
    mutable QHash<QString, QPixmap> m_icons;
    mutable std::shared_ptr<ui::UiKitTextTable> m_table;
    mutable QLocale m_tableLocale;
};

} // namespace

// The entries shown, with a last placeholder row while the next page loads.
class MyCallsModel final : public QAbstractListModel
{
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override
    {
        // A list has no child rows, so a valid parent yields 0. With 20 entries and the
        // placeholder there are 21 rows, and the placeholder is row 20.
        return parent.isValid() ? 0 : int(m_calls.size()) + (m_more ? 1 : 0);
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid())
            return {};
        // The placeholder sits just past the last entry, so this must be settled before m_calls is
        // indexed.
        const bool more = index.row() >= m_calls.size();
        if (role == kMoreRowRole)
            return more;
        if (more)
            return {};
        const MyCall &call = m_calls[index.row()];
        if (role == Qt::UserRole)
            return QVariant::fromValue(call);
        if (role == Qt::AccessibleTextRole || role == Qt::DisplayRole)
            return (call.isIncoming() ? call.callerInfo.src : call.receiverInfo.des) +
                   QStringLiteral("-") + QString::number(call.callDate);
        return {};
    }

    const QList<MyCall> &calls() const { return m_calls; }

    // Shows calls: appended entries are inserted, anything else resets the rows.
    void show(const QList<MyCall> &calls, bool more)
    {
        const qsizetype old = m_calls.size();
        // Decides between appending and resetting. Going from 20 entries to 40 whose first 20 are
        // equal inserts rows 20 to 39; a shorter list or one changed entry resets. An empty model
        // counts as a prefix of whatever comes.
        bool prefix = calls.size() >= old;
        // Lists that share their data are equal without comparing entries; otherwise the loop
        // stops at the first difference.
        for (qsizetype i = 0; prefix && i < old; ++i)
            prefix = m_calls.isSharedWith(calls) || calls[i] == m_calls[i];
        if (!prefix) {
            // A reset invalidates the persistent indexes, so the place remembered for an opened
            // card no longer holds afterwards.
            beginResetModel();
            m_calls = calls;
            m_more = more;
            endResetModel();
            return;
        }
        // The placeholder has to leave before entries are appended, since it occupies the row at
        // which the insertion starts. It is put back at the new end below if more is still
        // loading.
        setMore(false);
        if (calls.size() > old) {
            beginInsertRows({}, int(old), int(calls.size() - 1));
            m_calls = calls;
            endInsertRows();
        } else {
            // Same length and equal entries: no row changes, so no signal is needed.
            m_calls = calls;
        }
        setMore(more);
    }

private:
    void setMore(bool more)
    {
        if (more == m_more)
            return;
        // The placeholder's row follows from the number of entries, so m_calls must already match
        // the rows announced to the view when this runs. m_more changes between the begin and end
        // calls, as the model protocol requires.
        const int row = int(m_calls.size());
        if (more) {
            beginInsertRows({}, row, row);
            m_more = true;
            endInsertRows();
        } else {
            beginRemoveRows({}, row, row);
            m_more = false;
            endRemoveRows();
        }
    }

    QList<MyCall> m_calls;
    bool m_more = false;
};

MyCallsList::MyCallsList(MyCallsBloc &bloc, RelativeUnit sx, RelativeUnit sy, bool missedOnly,
                         MyCallCardPorts ports, QWidget *parent)
    : QWidget(parent)
    , m_bloc(&bloc)
    , m_sx(std::move(sx))
    , m_sy(std::move(sy))
    , m_missedOnly(missedOnly)
    , m_ports(std::move(ports))
{
    setObjectName(missedOnly ? QStringLiteral("missedCallsList") : QStringLiteral("allCallsList"));
    setAutoFillBackground(true);
    QPalette looks = palette();
    looks.setColor(QPalette::Window, QColor::fromRgba(kCallsListBackground));
    setPalette(looks);
    const auto sy_ = [this](double v) { return qRound(m_sy ? m_sy(v) : v); };

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(sy_(CallingStyle::historyGap));
    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("callsSearch"));
    m_search->setStyleSheet(QStringLiteral("QLineEdit { background: white; border: none; "
                                           "border-radius: %1; padding: %2 %3; }")
                                .arg(cssPx(sy_(CallingStyle::historySearchRadius)),
                                     cssPx(sy_(CallingStyle::historySearchPaddingY)),
                                     cssPx(sy_(CallingStyle::historySearchPaddingX))));
    m_search->setClearButtonEnabled(true);
    // A search starts on Return and not while typing.
    connect(m_search, &QLineEdit::returnPressed, this, [this] { search(m_search->text()); });
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString &text) {
        // Emptying the field, also by its clear button, ends a submitted search. If nothing was
        // submitted, no event is sent; search() empties m_searchText, so this does not repeat.
        if (text.isEmpty() && !m_searchText.isEmpty())
            search(QString());
    });
    auto *searchRow = new QHBoxLayout;
    searchRow->setContentsMargins(sy_(CallingStyle::historySide),
                                  sy_(CallingStyle::historySearchTop),
                                  sy_(CallingStyle::historySide), 0);
    searchRow->addWidget(m_search);
    column->addLayout(searchRow);

    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("callsPanel"));
    panel->setAttribute(Qt::WA_StyledBackground);
    // The selector names the panel, so the rounded background is not inherited by the widgets
    // inside it.
    panel->setStyleSheet(QStringLiteral("#callsPanel { background: white; "
                                        "border-top-left-radius: %1px; "
                                        "border-top-right-radius: %1px; }")
                             .arg(sy_(CallingStyle::historyPanelRadius)));
    auto *panelColumn = new QVBoxLayout(panel);
    panelColumn->setContentsMargins(0, sy_(CallingStyle::historyPanelTop), 0, 0);
    // present() selects the pages by number, so the order in which they are added matters: 0 is
    // the list, 1 the loading rows, 2 the empty page.
    m_pages = new QStackedWidget(panel);
    panelColumn->addWidget(m_pages);

    m_view = new QListView(m_pages);
    m_view->setObjectName(QStringLiteral("callsView"));
    m_view->setFrameShape(QFrame::NoFrame);
    m_view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->setSelectionMode(QAbstractItemView::NoSelection);
    // Opened rows are taller than closed ones; with uniform sizes the view would apply one row's
    // height to all.
    m_view->setUniformItemSizes(false);
    m_view->setStyleSheet(QStringLiteral("QListView { background: white; }"));
    m_model = new MyCallsModel(this);
    m_view->setModel(m_model);
    m_view->setItemDelegate(new MyCallRowDelegate(m_sx, m_sy, m_ports.masking, m_view));
    // Mouse events of an item view arrive at its viewport, so the filter has to sit there and not
    // on the view.
    m_view->viewport()->installEventFilter(this);
    m_pages->addWidget(m_view);
    m_pages->addWidget(new MyCallShimmer(m_sy, m_pages));

    auto *empty = new QWidget(m_pages);
    auto *emptyColumn = new QVBoxLayout(empty);
    // With stretches of 1 above and 2 below, the text and button stand a third of the spare height
    // from the top.
    emptyColumn->addStretch(1);
    m_emptyText = new PlainLabel(empty);
    m_emptyText->setObjectName(QStringLiteral("callsEmpty"));
    m_emptyText->setAlignment(Qt::AlignCenter);
    emptyColumn->addWidget(m_emptyText);
    auto *reload = new QPushButton(empty);
    reload->setObjectName(QStringLiteral("callsReload"));
    reload->setFixedWidth(
        qRound(m_sx ? m_sx(CallingStyle::historyReloadWidth) : CallingStyle::historyReloadWidth));
    reload->setStyleSheet(QStringLiteral("QPushButton { border: 1px solid black; "
                                         "border-radius: %1; padding: %2; background: white; }")
                              .arg(cssPx(CallingStyle::historyReloadRadius),
                                   cssPx(CallingStyle::historyReloadPadding)));
    connect(reload, &QPushButton::clicked, this, [this] { refresh(); });
    emptyColumn->addSpacing(sy_(CallingStyle::historyReloadGap));
    emptyColumn->addWidget(reload, 0, Qt::AlignHCenter);
    emptyColumn->addStretch(2);
    m_reload = reload;
    m_pages->addWidget(empty);
    column->addWidget(panel, 1);

    m_pull = new PullToRefresh(
        m_view, [this] { refresh(); }, this);
    connect(m_view->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { onScroll(); });

    bloc.listen(this, [this](const MyCallsState &state) { present(state); });
    // Shows the bloc's current state at once, so that the page and texts are set without waiting
    // for the next change.
    present(bloc.state());
}

MyCallsList::~MyCallsList() = default;

bool MyCallsList::vietnamese() const
{
    return callingSpeaksVietnamese(this);
}

const QList<MyCall> &MyCallsList::modeList(const MyCallsState &state) const
{
    // Returns a reference into the given state, so it must not be kept longer than that state.
    return m_missedOnly ? state.myMissedCalls : state.myCalls;
}

const QList<MyCall> &MyCallsList::searchList(const MyCallsState &state) const
{
    return m_missedOnly ? state.searchMyMissedCalls : state.searchMyCalls;
}

bool MyCallsList::isLoading(const MyCallsState &state) const
{
    // A state has one kind at a time, and each list reacts to the kinds of its own mode: the
    // missed list does not count MyCallsLoading as loading. The three tests below follow the same
    // pattern.
    return state.kind ==
           (m_missedOnly ? MyCallsKind::MyMissedCallsLoading : MyCallsKind::MyCallsLoading);
}

bool MyCallsList::isRefreshing(const MyCallsState &state) const
{
    return state.kind ==
           (m_missedOnly ? MyCallsKind::MyMissedCallsRefreshing : MyCallsKind::MyCallsRefreshing);
}

bool MyCallsList::isSearchLoading(const MyCallsState &state) const
{
    return state.kind == (m_missedOnly ? MyCallsKind::SearchMyMissedCallsLoading
                                       : MyCallsKind::SearchMyCallsLoading);
}

bool MyCallsList::isSearchLoaded(const MyCallsState &state) const
{
    return state.kind == (m_missedOnly ? MyCallsKind::SearchMyMissedCallsLoaded
                                       : MyCallsKind::SearchMyCallsLoaded);
}

QString MyCallsList::content() const
{
    return m_content;
}

QString MyCallsList::emptyText() const
{
    return m_emptyText->text();
}

bool MyCallsList::showsMoreRow() const
{
    // The row count exceeds the entries just when the placeholder is present, for example 21
    // against 20.
    return m_model->rowCount() > m_model->calls().size();
}

QList<MyCall> MyCallsList::shownCalls() const
{
    return m_model->calls();
}

MyCallInfoCard *MyCallsList::expand(int row)
{
    // The upper limit is the number of entries, not of rows, so the placeholder cannot be opened.
    if (row < 0 || row >= m_model->calls().size())
        return nullptr;
    const QModelIndex index = m_model->index(row);
    // A row that is already open keeps its card; a second call returns the same one.
    if (auto *card = qobject_cast<MyCallInfoCard *>(m_view->indexWidget(index)))
        return card;
    auto *card =
        new MyCallInfoCard(m_sx, m_sy, m_model->calls()[row], row > 0, m_ports, nullptr, true);
    // The card lies over the row, so it needs a background of its own.
    card->setAutoFillBackground(true);
    QPointer<MyCallsList> self(this);
    // A plain index is not meant to be kept across model changes. The persistent one follows its
    // row when others are inserted and turns invalid on a reset, which the handler checks.
    QPersistentModelIndex place(index);
    connect(card, &MyCallInfoCard::expandedChanged, this, [self, place](bool expanded) {
        if (expanded || !self || !place.isValid())
            return;
        // Closed: the row goes back to its drawn summary.
        QWidget *shown = self->m_view->indexWidget(place);
        // The card is looked up before this call because the index no longer leads to it
        // afterwards. It is deleted later and not at once, since it is still in the middle of
        // emitting this signal.
        self->m_view->setIndexWidget(place, nullptr);
        if (shown)
            shown->deleteLater();
        self->m_view->doItemsLayout();
    });
    m_view->setIndexWidget(index, card);
    // The card is taller than the drawn row; a new layout asks sizeHint() again and makes room for
    // it.
    m_view->doItemsLayout();
    return card;
}

void MyCallsList::tapRow(int row, QPoint point)
{
    if (row < 0 || row >= m_model->calls().size())
        return;
    auto *delegate = static_cast<MyCallRowDelegate *>(m_view->itemDelegate());
    // The point is relative to the row, as infoRect() expects, and the viewport's width is the
    // row's width. The cast holds because the constructor installs this delegate.
    if (delegate->infoRect(m_view->viewport()->width()).contains(point)) {
        expand(row);
        return;
    }
    MyCallInfoCard::showCallConfirmation(this, m_model->calls()[row], m_ports, m_sx, m_sy);
}

bool MyCallsList::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_view->viewport() && event->type() == QEvent::MouseButtonRelease) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        const QModelIndex index = m_view->indexAt(mouse->position().toPoint());
        if (index.isValid() && mouse->button() == Qt::LeftButton) {
            const QRect row = m_view->visualRect(index);
            // Turns the viewport position into one within the row: a click at y 135 in a row that
            // starts at 120 becomes 15.
            tapRow(index.row(), mouse->position().toPoint() - row.topLeft());
            // The release is consumed here, so the view does not handle it as well; other buttons
            // and clicks below the last row go on to the base class.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

bool MyCallsList::reachedLastPage() const
{
    if (!m_bloc)
        return false;
    const MyCallsState &state = m_bloc->state();
    // Search results, once there are some, have their own end-of-list flag; otherwise the flag of
    // the plain history counts.
    if (!searchList(state).isEmpty())
        return m_missedOnly ? state.searchMissedCallHasReachedMax : state.searchHasReachedMax;
    return m_missedOnly ? state.missedCallHasReachedMax : state.hasReachedMax;
}

void MyCallsList::present(const MyCallsState &state)
{
    const bool vi = vietnamese();
    const CallingTexts &texts = CallingTexts::of(vi);
    // Texts are set on each call and not just once, which is how changeEvent() applies a new
    // language.
    m_search->setPlaceholderText(texts.text(CallingText::searchKeywordsHint));
    m_search->setVisible(!modeList(state).isEmpty());
    // Goes by the submitted search and not by what is being typed in the field.
    m_emptyText->setText(
        texts.text(m_searchText.isEmpty() ? CallingText::noCall : CallingText::noCallFound));
    static_cast<QPushButton *>(m_reload)->setText(texts.text(CallingText::phonebookReload));

    const bool searching = isSearchLoading(state) || !searchList(state).isEmpty();
    // A finished search without results has to be caught here: searching is false for it, so the
    // code below would show the whole history again.
    if (isSearchLoaded(state) && searchList(state).isEmpty()) {
        m_content = QStringLiteral("empty");
        m_pages->setCurrentIndex(2);
        return;
    }
    if (modeList(state).isEmpty()) {
        // Without history entries there is no list page: the loading rows appear while the first
        // load runs, and the empty page in other states.
        m_content = isLoading(state) ? QStringLiteral("loading") : QStringLiteral("empty");
        m_pages->setCurrentIndex(isLoading(state) ? 1 : 2);
        return;
    }
    m_content = QStringLiteral("list");
    m_pages->setCurrentIndex(0);
    const QList<MyCall> &shown = searching ? searchList(state) : modeList(state);
    // While a new search has no results yet, the shown list is empty and the placeholder is its
    // single row. A refresh is not loading in this sense, so the old entries stay without a
    // placeholder.
    m_model->show(shown, searching ? isSearchLoading(state) : isLoading(state));
}

void MyCallsList::onScroll()
{
    if (!m_bloc)
        return;
    QScrollBar *bar = m_view->verticalScrollBar();
    // Asks for more before the very end is reached. If pagingReach were 200 and the maximum 1000,
    // events would be added from a value of 800 on, one for each change of the bar.
    if (bar->value() < bar->maximum() - pagingReach)
        return;
    // Paging continues whichever list is shown, judged by the submitted text. The flag is false
    // here and true where search() and refresh() start or repeat a search.
    if (!m_searchText.isEmpty()) {
        if (m_missedOnly)
            m_bloc->add(SearchMyMissedCallsEvent{m_searchText, false});
        else
            m_bloc->add(SearchMyCallsEvent{m_searchText, false});
    } else if (m_missedOnly) {
        m_bloc->add(GetMyMissedCallsEvent{});
    } else {
        m_bloc->add(GetMyCallsEvent{});
    }
}

void MyCallsList::search(const QString &text)
{
    if (!m_bloc)
        return;
    // Stored before the event is added, because present() and onScroll() read it. Spaces around
    // the text are dropped, and a text of spaces alone counts as an empty search.
    m_searchText = text.trimmed();
    if (m_missedOnly)
        m_bloc->add(SearchMyMissedCallsEvent{m_searchText, true});
    else
        m_bloc->add(SearchMyCallsEvent{m_searchText, true});
}

void MyCallsList::refresh()
{
    if (!m_bloc)
        return;
    // A refresh during a search repeats that search and leaves the history list as it is.
    const bool searching = !m_searchText.isEmpty();
    // Already reloading: nothing more to ask.
    if (searching ? isSearchLoading(m_bloc->state()) : isRefreshing(m_bloc->state()))
        return;
    if (searching) {
        if (m_missedOnly)
            m_bloc->add(SearchMyMissedCallsEvent{m_searchText, true});
        else
            m_bloc->add(SearchMyCallsEvent{m_searchText, true});
    } else if (m_missedOnly) {
        m_bloc->add(RefreshMyMissedCallsEvent{});
    } else {
        m_bloc->add(RefreshMyCallsEvent{});
    }
}

void MyCallsList::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The language comes from the surrounding widgets, so a new parent can change it just as a
    // language change does.
    if ((event->type() == QEvent::LanguageChange || event->type() == QEvent::ParentChange) &&
        m_bloc) {
        present(m_bloc->state());
        // The time hints are drawn by the delegate and not held in labels, so they need a repaint
        // to change language.
        m_view->viewport()->update();
    }
}

void MyCallsList::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Runs each time the list becomes visible, for example on return to its tab; the check in
    // refresh() prevents a second request while one is running.
    refresh();
}

} // namespace zara::calling
