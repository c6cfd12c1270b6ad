/*
 * Shows tasks as a lazily built list that is either given in full or loaded page by page with
 * search, filter and refresh. The constructor picks the layout, fills the list and queues the
 * first load, and later loads come from scrolling, pulling, searching or filtering through
 * getList. m_items is the single source for the rows: the row builder reads it by index, so each
 * change in its length has to be passed on to m_list. After a change of state, render brings the
 * search row, shimmer and empty view in line with the members.
 */
#include "tasks/screens/tasks.h"

#include "data/envelopes/list_room.h"
#include "platform/guarded_zone.h"
#include "shared_screens/filter_button.h"
#include "shared_screens/my_dashboard_bottom_sheet.h"
#include "tasks/localization/task_texts.h"
#include "tasks/screens/task_filter_values.h"
#include "tasks/screens/task_info_card.h"
#include "tasks/screens/task_item.h"
#include "tasks/screens/task_shimmer.h"
#include "tasks/screens/tasks_style.h"
#include "tasks/task_calls.h"
#include "ui/buttons/box_button.h"
#include "ui/call_buttons/utils_button.h"
#include "ui/lists/lazy_list_view.h"
#include "ui/motion/pull_to_refresh.h"
#include "ui/scaffold/error_view.h"
#include "ui/scaffold/scroll_controller.h"
#include "ui/sizing/keyboard_inset.h"
#include "ui/text_fields/search_text_field.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPropertyAnimation>
#include <QScrollBar>
#include <QSet>
#include <QTimer>
#include <QVBoxLayout>

namespace zara::tasks {

using style = TaskListStyle;

namespace {

// A panel on a fill with rounded upper corners.
class RoundedPanel final : public QWidget
{
public:
    RoundedPanel(QRgb fill, double radius, QWidget *parent)
        : QWidget(parent)
        , m_fill(fill)
        , m_radius(radius)
    {
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromRgba(m_fill));
        const QRectF box(rect());
        // The shape reaches one radius below the widget, where painting is clipped, so the lower
        // corners look square. With a height of 400 and a radius of 20 it is 420 high, and its
        // lower curves start at 400.
        painter.drawRoundedRect(box.adjusted(0, 0, 0, m_radius), m_radius, m_radius);
    }

private:
    QRgb m_fill;
    double m_radius;
};

// The sheet's drag handle: a small dark rounded bar.
class DragBar final : public QWidget
{
public:
    DragBar(const RelativeUnit &sy, QWidget *parent)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("TasksDragHandle"));
        // The extra 16 px are 8 above and 8 below the bar. A scaled height of 4.4 gives a widget
        // of 20, and paintEvent takes the 16 off again to draw a bar of 4 with a radius of 2.
        setFixedHeight(qRound(sy(style::handleHeight)) + 16);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromRgba(style::handle));
        const double h = height() - 16;
        painter.drawRoundedRect(
            QRectF((width() - style::handleWidth) / 2, 8, style::handleWidth, h), h / 2, h / 2);
    }
};

} // namespace

// m_items is filled before the layout is built because buildList takes its row count from it.
// Either layout sets m_list, which the scroll controller and the connection below need.
Tasks::Tasks(TaskScreensDeps deps, Options options, QWidget *parent)
    : QWidget(parent)
    , m_deps(std::move(deps))
    , m_options(std::move(options))
{
    setObjectName(QStringLiteral("Tasks"));
    // An empty list does not count as given, so such a host gets the loading layout and its
    // requests.
    m_fixedGiven = m_options.tasks && !m_options.tasks->isEmpty();
    if (m_options.tasks)
        m_items = *m_options.tasks;
    if (isFixed())
        buildFixed();
    else
        buildLoading();
    if (m_options.scrollController)
        m_options.scrollController->attach(m_list);
    connect(m_list->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { onScrolled(); });
    listen();
    render();
    // The first page is asked for after the first frame.
    QPointer<Tasks> self(this);
    QTimer::singleShot(0, this, [self] {
        if (self)
            self->getList();
    });
}

Tasks::~Tasks() = default;

// A ticket with a given list is not fixed: it gets the loading layout with search and pull, yet
// getList still returns at once because m_fixedGiven is set.
bool Tasks::isFixed() const
{
    return m_fixedGiven && !m_options.ticket;
}

// Builds the list alone. The search row, empty view and creation button stay null in this mode,
// which is why the methods that use them check for null.
void Tasks::buildFixed()
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor::fromRgba(style::ground));
    setPalette(palette);
    column->addWidget(buildList(this));
}

void Tasks::buildLoading()
{
    const auto &sy = m_deps.sy;
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new DragBar(sy, this));

    m_searchRow = new QWidget(this);
    m_searchRow->setObjectName(QStringLiteral("TasksSearchRow"));
    auto *row = new QHBoxLayout(m_searchRow);
    const int pad = qRound(sy(style::searchRowPadding));
    row->setContentsMargins(pad, pad / 2, pad, pad);
    m_search = new SearchTextField(sy, m_deps.sx,
                                   {m_deps.text(TaskText::inputSearchKeywords),
                                    [this](const QString &text) { search(text); },
                                    {},
                                    std::nullopt},
                                   m_searchRow);
    row->addWidget(m_search, 1);
    m_filterButton = new FilterButton(
        sy, FilterButtonType::task, [this](const QVariantMap &filter) { applyFilter(filter); }, {},
        m_searchRow);
    row->addWidget(m_filterButton, 0, Qt::AlignVCenter);
    // Starts collapsed and hidden to match m_searchShown, which is false. renderSearch slides it
    // open.
    m_searchRow->setMaximumHeight(0);
    m_searchRow->hide();
    m_searchSlide = new QPropertyAnimation(m_searchRow, "maximumHeight", this);
    m_searchSlide->setDuration(200);
    // Hides the row only once a closing slide has run to its end. After an opening slide
    // m_searchShown is true and the row stays.
    connect(m_searchSlide, &QPropertyAnimation::finished, this, [this] {
        if (!m_searchShown)
            m_searchRow->hide();
    });
    column->addWidget(m_searchRow);

    m_content = new RoundedPanel(style::ground, sy(style::contentRadius), this);
    m_content->setObjectName(QStringLiteral("TasksContent"));
    auto *content = new QVBoxLayout(m_content);
    content->setContentsMargins(0, 0, 0, 0);
    // The list and the empty view share this panel, and renderList shows one of them at a time.
    content->addWidget(buildList(m_content));
    BoxButton::Options reloadLook;
    reloadLook.label = m_deps.text(TaskText::reload);
    reloadLook.borderColor = QColor::fromRgba(style::brand);
    auto *reload = new BoxButton([this] { refresh(); }, m_deps.sx, m_deps.sy, reloadLook);
    m_empty = new ErrorView({QString(), QString(), QString(), reload}, sy, m_deps.sx, m_content);
    content->addWidget(m_empty);
    column->addWidget(m_content, 1);

    // The option alone is not enough: without the permission m_creating stays null.
    if (m_options.showCreatingButton && m_deps.permissions().createTask) {
        UtilsButton::Params params;
        params.icon = QStringLiteral("assets/icons/icon_add");
        QPointer<Tasks> self(this);
        params.onTap = [self] {
            if (!self)
                return;
            // Stays an invalid QVariant when the list has no ticket.
            QVariant ticket;
            if (self->m_options.ticket)
                ticket = QVariant::fromValue(*self->m_options.ticket);
            MyDashboardBottomSheet::showTaskCreating(self, ticket);
        };
        params.direct = true;
        // Read once, when the button is made. An open keyboard gives the small margin, otherwise
        // the button stands above keyboardSpace, which is not scaled.
        const double bottom = KeyboardInset::height() > style::keyboardSpace
                                  ? sy(style::fabMargin)
                                  : sy(style::listBottomFar) + style::keyboardSpace;
        params.margin = QMarginsF(0, 0, sy(style::fabMargin), bottom);
        m_creating = new UtilsButton(sy, m_deps.sx, std::move(params), this);
        m_creating->setObjectName(QStringLiteral("TasksCreatingButton"));
        placeCreatingButton();
    }
}

// Used by both layouts. It needs m_items in its starting state and leaves m_list and m_shimmer set
// for the render methods.
QWidget *Tasks::buildList(QWidget *parent)
{
    m_list = new LazyListView(parent);
    m_list->setObjectName(QStringLiteral("TasksList"));
    m_list->viewport()->setObjectName(QStringLiteral("TasksBody"));
    // The cards stand on the panel and read their inks as in a scroll area. No style sheet: one
    // here would restyle every card made under it.
    m_list->viewport()->setBackgroundRole(QPalette::NoRole);
    m_list->viewport()->setAutoFillBackground(false);
    m_list->setListMargins(QMargins(0, 0, 0, bottomSpace()));
    const int side = qRound(m_deps.sx(style::listSide));
    m_shimmer =
        new TaskShimmer(m_deps.sy, QMargins(side, qRound(m_deps.sy(style::itemTop)), side, 0));
    m_shimmer->hide();
    // As the footer, the shimmer follows the last card while a further page loads and stands alone
    // while the first one does.
    m_list->setFooter(m_shimmer);
    const int estimate = qRound(m_deps.sy(style::cardEstimate));
    m_list->setUniformRows(true);
    // The builder gets a bare index into m_items, so the list's count must not run ahead of
    // m_items.
    m_list->setRowBuilder([this](int index) { return makeCard(index); },
                          [estimate](int) { return estimate; });
    if (!isFixed()) {
        QPointer<Tasks> self(this);
        m_pull = new PullToRefresh(
            m_list,
            [self] {
                if (self)
                    self->refresh();
            },
            m_list);
    }
    m_list->setCount(int(m_items.size()));
    return m_list;
}

// The cast relies on makeCard being the only source of row widgets.
QList<TaskInfoCard *> Tasks::cards() const
{
    QList<TaskInfoCard *> cards;
    for (int index : m_list->builtRows())
        cards << static_cast<TaskInfoCard *>(m_list->rowWidget(index));
    return cards;
}

int Tasks::bottomSpace() const
{
    if (KeyboardInset::height() > style::keyboardSpace)
        return qRound(m_deps.sy(style::listBottomNear));
    return qRound(m_deps.sy(style::listBottomFar)) + style::keyboardSpace;
}

// Only Created pulses matter here; for any other kind get_if returns null and nothing happens.
void Tasks::listen()
{
    if (!m_deps.shell)
        return;
    QPointer<Tasks> self(this);
    m_deps.shell->listen(this, [self](const TaskPulse &pulse) {
        const auto *created = std::get_if<task_pulses::Created>(&pulse);
        if (self && created)
            self->onCreated(created->ticketId, created->task);
    });
}

// A ticket's list takes only its own tasks: the list of ticket 7 ignores a task created for ticket
// 9. Without a ticket a given list takes every created task, and a loading list takes none.
void Tasks::onCreated(int ticketId, const Task &task)
{
    if (m_options.ticket) {
        if (ticketId != m_options.ticket->id)
            return;
    } else if (!m_fixedGiven) {
        return;
    }
    // The task goes into m_items before the row is announced, so that index 0 already means the
    // new task when its card is made.
    m_items.prepend(task);
    m_list->insertRows(0, 1);
    m_nothingYet = false;
    render();
}

// The callback keeps the task's id and not the index, because a created task moves the rows: the
// card made for index 3 then stands at 4.
QWidget *Tasks::makeCard(int index)
{
    QPointer<Tasks> self(this);
    // The card tells the list of its own update; the list keeps it for the card made next.
    const int id = m_items.at(index).id;
    // Made in place, so that it takes the list's look from the start.
    return TaskItem::create(
        m_deps, m_items.at(index),
        [self, id](const Task &updated) {
            if (self)
                self->onUpdateSuccess(id, updated);
        },
        m_list->viewport());
}

// Loads page 1 on a refresh and the next page otherwise. m_page is raised before the request and
// lowered again if nothing comes, so a failed page 3 leaves 2 and the next call asks for 3 again.
void Tasks::getList(bool refresh)
{
    if (m_fixedGiven)
        return;
    // A refresh starts again whatever is running; a next page waits for the running one.
    if (!refresh && (m_loading || m_reachedLast))
        return;
    m_loading = true;
    if (refresh) {
        m_page = 1;
        m_items.clear();
        m_list->setCount(0);
        m_reachedLast = false;
    } else {
        ++m_page;
    }
    // The coroutine keeps this number. A refresh during the wait raises the member, and the older
    // answer no longer matches.
    const quint64 generation = ++m_generation;
    render();
    // With nothing to send the request, the loading flag and the page number are put back.
    if (!m_deps.calls) {
        m_loading = false;
        --m_page;
        render();
        return;
    }
    QueryParams query{{QStringLiteral("keyword"), m_keyword.toStdString()}};
    query.merge(taskFilterQuery(m_filter));
    std::optional<int> ticketId;
    if (m_options.ticket)
        ticketId = m_options.ticket->id;
    QPointer<Tasks> self(this);
    // Copied into the coroutine along with the page, so the request does not reach through the
    // widget, which may be gone during the wait.
    auto calls = m_deps.calls;
    const int page = m_page;
    spawn(
        [self, calls, ticketId, page, generation, query]() -> QCoro::Task<> {
            std::optional<MetaListResponse<Task>> reply;
            // A failed request leaves reply empty and ends in the same branch as a page without
            // tasks.
            try {
                auto request = calls->tasks(ticketId, page, query);
                MetaListResponse<Task> answer = co_await request;
                reply = std::move(answer);
            } catch (const std::exception &) {
            }
            // A closed list, or one started again since, drops the answer.
            if (!self || generation != self->m_generation)
                co_return;
            Tasks *list = self.data();
            // Cleared only after the generation check, since the flag otherwise belongs to a newer
            // load that is still running.
            list->m_loading = false;
            if (reply && reply->data && !reply->data->isEmpty()) {
                // The offset is put back after the rows are added and rendered, so the reader
                // stays at the same place.
                const qint64 offset = list->m_list->scrollOffset();
                QSet<int> &known = list->m_knownIds.of(
                    list->m_items, [](const Task &t) { return std::optional<int>(t.id); });
                const int before = int(list->m_items.size());
                makeRoomForAnnounced(list->m_items, reply->meta, reply->data->size());
                for (const Task &t : *reply->data) {
                    // With 1, 2 and 3 shown, a page of 3 and 4 adds only 4, and insertRows gets 3
                    // and 1. Adding each id to the set also catches a repeat within the page.
                    if (known.contains(t.id))
                        continue;
                    known.insert(t.id);
                    list->m_items << t;
                }
                list->m_knownIds.noteWith(list->m_items);
                list->m_list->insertRows(before, int(list->m_items.size()) - before);
                // Compares the requested page, for example 3 of 3. Without meta the end stays
                // unknown and scrolling goes on asking.
                list->m_reachedLast = reply->meta && page == reply->meta->totalPage;
                list->m_nothingYet = false;
                list->render();
                list->m_list->setScrollOffset(offset);
            } else {
                --list->m_page;
                // Only a first page without keyword or filter can say that there is nothing at
                // all. This hides the search row, while a search without results keeps it.
                if (page == 1 && list->m_keyword.isEmpty() && list->m_filter.isEmpty())
                    list->m_nothingYet = true;
                list->render();
            }
        },
        QStringLiteral("task list load"));
}

void Tasks::refresh()
{
    getList(true);
}

// Spaces around the text do not count, so typing one after a word starts no new load.
void Tasks::search(const QString &text)
{
    const QString keyword = text.trimmed();
    if (keyword == m_keyword)
        return;
    m_keyword = keyword;
    refresh();
}

// Unlike search, this reloads even when the filter is the same as before.
void Tasks::applyFilter(const QVariantMap &filter)
{
    m_filter = filter;
    refresh();
}

// Tells the host first, then replaces the kept copy. No row is rebuilt, as the length and order of
// m_items stay the same.
void Tasks::onUpdateSuccess(int id, const Task &task)
{
    if (m_options.onUpdated)
        m_options.onUpdated(task);
    for (Task &kept : m_items) {
        if (kept.id == id)
            kept = task;
    }
}

void Tasks::onScrolled()
{
    QScrollBar *bar = m_list->verticalScrollBar();
    const int value = bar->value();
    // With a maximum of 2000 and a distance of 512, loading starts at 1488. This runs on every
    // scroll step, and getList turns away calls made during a load or after the last page.
    if (value >= bar->maximum() - style::nextPageDistance)
        getList();
    // The bottom counts as the end only once the last page is in. A given list never gets here,
    // because getList returns before it could set m_reachedLast.
    if (value >= bar->maximum() && m_reachedLast) {
        if (m_options.onEnd)
            m_options.onEnd();
        // Acts only when the state changes, so the button is not placed again on each step.
        if (m_options.showCreatingButton && !m_buttonHidden) {
            m_buttonHidden = true;
            placeCreatingButton();
        }
        return;
    }
    if (m_options.onAwayFromEnd)
        m_options.onAwayFromEnd();
    if (m_options.showCreatingButton && m_buttonHidden) {
        m_buttonHidden = false;
        placeCreatingButton();
    }
}

// m_nothingYet starts as true, so the row appears only after the first tasks arrive. From then on
// a keyword or filter keeps it open even over an empty result, so that it can be changed.
bool Tasks::showsSearchRow() const
{
    if (!m_searchRow || m_nothingYet)
        return false;
    return !m_items.isEmpty() || !m_keyword.isEmpty() || !m_filter.isEmpty() || m_loading;
}

// isHidden tells whether the view itself was hidden, so the answer holds even before the window is
// shown.
bool Tasks::showsEmptyView() const
{
    return m_empty && !m_empty->isHidden();
}

bool Tasks::showsShimmer() const
{
    return m_shimmer && !m_shimmer->isHidden();
}

void Tasks::render()
{
    renderSearch();
    renderList();
}

void Tasks::renderSearch()
{
    if (!m_searchRow)
        return;
    const bool shown = showsSearchRow();
    // Without this return each render would start the slide again.
    if (shown == m_searchShown)
        return;
    m_searchShown = shown;
    // stop does not emit finished, so a closing slide that is turned round does not hide the row.
    m_searchSlide->stop();
    if (shown)
        m_searchRow->show();
    // Starts from the present height, so a slide reversed halfway goes on from there without a
    // jump.
    m_searchSlide->setStartValue(m_searchRow->height());
    m_searchSlide->setEndValue(shown ? m_searchRow->sizeHint().height() : 0);
    m_searchSlide->start();
}

void Tasks::renderList()
{
    m_shimmer->setVisible(m_loading);
    // Comes after the shimmer's visibility is set, so the list works with the footer's new state.
    m_list->footerChanged();
    if (!m_empty)
        return;
    // A running load counts as content: the list with its shimmer stays up, and the empty view
    // waits until the load has ended without tasks.
    const bool list = !m_items.isEmpty() || m_loading;
    m_list->setVisible(list);
    m_empty->setVisible(!list);
    // noTask is used only for a ticket's list without a keyword. Every other empty list reads
    // noTaskFound.
    const bool found = !m_keyword.isEmpty() || !m_options.ticket;
    m_empty->messageLabel()->setText(found ? m_deps.text(TaskText::noTaskFound)
                                           : m_deps.text(TaskText::noTask));
}

// The button's widget covers the whole screen area and is raised over the panel. Hiding moves it
// down by an offset and leaves the widget itself shown.
void Tasks::placeCreatingButton()
{
    if (!m_creating)
        return;
    m_creating->setGeometry(rect());
    m_creating->raise();
    m_creating->setOffsetY(m_buttonHidden ? m_deps.sy(style::fabBottomAway) + style::keyboardSpace
                                          : 0.0);
}

// The button is in no layout, so its geometry has to follow each resize here. Its offset is left
// as it is.
void Tasks::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_creating) {
        m_creating->setGeometry(rect());
        m_creating->raise();
    }
}

} // namespace zara::tasks
