/*
 * Shows the tasks of a date range as a schedule and lets the user pick and load another range. Two
 * pairs of dates carry the state: m_startDate and m_endDate are the pick, m_currentStartDate and
 * m_currentEndDate the range of the shown tasks, and a successful load turns the first into the
 * second. Tasks come from the cache, a load or a shell announcement, and after each later change
 * refreshSource hands the calendar a new source. The widgets exist only after the first show, so
 * steps that can run earlier check for null.
 */
#include "tasks/screens/my_task_calendar.h"

#include "platform/guarded_zone.h"
#include "tasks/localization/task_texts.h"
#include "tasks/screens/task_calendar_shell.h"
#include "tasks/screens/task_calendar_source.h"
#include "tasks/screens/tasks_style.h"
#include "tasks/task_calendar_cache_bloc.h"
#include "tasks/task_calendar_reading.h"
#include "tasks/task_calendar_rules.h"
#include "ui/assets/kit_assets.h"
#include "ui/buttons/busy_dots.h"
#include "ui/buttons/my_icon_button.h"
#include "ui/calendar/scheduling_calendar.h"
#include "ui/dialogs/my_dialog.h"
#include "ui/forms/normal_text_field.h"
#include "ui/navigation/navigator.h"
#include "ui/scaffold/my_animated_switcher.h"
#include "ui/scaffold/my_scaffold.h"
#include "ui/theme/app_fonts.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace zara::tasks {

using style = TaskCalendarStyle;
namespace rules = task_calendar_rules;

namespace {

QString pick(LanguageType language, TaskText entry)
{
    return TaskTexts::of(language == LanguageType::vi).text(entry);
}

bool sameDates(const QDateTime &a, const QDateTime &b)
{
    // Only the day counts: 08:00 and 17:00 on 5 March are equal, so a different hour alone does
    // not bring up the check button.
    return a.date() == b.date();
}

// Pops the navigator's top entry, so the loader must still be on top when this runs. Without a
// context or a navigator it does nothing.
void closeLoader(QWidget *context)
{
    if (Navigator *navigator = context ? Navigator::of(context) : nullptr)
        navigator->pop();
}

} // namespace

MyTaskCalendar::MyTaskCalendar(MyTaskCalendarDeps deps, QWidget *parent)
    : QWidget(parent)
    , m_deps(std::move(deps))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The cache's tasks and range are the page's until a load succeeds.
    if (m_deps.cache) {
        const TaskCalendarCacheData &cached = calendarCacheOf(m_deps.cache->state());
        m_tasks = cached.tasks;
        m_currentStartDate = m_startDate = cached.startDate;
        m_currentEndDate = m_endDate = cached.endDate;
    }
    // Made even without a cache, since onTap and paintCell use m_source without a null check.
    m_source = std::make_shared<TaskCalendarSource>(m_tasks);
    if (m_deps.shell) {
        m_deps.shell->listen(this, [this](const TaskCalendarPulse &pulse) {
            if (const auto *created = std::get_if<task_calendar_pulses::Created>(&pulse)) {
                showSevenToday();
                m_tasks.prepend(rules::fromCreated(created->task));
                refreshSource();
            } else if (const auto *updated =
                           std::get_if<task_calendar_pulses::InfoUpdated>(&pulse)) {
                if (auto changed = rules::withCalendarUpdate(m_tasks, updated->task)) {
                    m_tasks = *changed;
                    refreshSource();
                }
            }
        });
        // The add button's visibility is worked out when it is built, so a change of sign-in has
        // to set it again. Before the first show m_add is still null.
        m_deps.shell->listenSignIn(this, [this] {
            if (m_add)
                m_add->setVisible(m_deps.shell->canCreateTask());
        });
    }
}

MyTaskCalendar::~MyTaskCalendar()
{
    // An announcement can still change m_tasks after hideEvent has saved them, so the last state
    // is saved here too.
    save();
}

QDateTime MyTaskCalendar::now() const
{
    return m_deps.now ? m_deps.now() : QDateTime::currentDateTime();
}

void MyTaskCalendar::save()
{
    // The shown range is saved and not the picked one, because m_tasks belongs to it. A pick that
    // was not loaded is dropped.
    if (m_deps.cache)
        m_deps.cache->add(
            SaveTaskCalendarStateEvent{m_tasks, m_currentStartDate, m_currentEndDate});
}

void MyTaskCalendar::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    save();
}

// Built once the page stands in the screen tree; then it loads once and shows 07:00 today.
void MyTaskCalendar::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_built)
        return;
    // Set before the scaffold is added, so a further show event during the build cannot start a
    // second one.
    m_built = true;
    MyScaffold::Options frame;
    frame.title = pick(m_deps.language, TaskText::taskSchedule);
    frame.builder = [this](QWidget *context, double, double, const RelativeUnit &sy,
                           const RelativeUnit &sx) { return buildBody(context, sy, sx); };
    frame.actionsBuilder = [this](QWidget *, double, double, const RelativeUnit &sy,
                                  const RelativeUnit &) { return buildActions(sy); };
    layout()->addWidget(new MyScaffold(std::move(frame)));
    load();
}

QWidget *MyTaskCalendar::buildActions(const RelativeUnit &sy)
{
    MyIconButton::Options add;
    add.icon = QStringLiteral("assets/icons/icon_add");
    add.color = QColor::fromRgba(style::white);
    add.onTap = [this] {
        if (m_deps.shell)
            m_deps.shell->showTaskCreating(this);
    };
    auto *button = new MyIconButton(sy, add);
    button->setObjectName(QStringLiteral("TaskCalendarAdd"));
    button->setVisible(m_deps.shell && m_deps.shell->canCreateTask());
    m_add = button;
    return button;
}

QWidget *MyTaskCalendar::buildBody(QWidget *context, const RelativeUnit &sy, const RelativeUnit &sx)
{
    // Kept for widgets made later, such as replaced fields and the check button, and set first
    // because makeStartField below already reads them.
    m_sy = sy;
    m_sx = sx;
    auto *body = new QWidget(context);
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // The range bar: start, end, and the status place.
    m_bar = new QWidget(body);
    auto *row = new QHBoxLayout(m_bar);
    const int padding = px(sx(style::barPadding));
    row->setContentsMargins(padding, padding, padding, 0);
    row->setSpacing(px(sx(style::barGap)));
    // A field left from an earlier bar is not in the new row, and indexOf would give -1 for it.
    // With both null, replaceField simply inserts the start at 0 and the end at 1.
    m_startField = nullptr;
    m_endField = nullptr;
    replaceField(m_startField, makeStartField(m_currentStartDate));
    replaceField(m_endField, makeEndField(m_currentEndDate));
    // The status place swaps its content with a fade.
    m_status = new MyAnimatedSwitcher(nullptr, {}, m_bar);
    m_status->setFixedWidth(px(sx(style::statusWidth)));
    // The new switcher is empty, and unset equals none of the kinds refreshStatus works out, so
    // the call at the end of this method does set its content.
    m_statusKind = StatusKind::unset;
    m_busy = nullptr;
    m_check = nullptr;
    row->addWidget(m_status);
    column->addWidget(m_bar);

    // The calendar.
    SchedulingCalendarSettings settings;
    settings.headerHeight = sy(style::headerHeight);
    settings.headerDateFormat = QStringLiteral("    MMMM, yyyy");
    settings.showDatePickerButton = true;
    settings.todayHighlightColor = QColor::fromRgba(style::brand);
    settings.timeIntervalHeight = sy(style::slotHeight);
    settings.timeFormat = QStringLiteral("h a");
    settings.dateFormat = QStringLiteral("d");
    settings.dayFormat = QStringLiteral("EE");
    settings.nonWorkingDays = {Qt::Saturday, Qt::Sunday};
    settings.scheduleMonthHeaderFormat = QStringLiteral("MMMM, yyyy");
    settings.scheduleWeekHeaderFormat = QStringLiteral("dd MMM");
    settings.scheduleDayFormat = QStringLiteral("EEEE");
    settings.appointmentTimeFormat = QStringLiteral("HH:mm");
    auto *calendar = new SchedulingCalendar(settings, body);
    calendar->setObjectName(QStringLiteral("TaskCalendar"));
    calendar->setCalendarLocale(m_deps.language == LanguageType::vi
                                    ? QLocale(QLocale::Vietnamese, QLocale::Vietnam)
                                    : QLocale(QLocale::English, QLocale::UnitedStates));
    calendar->setView(CalendarView::schedule);
    calendar->setMinMaxDates(m_currentStartDate, m_currentEndDate);
    calendar->setAppointmentPainter(
        [this](QPainter &painter, const QRectF &rect, const QList<int> &indexes) {
            paintCell(painter, rect, indexes);
        });
    calendar->setTapHandler([this](const CalendarTapDetails &details) { onTap(details); });
    calendar->setDataSource(m_source);
    m_calendar = calendar;
    column->addWidget(calendar, 1);
    // If the first load ended before this body was built, it had no calendar to scroll, so the
    // scroll is made up for here.
    if (m_opened)
        showSevenToday();
    refreshStatus();
    return body;
}

NormalTextField *MyTaskCalendar::makeStartField(const QDateTime &shown)
{
    NormalTextField::Params params;
    params.type = NormalTextFieldType::datePicker;
    params.hintText = pick(m_deps.language, TaskText::startEllipsis);
    params.initialDate = shown;
    // Keeps the start at least a day before the picked end: an end of 10 March makes 9 March the
    // latest start.
    params.lastDate = m_endDate.addDays(-1);
    params.onDateChanged = [this](const std::optional<QDateTime> &date) { pickStart(date); };
    auto *field = new NormalTextField(m_sy, m_sx, params);
    field->setObjectName(QStringLiteral("TaskCalendarStart"));
    return field;
}

NormalTextField *MyTaskCalendar::makeEndField(const QDateTime &shown)
{
    NormalTextField::Params params;
    params.type = NormalTextFieldType::datePicker;
    params.hintText = pick(m_deps.language, TaskText::finishEllipsis);
    params.initialDate = shown;
    // The mirror of the start field's limit: a start of 3 March makes 4 March the earliest end.
    // The latest is the current time when the field is made.
    params.firstDate = m_startDate.addDays(1);
    params.lastDate = now();
    params.onDateChanged = [this](const std::optional<QDateTime> &date) { pickEnd(date); };
    auto *field = new NormalTextField(m_sy, m_sx, params);
    field->setObjectName(QStringLiteral("TaskCalendarEnd"));
    return field;
}

// Puts made in field's place in the bar (start first, then end).
void MyTaskCalendar::replaceField(QPointer<NormalTextField> &field, NormalTextField *made)
{
    auto *row = static_cast<QHBoxLayout *>(m_bar->layout());
    // The address tells which place is meant, so callers must pass the member itself; a copy of
    // the pointer would count as the end field.
    const bool isStart = &field == &m_startField;
    int at = isStart ? 0 : (m_startField ? 1 : 0);
    if (field) {
        at = row->indexOf(field);
        row->removeWidget(field);
        field->hide();
        // Deletion waits for the event loop, because a cleared field is replaced from within its
        // own onDateChanged callback, which is still running here.
        field->deleteLater();
    }
    made->setParent(m_bar);
    row->insertWidget(at, made, 1);
    field = made;
}

void MyTaskCalendar::pickStart(const std::optional<QDateTime> &date)
{
    if (!date) {
        // Cleared: back to the shown range's start, in a field made anew.
        m_startDate = m_currentStartDate;
        if (m_bar)
            replaceField(m_startField, makeStartField(m_currentStartDate));
    } else {
        // Compared before m_startDate is overwritten. Picking the same day again leaves the end
        // field's limit as it was, so that field is not remade.
        const bool moved = !sameDates(*date, m_startDate);
        m_startDate = *date;
        // The end's earliest date follows the picked start; the end field keeps its pick.
        if (moved && m_bar)
            replaceField(m_endField, makeEndField(m_endDate));
    }
    refreshStatus();
}

void MyTaskCalendar::pickEnd(const std::optional<QDateTime> &date)
{
    if (!date) {
        m_endDate = m_currentEndDate;
        if (m_bar)
            replaceField(m_endField, makeEndField(m_currentEndDate));
    } else {
        const bool moved = !sameDates(*date, m_endDate);
        m_endDate = *date;
        // The start's latest date follows the picked end; the start field keeps its pick.
        if (moved && m_bar)
            replaceField(m_startField, makeStartField(m_startDate));
    }
    refreshStatus();
}

// Busy dots while loading; nothing while the picked range is the shown one; else the check
// button that loads the picked range.
void MyTaskCalendar::refreshStatus()
{
    if (!m_status)
        return;
    // With 1 to 10 March shown, picking 3 March as the start gives the check button, and going
    // back to 1 March removes it.
    const bool same =
        sameDates(m_startDate, m_currentStartDate) && sameDates(m_endDate, m_currentEndDate);
    const StatusKind kind =
        m_loading ? StatusKind::busy : (same ? StatusKind::none : StatusKind::check);
    // Without this, each further pick would swap in a new button and fade again, though the kind
    // is the same.
    if (kind == m_statusKind)
        return;
    m_statusKind = kind;
    m_busy = nullptr;
    m_check = nullptr;
    QWidget *shown = nullptr;
    if (kind == StatusKind::busy) {
        auto *busy = new BusyDots(m_sy(style::busyDot), QColor::fromRgba(style::brand));
        busy->setObjectName(QStringLiteral("TaskCalendarBusy"));
        m_busy = shown = busy;
    } else if (kind == StatusKind::check) {
        MyIconButton::Options check;
        check.icon = QString::fromLatin1(KitIcons::check);
        check.color = QColor::fromRgba(style::brand);
        check.onTap = [this] { load(); };
        auto *button = new MyIconButton(m_sy, check);
        button->setObjectName(QStringLiteral("TaskCalendarCheck"));
        m_check = shown = button;
    }
    m_status->setChild(shown);
}

void MyTaskCalendar::refreshSource()
{
    m_source = std::make_shared<TaskCalendarSource>(m_tasks);
    // paintCell remakes the lines only when their count differs from the number of tasks. An
    // update to one of five tasks keeps the count at 5, so without this clear its old time line
    // would stay on the card.
    m_lines.clear();
    if (m_calendar)
        m_calendar->setDataSource(m_source);
}

void MyTaskCalendar::load()
{
    if (m_loading || !m_deps.reading)
        return;
    m_loading = true;
    refreshStatus();
    // The page may be destroyed while the request runs. The guarded pointer is null then, and the
    // coroutine ends before it touches a member.
    QPointer<MyTaskCalendar> self(this);
    // Copied because the date fields stay usable during the load. If another start is picked
    // meanwhile, the answer is still filed under the range that was asked for, and refreshStatus
    // offers the check button for the new pick.
    const QDateTime start = m_startDate;
    const QDateTime end = m_endDate;
    auto reading = m_deps.reading;
    spawn(
        [self, reading, start, end]() -> QCoro::Task<> {
            std::optional<QList<TaskCalendar>> answer;
            try {
                auto request = reading->tasksBetween(rules::dateFrom(start), rules::dateTo(end));
                QList<TaskCalendar> tasks = co_await request;
                answer = std::move(tasks);
            } catch (const std::exception &) {
                // The shown tasks and range stay; nothing is said.
            }
            if (!self)
                co_return;
            // Reset after a failure too, or load would refuse each later call. A failed pick still
            // differs from the shown range, so the check button comes back for another try.
            self->m_loading = false;
            if (answer) {
                // A successful answer replaces the shown tasks, also when it is empty.
                self->m_tasks = *answer;
                self->m_currentStartDate = start;
                self->m_currentEndDate = end;
                self->refreshSource();
                if (self->m_calendar)
                    self->m_calendar->setMinMaxDates(start, end);
            }
            self->refreshStatus();
            // The first load ends the opening: the calendar shows 07:00 today.
            if (!self->m_opened) {
                self->m_opened = true;
                self->showSevenToday();
            }
        },
        QStringLiteral("task calendar load"));
}

void MyTaskCalendar::showSevenToday()
{
    if (m_calendar)
        m_calendar->setDisplayDate(now().date().startOfDay().addSecs(7 * 3600));
}

void MyTaskCalendar::onTap(const CalendarTapDetails &details)
{
    // The appointments are positions in m_source, not task ids: [4] opens the fifth task, [4, 7]
    // gathers the fifth and eighth for the slot sheet, and an empty list does nothing.
    if (details.appointments.size() == 1) {
        goToTask(m_source->tasks().value(details.appointments.first()).id);
        return;
    }
    if (details.appointments.size() < 2 || !m_deps.shell)
        return;
    QList<TaskCalendar> cell;
    for (int index : details.appointments)
        cell << m_source->tasks().value(index);
    m_deps.shell->showTaskCalendarList(this, m_sx, m_sy, cell, details.date);
}

void MyTaskCalendar::goToTask(int id)
{
    if (!m_deps.reading)
        return;
    MyDialog::showLoaderDialog(this);
    QPointer<MyTaskCalendar> self(this);
    auto reading = m_deps.reading;
    spawn(
        [self, reading, id]() -> QCoro::Task<> {
            std::optional<Task> loaded;
            try {
                auto request = reading->task(id);
                Task task = co_await request;
                loaded = std::move(task);
            } catch (const std::exception &) {
            }
            if (!self)
                co_return;
            // Comes before the information sheet, since closeLoader pops whatever is on top. It
            // runs after a failed request as well, which then ends with nothing opened.
            closeLoader(self);
            if (loaded && self->m_deps.shell)
                self->m_deps.shell->showTaskInformation(self, self->m_sx, self->m_sy, *loaded);
        },
        QStringLiteral("task calendar task"));
}

// One card per appointment of the cell, stacked: the name, then the time line at 60 %. The
// fonts and the time lines are made once per list, not per frame.
void MyTaskCalendar::paintCell(QPainter &painter, const QRectF &rect, const QList<int> &indexes)
{
    if (indexes.isEmpty())
        return;
    if (!m_looks) {
        // Made on the first paint and kept while the page lives; refreshSource leaves them alone,
        // as they depend on the style and not on the tasks.
        m_looks = std::make_unique<CellLooks>(
            CellLooks{AppFonts::inter(style::cardTitle, 600), AppFonts::inter(style::cardLine),
                      QFontMetricsF(AppFonts::inter(style::cardTitle, 600)),
                      QFontMetricsF(AppFonts::inter(style::cardLine))});
    }
    if (m_lines.size() != m_source->count()) {
        const QDateTime current = now();
        m_lines.clear();
        for (const TaskCalendar &task : m_source->tasks())
            m_lines << rules::timeLine(task, current, m_deps.language);
    }
    // Equal shares: three tasks in a cell 60 high get 20 each, at offsets 0, 20 and 40. The empty
    // case has already returned, so this cannot divide by zero.
    const double height = rect.height() / indexes.size();
    QColor dimmed(Qt::white);
    dimmed.setAlphaF(float(style::timeOpacity));
    for (int k = 0; k < indexes.size(); ++k) {
        const int index = indexes[k];
        // An index outside the source is skipped, but k still counts it, so its share of the cell
        // stays blank.
        if (index < 0 || index >= m_source->count())
            continue;
        const TaskCalendar &task = m_source->tasks()[index];
        const QRectF card(rect.left(), rect.top() + k * height, rect.width(), height);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromRgba(TasksStyle::statusColour(task.status)));
        painter.drawRoundedRect(card, style::cardRadius, style::cardRadius);
        const QRectF inside = card.adjusted(style::cardPadding, style::cardPadding / 2,
                                            -style::cardPadding, -style::cardPadding / 2);
        // Too narrow for a letter: the colour alone.
        if (inside.width() < m_looks->titleMetrics.averageCharWidth())
            continue;
        const double titleHeight = m_looks->titleMetrics.height();
        painter.setFont(m_looks->title);
        painter.setPen(Qt::white);
        painter.drawText(
            QRectF(inside.left(), inside.top(), inside.width(), titleHeight),
            Qt::AlignLeft | Qt::AlignVCenter,
            m_looks->titleMetrics.elidedText(task.name, Qt::ElideRight, inside.width()));
        // The time line needs room below the name: with a title height of 15 the inside must be at
        // least 27 high, else the name stands alone.
        if (inside.height() < titleHeight * 1.8)
            continue;
        painter.setFont(m_looks->line);
        painter.setPen(dimmed);
        painter.drawText(
            QRectF(inside.left(), inside.top() + titleHeight, inside.width(),
                   m_looks->lineMetrics.height()),
            Qt::AlignLeft | Qt::AlignVCenter,
            m_looks->lineMetrics.elidedText(m_lines.value(index), Qt::ElideRight, inside.width()));
    }
}

} // namespace zara::tasks
