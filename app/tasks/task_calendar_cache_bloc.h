#pragma once

#include "platform/hydrated_bloc.h"
#include "tasks/task_calendar_cache_state.h"

#include <functional>
#include <memory>

namespace zara::tasks {

// Keeps the task calendar's last tasks and range so that the calendar opens with them. It stores
// the tasks and the start (local ISO time with milliseconds, no zone); the end is the moment of
// restoring. The default range runs from 00:00 on the first day of the previous month to now.
class TaskCalendarCacheBloc final
    : public HydratedBloc<TaskCalendarCacheEvent, TaskCalendarCacheState>
{
public:
    using Clock = std::function<QDateTime()>;

    explicit TaskCalendarCacheBloc(std::shared_ptr<StateStorage> storage, Clock now = {},
                                   QObject *parent = nullptr);

    QString typeName() const override { return QStringLiteral("TaskCalendarCacheBloc"); }

    // The default range's start for a range computed at now.
    static QDateTime defaultStart(const QDateTime &now);

protected:
    std::optional<nlohmann::json> toJson(const TaskCalendarCacheState &state) const override;
    std::optional<TaskCalendarCacheState> fromJson(const nlohmann::json &json) const override;

private:
    TaskCalendarCacheInitial defaultState() const;

    Clock m_now;
};

} // namespace zara::tasks
