/*
 * Shows a to-do table whose body is replaced whenever its bloc reports a new state. The
 * constructor lays out only the title and the column header; the first show that finds a bloc sets
 * the texts, subscribes, draws the current state and requests the first rows. From then on rebuild
 * swaps in rows, an error box or a busy bar. Scrolling near the end asks the bloc for more, and
 * the answer returns through the same rebuild. The open row is remembered by position in
 * m_expanded, outside the row widgets, so it survives their replacement.
 */
#include "tasks/screens/todo_list_screen.h"

#include "platform/provider_scope.h"
#include "tasks/localization/task_texts.h"
#include "tasks/screens/tasks_style.h"
#include "tasks/screens/todo_detail.h"
#include "tasks/todo_bloc.h"
#include "ui/buttons/box_button.h"
#include "ui/l10n/kit_texts.h"
#include "ui/scaffold/error_view.h"
#include "ui/text/plain_label.h"
#include "ui/theme/app_fonts.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace zara::tasks {

namespace {

QFrame *todoHeaderDivider(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setFixedHeight(1);
    // The alpha is part of the colour name because the divider is translucent.
    line->setStyleSheet(QStringLiteral("background: %1;")
                            .arg(QColor::fromRgba(TasksStyle::rowDivider).name(QColor::HexArgb)));
    return line;
}

// A missing scale function draws at reference size.
RelativeUnit todoUnitOrIdentity(RelativeUnit unit)
{
    if (unit)
        return unit;
    return [](double v) { return v; };
}

} // namespace

// Without the fill flag the list takes a fixed share of the window height instead of the space the
// layout offers.
TodoListScreen::TodoListScreen(RelativeUnit sx, RelativeUnit sy, std::shared_ptr<TodoBloc> bloc,
                               QWidget *parent)
    : TodoListScreen(std::move(sx), std::move(sy), std::move(bloc), false, parent)
{
}

// A null bloc is allowed here and is looked up in showEvent. The scale functions are replaced when
// empty before first use, so the code below can call them unchecked.
TodoListScreen::TodoListScreen(RelativeUnit sx, RelativeUnit sy, std::shared_ptr<TodoBloc> bloc,
                               bool fill, QWidget *parent)
    : QWidget(parent)
    , m_sx(todoUnitOrIdentity(std::move(sx)))
    , m_sy(todoUnitOrIdentity(std::move(sy)))
    , m_bloc(std::move(bloc))
    , m_fill(fill)
{
    setObjectName(QStringLiteral("TodoListScreen"));
    const int radius = qRound(m_sx(TasksStyle::todoRadius));
    auto *card = new QVBoxLayout(this);
    card->setContentsMargins(0, 0, 0, 0);
    card->setSpacing(0);

    auto *title = new PlainLabel(this);
    m_title = title;
    title->setObjectName(QStringLiteral("TodoTitle"));
    title->setFont(AppFonts::inter(m_sy(TasksStyle::todoTitleSize), 700));
    const int titlePad = qRound(m_sy(TasksStyle::todoTitlePadding));
    // The radius is the last argument and fills both places marked %4. Only the upper corners are
    // rounded here; the panel below rounds the lower ones with the same value, so the two read as
    // one card.
    title->setStyleSheet(QStringLiteral("QLabel { background: %1; color: %2; padding: %3px; "
                                        "border-top-left-radius: %4px; "
                                        "border-top-right-radius: %4px; }")
                             .arg(QColor::fromRgba(TasksStyle::accent).name(),
                                  QColor::fromRgba(TasksStyle::white).name())
                             .arg(titlePad)
                             .arg(radius));
    card->addWidget(title);

    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("TodoPanel"));
    // A plain QWidget paints a style sheet background only with this attribute. The rule names the
    // panel's id, so its children do not inherit the background or the corners.
    panel->setAttribute(Qt::WA_StyledBackground);
    panel->setStyleSheet(QStringLiteral("#TodoPanel { background: %1; "
                                        "border-bottom-left-radius: %2px; "
                                        "border-bottom-right-radius: %2px; }")
                             .arg(QColor::fromRgba(TasksStyle::white).name())
                             .arg(radius));
    m_panel = new QVBoxLayout(panel);
    m_panel->setContentsMargins(0, 0, 0, 0);
    m_panel->setSpacing(0);
    auto *header = new QHBoxLayout;
    const int headerPad = qRound(m_sy(TasksStyle::todoHeaderPadding));
    header->setContentsMargins(headerPad, headerPad, headerPad, headerPad);
    const QFont headerFont = AppFonts::inter(m_sy(TasksStyle::todoTextSize), 700);
    auto *typeTitle = new PlainLabel(panel);
    m_typeTitle = typeTitle;
    typeTitle->setFont(headerFont);
    auto *contentTitle = new PlainLabel(panel);
    m_contentTitle = contentTitle;
    contentTitle->setFont(headerFont);
    contentTitle->setAlignment(Qt::AlignCenter);
    // The blank first cell stands above the row numbers.
    header->addWidget(new QWidget(panel), 1);
    header->addWidget(typeTitle, 2);
    header->addWidget(contentTitle, 2);
    m_panel->addLayout(header);
    m_panel->addWidget(todoHeaderDivider(panel));
    card->addWidget(panel, fill ? 1 : 0);
}

TodoListScreen::~TodoListScreen() = default;

void TodoListScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Showing the card again must not subscribe or fetch a second time. The flag is set only after
    // a bloc has been found, so a show without one leaves the next show free to try again.
    if (m_started)
        return;
    if (!m_bloc) {
        // The scope is searched from this widget, so the card has to be in its final place by now;
        // in the constructor that is not yet certain.
        if (auto *scope = ProviderScope::of(this))
            m_bloc = scope->read<TodoBloc>();
    }
    if (!m_bloc)
        return;
    m_started = true;
    // The texts follow the language of the place the card was put in.
    m_title->setText(TaskTexts::of(KitTexts::vietnamese(this)).text(TaskText::toDoList));
    m_typeTitle->setText(TaskTexts::of(KitTexts::vietnamese(this)).text(TaskText::type));
    m_contentTitle->setText(TaskTexts::of(KitTexts::vietnamese(this)).text(TaskText::content));
    // Subscribing comes before the fetch, so that no state the fetch produces is missed. The
    // rebuild in between draws what the bloc already holds, so the card has a body while it waits.
    m_bloc->listen(this, [this](const TodoState &) { rebuild(); });
    rebuild();
    m_bloc->add(FetchTodo{0});
}

void TodoListScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    fitList();
}

// Needs a bloc, which holds because it is first called from showEvent after the check and later by
// the bloc's own listener.
void TodoListScreen::rebuild()
{
    const TodoState &state = m_bloc->state();
    int keptScroll = -1;
    if (m_list && std::holds_alternative<TodoLoaded>(state))
        keptScroll = 0;
    // Deleting the body also takes it out of the layout. When rows are shown, m_list points to
    // this same widget, so it is cleared too; otherwise fitList, toggle and scrolled would use a
    // dead pointer. buildRows sets it again when there are rows.
    delete m_body;
    m_body = nullptr;
    m_list = nullptr;
    m_rowsShown = 0;
    QWidget *body = nullptr;
    if (const auto *loaded = std::get_if<TodoLoaded>(&state)) {
        body = buildRows(*loaded);
    } else if (std::holds_alternative<TodoError>(state)) {
        body = buildError();
    } else {
        body = new QWidget;
        body->setObjectName(QStringLiteral("TodoProgress"));
        auto *column = new QVBoxLayout(body);
        auto *busy = new QProgressBar(body);
        // A range from 0 to 0 makes the bar run without a percentage.
        busy->setRange(0, 0);
        busy->setTextVisible(false);
        busy->setFixedSize(TasksStyle::busyBarWidth, TasksStyle::busyBarHeight);
        column->addWidget(busy, 0, Qt::AlignCenter);
        // At a scale of 1 this is 300 / 3 = 100 pixels.
        body->setMinimumHeight(
            qRound(m_sy(TasksStyle::todoEmptyHeight) / TasksStyle::todoBusyHeightDivisor));
    }
    m_body = body;
    m_panel->addWidget(body, m_fill ? 1 : 0);
    if (keptScroll == 0 && m_list)
        m_list->verticalScrollBar()->setValue(0);
    // A new list has no height of its own yet, and a change of state need not bring a resize
    // event.
    fitList();
}

// Returns the list, or a label when there are no items. In the second case m_list stays null,
// which toggle, scrolled and fitList take as nothing to do.
QWidget *TodoListScreen::buildRows(const TodoData &data)
{
    if (data.page.data.isEmpty()) {
        auto *empty =
            new PlainLabel(TaskTexts::of(KitTexts::vietnamese(this)).text(TaskText::noData));
        empty->setObjectName(QStringLiteral("TodoEmpty"));
        empty->setAlignment(Qt::AlignCenter);
        empty->setFont(AppFonts::inter(m_sy(TasksStyle::todoTextSize)));
        // In fill mode the layout's stretch sets the height, so it is not fixed.
        if (!m_fill)
            empty->setFixedHeight(qRound(m_sy(TasksStyle::todoEmptyHeight)));
        return empty;
    }
    // The rows are made in their place, so that they find the card's language.
    m_list = new QScrollArea(m_panel->parentWidget());
    m_list->setObjectName(QStringLiteral("TodoRows"));
    m_list->setWidgetResizable(true);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *rows = new QWidget;
    m_list->setWidget(rows);
    rows->setAutoFillBackground(true);
    QPalette fill = rows->palette();
    fill.setColor(QPalette::Window, QColor::fromRgba(TasksStyle::white));
    rows->setPalette(fill);
    auto *column = new QVBoxLayout(rows);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    int number = 0;
    for (const TodoItem &item : data.page.data) {
        ++number;
        // Positions count from 0: with m_expanded at 2 the row numbered 3 is built open, without
        // an animation, so a rebuild does not replay the opening.
        const bool open = m_expanded && *m_expanded == number - 1;
        column->addWidget(new TodoDetail(
            item, number, open, [this](int position) { toggle(position); }, m_sx, m_sy, rows));
    }
    // The stretch keeps a few rows together at the top of a taller list.
    column->addStretch(1);
    m_rowsShown = number;
    connect(m_list->verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this](int value) { scrolled(value); });
    return m_list;
}

QWidget *TodoListScreen::buildError()
{
    BoxButton::Options look;
    look.label = TaskTexts::of(KitTexts::vietnamese(this)).text(TaskText::reload);
    look.isDesktop = true;
    look.width = m_sx(TasksStyle::todoReloadWidth);
    // Reloading sends the same request as the first show; the state that follows replaces this box
    // through rebuild.
    auto *reload = new BoxButton([this] { m_bloc->add(FetchTodo{0}); }, m_sx, m_sy, look);
    reload->setObjectName(QStringLiteral("TodoReload"));
    ErrorView::Options options;
    options.message = TaskTexts::of(KitTexts::vietnamese(this)).text(TaskText::todoLoadFailed);
    options.button = reload;
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("TodoError"));
    auto *column = new QVBoxLayout(box);
    const int pad = qRound(m_sy(TasksStyle::todoErrorPadding));
    column->setContentsMargins(0, pad, 0, pad);
    column->addWidget(new ErrorView(options, m_sy, m_sx, box));
    return box;
}

// Keeps at most one row open. With row 2 open, a tap on 2 closes it, while a tap on 4 closes 2 and
// opens 4. The existing rows are adjusted in place instead of being rebuilt, which keeps the
// scroll position and lets the opening animate.
void TodoListScreen::toggle(int position)
{
    if (m_expanded && *m_expanded == position)
        m_expanded.reset();
    else
        m_expanded = position;
    if (!m_list)
        return;
    const auto rows =
        m_list->widget()->findChildren<TodoDetail *>(QString(), Qt::FindDirectChildrenOnly);
    for (int i = 0; i < rows.size(); ++i)
        rows[i]->setExpanded(m_expanded && *m_expanded == i);
}

void TodoListScreen::scrolled(int value)
{
    const int extent = m_list ? m_list->verticalScrollBar()->maximum() : 0;
    // An extent of 0 means that all rows fit and there is nothing to scroll. With an extent of
    // 1000, values below 900 are ignored.
    if (extent <= 0 || value < TasksStyle::todoNextPageAt * extent)
        return;
    // The division drops the remainder: 20 rows give 20 / 10 + 1 = 3, and 25 rows give 3 as well.
    m_lastAsked = m_rowsShown / TasksStyle::todoPageRows + 1;
    m_bloc->add(FetchTodo{m_lastAsked});
}

// Runs after each resize and each rebuild. The share is taken from the top-level window and not
// from the card, whose own height depends on the list: a window 900 pixels high gives 270. In fill
// mode the layout decides instead.
void TodoListScreen::fitList()
{
    if (!m_list || m_fill)
        return;
    const QWidget *top = window();
    m_list->setFixedHeight(qRound(top->height() * TasksStyle::todoListShare));
}

} // namespace zara::tasks
