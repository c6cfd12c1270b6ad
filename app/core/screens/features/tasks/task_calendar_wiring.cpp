/*
 * Registers the two calendar screens under the names the dashboard uses, and supplies the adapter
 * through which they reach the event bus, the signed-in user and the dashboard's sheets. Opening a
 * screen runs its factory, which finds the feature scope of the App, builds the dependencies from
 * it and creates the widget. Dependencies are built anew for each widget, so two open calendars do
 * not share a bridge, though they read their state machines from the App's scope.
 */
#include "core/screens/features/tasks/task_calendar_wiring.h"

#include "auth/bloc/authentication_bloc.h"
#include "core/bus/app_bloc.h"
#include "core/screens/features/feature_scope.h"
#include "core/screens/root/app.h"
#include "dashboard/localization/dashboard_texts.h"
#include "platform/provider_scope.h"
#include "shared_screens/feature_screens.h"
#include "shared_screens/my_dashboard_bottom_sheet.h"
#include "tasks/screens/my_task_calendar.h"
#include "tasks/screens/task_calendar_shell.h"
#include "tasks/screens/tasks_calendar.h"
#include "tasks/task_calendar_cache_bloc.h"
#include "tasks/task_calendar_reading.h"
#include "tasks/task_repository.h"
#include "ui/sizing/active_window_unit.h"
#include "ui/sizing/static_relative_builder.h"

#include <QApplication>
#include <QPointer>

namespace zara {

namespace {

// Translates between the calendar's own port and the shell. It keeps a plain pointer to a scope it
// does not own, so the scope has to live at least as long as the screens that hold the bridge.
class TaskCalendarShellBridge final : public tasks::TaskCalendarShell
{
public:
    explicit TaskCalendarShellBridge(ProviderScope *scope)
        : m_scope(scope)
    {
    }

    // Passes on two of the bus's states, a created task and a changed one, as the calendar's own
    // pulse types; other states are dropped. Without a bus the returned connection is empty and
    // the listener is never called.
    QMetaObject::Connection
    listen(QObject *context,
           std::function<void(const tasks::TaskCalendarPulse &)> listener) override
    {
        auto bus = ProviderScope::tryRead<AppBloc>(m_scope);
        if (!bus)
            return {};
        namespace pulses = tasks::task_calendar_pulses;
        return bus->listen(context, [listener](const AppState &state) {
            if (const auto *created = std::get_if<app_states::TaskCreated>(&state))
                listener(pulses::Created{created->task});
            else if (const auto *updated = std::get_if<app_states::TaskInfoUpdated>(&state))
                listener(pulses::InfoUpdated{updated->task});
        });
    }

    // Read from the current sign-in state at each call, so a screen that caches the answer has to
    // ask again when listenSignIn fires. No AuthenticationBloc means no right.
    bool canCreateTask() const override
    {
        auto auth = ProviderScope::tryRead<AuthenticationBloc>(m_scope);
        return auth && permissionsCheckerOf(auth->state()).createTask;
    }

    // Fires on each state the AuthenticationBloc reports to its listeners, without telling which
    // one, so onChange has to read what it needs again.
    QMetaObject::Connection listenSignIn(QObject *context, std::function<void()> onChange) override
    {
        auto auth = ProviderScope::tryRead<AuthenticationBloc>(m_scope);
        if (!auth)
            return {};
        return auth->listen(context, [onChange](const auto &) { onChange(); });
    }

    void showTaskCreating(QWidget *context) override
    {
        MyDashboardBottomSheet::showTaskCreating(context);
    }

    void showTaskCalendarList(QWidget *context, RelativeUnit sx, RelativeUnit sy,
                              const QList<tasks::TaskCalendar> &tasks,
                              const QDateTime &date) override
    {
        // The sheet takes untyped values, so each entry is wrapped here; the TasksCalendar factory
        // below unwraps the same type. Of the date only the day is passed, so 14:30 on 5 March
        // becomes 5 March.
        QVariantList cell;
        for (const tasks::TaskCalendar &task : tasks)
            cell << QVariant::fromValue(task);
        MyDashboardBottomSheet::showTaskCalendarList(context, std::move(sx), std::move(sy), cell,
                                                     date.date());
    }

    void showTaskInformation(QWidget *context, RelativeUnit sx, RelativeUnit sy,
                             const Task &task) override
    {
        MyDashboardBottomSheet::showTaskInformation(context, std::move(sx), std::move(sy),
                                                    QVariant::fromValue(task));
    }

private:
    ProviderScope *m_scope;
};

// The text table knows only whether it is Vietnamese, so every other case counts as English.
LanguageType languageOf(QObject *context)
{
    return dashboard::DashboardTexts::of(context)->isVietnamese() ? LanguageType::vi
                                                                  : LanguageType::en;
}

} // namespace

void TaskCalendarWiring::install(App *app)
{
    if (!app)
        return;
    QPointer<App> root(app);
    // "tasks": the TaskCalendar entries of the cell; "date": the tapped day.
    FeatureScreens::registerFactory(
        QStringLiteral("TasksCalendar"), [root](const FeatureScreenArgs &args) -> QWidget * {
            // The registered factory can outlive the App; a null widget is the answer once the App
            // is gone.
            if (!root)
                return nullptr;
            ProviderScope *scope = featureScopeOf(root);
            tasks::TasksCalendarDeps deps;
            deps.reading = tasks::TaskRepositoryCalendarReading::over(
                ProviderScope::tryRead<tasks::TaskRepository>(scope));
            deps.shell = std::make_shared<TaskCalendarShellBridge>(scope);
            // The language is a value taken when the widget is made, not a link to the text table.
            deps.language = languageOf(root);
            QList<tasks::TaskCalendar> cell;
            // A missing list gives an empty cell. An entry of a type that cannot be converted
            // would become a default-made TaskCalendar, so callers have to wrap exactly that type.
            for (const QVariant &task : args.values.value(QStringLiteral("tasks")).toList())
                cell << task.value<tasks::TaskCalendar>();
            const QVariant date = args.values.value(QStringLiteral("date"));
            // A plain day becomes the start of that day, so 5 March turns into 5 March 00:00 local
            // time, while a QDateTime keeps its time. A missing date gives an invalid QDateTime.
            const QDateTime at =
                date.typeId() == QMetaType::QDate ? date.toDate().startOfDay() : date.toDateTime();
            return new tasks::TasksCalendar(cell, at, activeWindowUnit(true),
                                            activeWindowUnit(false), args.scrollController,
                                            std::move(deps));
        });
    FeatureScreens::registerFactory(
        QStringLiteral("MyTaskCalendar"), [root](const FeatureScreenArgs &) -> QWidget * {
            if (!root)
                return nullptr;
            ProviderScope *scope = featureScopeOf(root);
            tasks::MyTaskCalendarDeps deps;
            deps.reading = tasks::TaskRepositoryCalendarReading::over(
                ProviderScope::tryRead<tasks::TaskRepository>(scope));
            // Only this page gets the calendar cache; the slot sheet above shows the entries
            // handed to it.
            deps.cache = ProviderScope::tryRead<tasks::TaskCalendarCacheBloc>(scope);
            deps.shell = std::make_shared<TaskCalendarShellBridge>(scope);
            deps.language = languageOf(root);
            return new tasks::MyTaskCalendar(std::move(deps));
        });
}

} // namespace zara
