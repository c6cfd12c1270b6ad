/*
 * User actions travel to the shared bloc as events, and each state that comes back passes through
 * onState() to render(), which picks between rows, the loading card and the empty view. The
 * widgets are built on the first show; until then m_area is null and the handlers that need it
 * return early. m_shown holds the records behind the row builder, so it has to change in step with
 * the row count of m_area. m_keyword steers paging and refreshing: while it is set, both ask for
 * the search list instead of the plain one.
 */
#include "programmes/screens/programme_list.h"

#include "programmes/attendance/check_in.h"
#include "programmes/contracts/contract.h"
#include "programmes/screens/programmes_style.h"
#include "ui/assets/kit_assets.h"
#include "ui/buttons/box_button.h"
#include "ui/buttons/my_icon_button.h"
#include "ui/lists/lazy_list_view.h"
#include "ui/motion/pull_to_refresh.h"
#include "ui/motion/scroll_to_top.h"
#include "ui/scaffold/error_view.h"
#include "ui/scaffold/my_scaffold.h"
#include "ui/text_fields/search_text_field.h"
#include "ui/theme/app_colors.h"

#include <QPainter>
#include <QPixmap>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

namespace zara::programmes {

namespace {

using LS = ProgrammeListStyle;

} // namespace

template <typename Record>
ProgrammeList<Record>::ProgrammeList(std::shared_ptr<Bloc> bloc, Looks looks, QWidget *parent)
    : QWidget(parent)
    , m_bloc(std::move(bloc))
    , m_looks(std::move(looks))
{
    setObjectName(m_looks.objectName);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

template <typename Record> ProgrammeList<Record>::~ProgrammeList()
{
    // The next visit shows the plain list.
    if (m_bloc)
        m_bloc->add(PagedSearch{QString(), false});
}

template <typename Record> QList<QWidget *> ProgrammeList<Record>::cards() const
{
    QList<QWidget *> cards;
    if (!m_area)
        return cards;
    for (int index : m_area->builtRows())
        cards << m_area->rowWidget(index);
    return cards;
}

template <typename Record> int ProgrammeList<Record>::shimmerCount() const
{
    return m_loadingRow ? 1 : 0;
}

// Built once the page stands in the screen tree, at the size it is shown.
template <typename Record> void ProgrammeList<Record>::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_built)
        return;
    // A widget gets a show event each time it comes back into view; without this flag a second
    // visit would add another scaffold and another listener.
    m_built = true;
    MyScaffold::Options frame;
    frame.title = m_looks.title;
    frame.backgroundColor = AppColors::of(AppColors::transparent);
    frame.builder = [this](QWidget *context, double, double, const RelativeUnit &sy,
                           const RelativeUnit &sx) { return buildBody(context, sy, sx); };
    frame.actionsBuilder = [this](QWidget *, double, double, const RelativeUnit &sy,
                                  const RelativeUnit &) { return buildActions(sy); };
    frame.onTapAppBar = [this](QWidget *) { scrollToTop(); };
    layout()->addWidget(new MyScaffold(std::move(frame)));
    // Listening comes before the refresh is requested, so the states that the refresh causes reach
    // onState().
    m_bloc->listen(this, [this](const State &state) { onState(state); });
    m_bloc->add(PagedRefresh{});
}

template <typename Record> void ProgrammeList<Record>::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), AppColors::of(AppColors::brand));
    // Set after the fill, so the brand colour stays opaque and just the picture is faint.
    painter.setOpacity(LS::pictureOpacity);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QPixmap picture(KitAssets::resolve(QString::fromLatin1(KitAssets::backgroundChat)));
    if (picture.isNull())
        return;
    // The picture covers the page and its overhang is cut equally on both sides. A 1000 x 1000
    // picture on a 400 x 800 page grows to 800 x 800 and starts at x = (400 - 800) / 2 = -200, y =
    // 0.
    const QSizeF scaled = QSizeF(picture.size()).scaled(size(), Qt::KeepAspectRatioByExpanding);
    const QRectF target((width() - scaled.width()) / 2, (height() - scaled.height()) / 2,
                        scaled.width(), scaled.height());
    painter.drawPixmap(target, picture, QRectF(picture.rect()));
}

template <typename Record> QWidget *ProgrammeList<Record>::buildActions(const RelativeUnit &sy)
{
    MyIconButton::Options search;
    search.icon = QStringLiteral("assets/icons/search.svg");
    search.color = AppColors::of(AppColors::white);
    search.onTap = [this] { startSearching(); };
    auto *button = new MyIconButton(sy, search);
    button->setObjectName(m_looks.objectName + QStringLiteral("SearchAction"));
    m_searchAction = button;
    // The first visibility comes from the bloc's present state, since it may already hold records;
    // later changes are made by render().
    button->setVisible(!pagedFieldsOf<Record>(m_bloc->state()).items.isEmpty());
    return button;
}

template <typename Record>
QWidget *ProgrammeList<Record>::buildBody(QWidget *context, const RelativeUnit &sy,
                                          const RelativeUnit &sx)
{
    // Kept because cards and loading cards are made long after this call, as the user scrolls or
    // new states arrive.
    m_sy = sy;
    m_sx = sx;
    auto *body = new QWidget(context);
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    SearchTextField::Options searching;
    searching.hint = m_looks.searchHint;
    searching.onSubmitted = [this](const QString &text) { search(text); };
    m_search = new SearchTextField(sy, sx, searching);
    m_search->setObjectName(m_looks.objectName + QStringLiteral("SearchField"));
    m_search->setContentsMargins(int(sx(LS::searchMargin)), int(sy(LS::searchMargin)),
                                 int(sx(LS::searchMargin)), int(sy(LS::searchMargin)));
    m_search->hide();
    column->addWidget(m_search);

    auto *panel = new QWidget;
    panel->setObjectName(m_looks.objectName + QStringLiteral("Panel"));
    panel->setAttribute(Qt::WA_StyledBackground);
    // The #name selector keeps the background and the round corners on the panel itself; without
    // it the rule would also apply to the widgets inside.
    panel->setStyleSheet(
        QStringLiteral("#%1 { background: %2; border-top-left-radius: %3; "
                       "border-top-right-radius: %3; }")
            .arg(panel->objectName(), AppColors::css(LS::panel), cssPx(int(sy(LS::panelRadius)))));
    auto *panelColumn = new QVBoxLayout(panel);
    panelColumn->setContentsMargins(0, 0, 0, 0);
    m_area = new LazyListView;
    m_area->setObjectName(m_looks.objectName + QStringLiteral("Rows"));
    // The viewport must not fill its own background, or it would cover the panel's colour and
    // square off its round corners.
    m_area->viewport()->setBackgroundRole(QPalette::NoRole);
    m_area->viewport()->setAutoFillBackground(false);
    const int pad = int(sx(LS::listPadding));
    m_area->setListMargins(QMargins(pad, pad, pad, pad));
    const int estimate = int(sy(m_looks.cardEstimate));
    m_area->setRowBuilder(
        [this](int index) -> QWidget * {
            // An index without a record gives no card. clearRows() empties m_shown before it
            // resets the count, so a row asked for in between ends here.
            if (index < 0 || index >= m_shown.size())
                return nullptr;
            return makeCard(m_shown.at(index), m_sy, m_sx);
        },
        [estimate](int) { return estimate; });
    // The empty view and the loading card follow the last row.
    auto *rows = new QWidget;
    rows->setAutoFillBackground(false);
    m_rowsLayout = new QVBoxLayout(rows);
    m_rowsLayout->setContentsMargins(0, 0, 0, 0);
    m_rowsLayout->setSpacing(0);
    m_rows = rows;
    m_area->setFooter(rows);
    panelColumn->addWidget(m_area);
    column->addWidget(panel, 1);
    m_pull = new PullToRefresh(
        m_area, [this] { refresh(); }, panel);
    // The indicator stays until finishRefresh() is called, which onState() does when the refresh
    // has ended and refresh() does at once for a search.
    m_pull->setWaitsForFinish(true);
    QObject::connect(m_area->verticalScrollBar(), &QScrollBar::valueChanged, this,
                     [this] { onScrolled(); });
    // Shows what the bloc holds already, so the body does not stay blank until the next state.
    render(m_bloc->state());
    return body;
}

template <typename Record> void ProgrammeList<Record>::onState(const State &state)
{
    // Whatever state follows the refreshing one ends the wait, so a refresh without new records
    // also releases the indicator.
    if (m_pull && m_pull->isWaiting() && !std::holds_alternative<PagedRefreshing<Record>>(state))
        m_pull->finishRefresh();
    if (!m_area)
        return;
    const PagedListFields<Record> &fields = pagedFieldsOf<Record>(state);
    // A cleared search brings the plain list back from its top.
    if (std::holds_alternative<PagedSearchLoaded<Record>>(state) && fields.searchItems.isEmpty() &&
        !fields.items.isEmpty() && isVisible())
        scrollToTop();
    render(state);
}

template <typename Record> void ProgrammeList<Record>::render(const State &state)
{
    const PagedListFields<Record> &fields = pagedFieldsOf<Record>(state);
    const bool any = !fields.items.isEmpty();
    if (m_search)
        m_search->setVisible(any && m_searching);
    if (m_searchAction)
        m_searchAction->setVisible(any && !m_searching);

    // A finished search without hits shows the empty view even though the plain list has records.
    // With an empty keyword the same state falls through and shows the plain rows again.
    if (std::holds_alternative<PagedSearchLoaded<Record>>(state) && fields.searchItems.isEmpty() &&
        !m_keyword.isEmpty()) {
        renderEmpty();
        return;
    }
    if (!any) {
        clearRows();
        if (std::holds_alternative<PagedLoading<Record>>(state))
            addShimmer();
        else
            renderEmpty();
        return;
    }
    const bool searching = std::holds_alternative<PagedSearchLoading<Record>>(state);
    // A running search counts as the search list even before its first hit, so plain rows are not
    // mistaken for results. With 40 plain records and no hits yet, this gives zero rows and one
    // loading card; with 40 plain records loading a further page, it gives 40 rows and one loading
    // card.
    const bool useSearch = !fields.searchItems.isEmpty() || searching;
    const bool loadingRow =
        searching || (!useSearch && std::holds_alternative<PagedLoading<Record>>(state));
    renderRows(useSearch ? fields.searchItems : fields.items, loadingRow);
}

template <typename Record> void ProgrammeList<Record>::clearRows()
{
    // Deletion waits for the event loop, because the call can stem from a click on one of these
    // widgets. Until then they still exist, so they are taken out of the layout and hidden.
    for (QWidget *row : m_rows->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        m_rowsLayout->removeWidget(row);
        row->hide();
        row->deleteLater();
    }
    m_shown.clear();
    m_area->setCount(0);
    // A QPointer turns null at the actual deletion, which is still to come. Left set, m_empty
    // would make renderRows() rebuild the rows, and m_loadingRow would be counted by
    // shimmerCount().
    m_empty = nullptr;
    m_loadingRow = nullptr;
}

template <typename Record> void ProgrammeList<Record>::addShimmer()
{
    m_loadingRow = makeShimmer(m_sy, m_sx);
    m_rowsLayout->addWidget(m_loadingRow);
    m_area->footerChanged();
}

template <typename Record>
void ProgrammeList<Record>::renderRows(const QList<Record> &shown, bool loadingRow)
{
    // The cards already shown stay when the new list only adds to them (a further page).
    const bool extends = !m_empty && shown.size() >= m_shown.size() &&
                         std::equal(m_shown.begin(), m_shown.end(), shown.begin());
    if (!extends)
        clearRows();
    if (m_loadingRow) {
        m_rowsLayout->removeWidget(m_loadingRow);
        m_loadingRow->hide();
        m_loadingRow->deleteLater();
        m_loadingRow = nullptr;
    }
    // With 20 rows shown and 40 records arriving, rows 20 to 39 are inserted and the first 20
    // cards stay. After clearRows() the count starts at 0. m_shown is replaced before the
    // insertion, since the row builder reads from it.
    const int before = int(m_shown.size());
    m_shown = shown;
    m_area->insertRows(before, int(m_shown.size()) - before);
    if (loadingRow)
        addShimmer();
    m_area->footerChanged();
}

template <typename Record> void ProgrammeList<Record>::renderEmpty()
{
    clearRows();
    BoxButton::Options reload;
    reload.label = m_looks.reload;
    auto *button = new BoxButton([this] { refresh(); }, m_sx, m_sy, reload);
    button->setObjectName(m_looks.objectName + QStringLiteral("Reload"));
    const QString message =
        m_keyword.isEmpty() ? m_looks.emptyWithoutKeyword : m_looks.emptyWithKeyword;
    m_empty = new ErrorView({{}, {}, message, button}, m_sy, m_sx, m_rows);
    m_empty->setObjectName(m_looks.objectName + QStringLiteral("Empty"));
    m_rowsLayout->insertWidget(0, m_empty);
    m_area->footerChanged();
}

template <typename Record> void ProgrammeList<Record>::onScrolled()
{
    if (!m_area)
        return;
    const QScrollBar *bar = m_area->verticalScrollBar();
    // With a maximum of 5000 the next page is requested from 2952 on. If the maximum is below
    // 2048, the limit is negative and each change of the scroll value requests it.
    if (bar->value() < bar->maximum() - LS::nextPageZonePx)
        return;
    if (m_keyword.isEmpty())
        m_bloc->add(PagedGet{});
    else
        m_bloc->add(PagedSearch{m_keyword, false});
}

template <typename Record> void ProgrammeList<Record>::search(const QString &text)
{
    // Stored before the event goes out, because render() and onScrolled() read it when the results
    // arrive. Text made of blanks becomes the empty keyword, which means the plain list.
    m_keyword = text.trimmed();
    m_bloc->add(PagedSearch{m_keyword, true});
}

template <typename Record> void ProgrammeList<Record>::refresh()
{
    const State &state = m_bloc->state();
    if (!m_keyword.isEmpty()) {
        if (!std::holds_alternative<PagedSearchLoading<Record>>(state))
            m_bloc->add(PagedSearch{m_keyword, true});
        // A search does not pass through the refreshing state, so the indicator is released here,
        // also when a search is already running and no new event is sent.
        if (m_pull && m_pull->isWaiting())
            m_pull->finishRefresh();
        return;
    }
    if (std::holds_alternative<PagedRefreshing<Record>>(state))
        return;
    m_bloc->add(PagedRefresh{});
}

template <typename Record> void ProgrammeList<Record>::startSearching()
{
    // Must be set before render(), which swaps the title bar's button for the field; the field is
    // then visible when it takes the focus. Nothing resets the flag, so the field stays as long as
    // the list has records.
    m_searching = true;
    render(m_bloc->state());
    if (m_search)
        m_search->setFocus();
}

template <typename Record> void ProgrammeList<Record>::scrollToTop()
{
    if (m_area)
        animateScrollToTop(m_area, LS::scrollToTopMs);
}

// The template's bodies live in this source file, so each record type needs its instantiation
// here; a list of a new type would not link without one.
template class ProgrammeList<CheckIn>;
template class ProgrammeList<Contract>;

} // namespace zara::programmes
