/*
 * Holds a calendar's tasks and date range as bloc state and turns that state into JSON and back. A
 * save event replaces the whole state with a loaded one; a reset event returns to the default
 * range, computed afresh from the injected clock. The JSON leaves out the end date, so fromJson
 * takes it from the clock too. A missing or mistyped "tasks" or "startDate" entry gives no state
 * at all.
 */
#include "tasks/task_calendar_cache_bloc.h"

namespace zara::tasks {

namespace {

const QString kStoredDateFormat = QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz");

} // namespace

TaskCalendarCacheBloc::TaskCalendarCacheBloc(std::shared_ptr<StateStorage> storage, Clock now,
                                             QObject *parent)
    : HydratedBloc(std::move(storage), TaskCalendarCacheInitial{}, parent)
    , m_now(now ? std::move(now) : Clock(&QDateTime::currentDateTime))
{
    // The base class is built before m_now, so it got an initial state without dates; this puts in
    // the default range once the clock can be read.
    setInitialState(defaultState());
    on<SaveTaskCalendarStateEvent>([this](SaveTaskCalendarStateEvent e) -> QCoro::Task<> {
        TaskCalendarCacheLoaded loaded;
        loaded.tasks = std::move(e.tasks);
        loaded.startDate = e.startDate;
        loaded.endDate = e.endDate;
        emit(loaded);
        co_return;
    });
    on<ResetTaskCalendarStateEvent>([this](ResetTaskCalendarStateEvent) -> QCoro::Task<> {
        emit(defaultState());
        co_return;
    });
    // Comes after m_now is set, since fromJson reads the clock.
    hydrate();
}

QDateTime TaskCalendarCacheBloc::defaultStart(const QDateTime &now)
{
    const QDate today = now.toLocalTime().date();
    // The year follows the month: on 15 January 2024 this gives 1 December 2023.
    const QDate first = QDate(today.year(), today.month(), 1).addMonths(-1);
    return QDateTime(first, QTime(0, 0), Qt::LocalTime);
}

TaskCalendarCacheInitial TaskCalendarCacheBloc::defaultState() const
{
    const QDateTime now = m_now();
    TaskCalendarCacheInitial initial;
    initial.startDate = defaultStart(now);
    initial.endDate = now;
    return initial;
}

std::optional<nlohmann::json>
TaskCalendarCacheBloc::toJson(const TaskCalendarCacheState &state) const
{
    const TaskCalendarCacheData &data = calendarCacheOf(state);
    nlohmann::json tasks = nlohmann::json::array();
    for (const TaskCalendar &task : data.tasks)
        tasks.push_back(zara::toJson(task));
    return nlohmann::json{
        {"tasks", tasks},
        {"startDate", data.startDate.toLocalTime().toString(kStoredDateFormat).toStdString()}};
}

std::optional<TaskCalendarCacheState>
TaskCalendarCacheBloc::fromJson(const nlohmann::json &json) const
{
    if (!json.is_object())
        return std::nullopt;
    const auto tasks = json.find("tasks");
    const auto start = json.find("startDate");
    if (tasks == json.end() || !tasks->is_array() || start == json.end() || !start->is_string())
        return std::nullopt;
    const QDateTime startDate =
        QDateTime::fromString(QString::fromStdString(start->get<std::string>()), Qt::ISODateWithMs);
    if (!startDate.isValid())
        return std::nullopt;
    TaskCalendarCacheLoaded loaded;
    for (const nlohmann::json &task : *tasks)
        loaded.tasks << zara::fromJson<TaskCalendar>(task);
    loaded.startDate = startDate.toLocalTime();
    loaded.endDate = m_now();
    return loaded;
}

} // namespace zara::tasks
