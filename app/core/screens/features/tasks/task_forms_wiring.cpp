/*
 * Registers the screens that show, process, edit and create a single task, and supplies the
 * adapter they use to reach the rest of the shell. A factory unpacks its named arguments, takes
 * dependencies from depsOf and returns the widget. From there the screens call back through the
 * adapter, which puts changes on the event bus, opens further sheets or pushes the edit page. That
 * page is itself made by name through the registry filled here, so install has to run before it
 * can be opened.
 */
#include "core/screens/features/tasks/task_forms_wiring.h"

#include "auth/bloc/authentication_bloc.h"
#include "core/bus/app_bloc.h"
#include "core/controllers/core_controller.h"
#include "core/screens/features/feature_scope.h"
#include "core/screens/navigation/screen_registry.h"
#include "core/screens/root/app.h"
#include "dashboard/localization/dashboard_texts.h"
#include "data/models/ticket.h"
#include "platform/provider_scope.h"
#include "platform/service_locator.h"
#include "shared_screens/feature_screens.h"
#include "shared_screens/my_dashboard_bottom_sheet.h"
#include "tasks/screens/task_creating.h"
#include "tasks/screens/task_edit.h"
#include "tasks/screens/task_forms_shell.h"
#include "tasks/screens/task_information.h"
#include "tasks/screens/task_updating.h"
#include "tasks/task_calls.h"
#include "tasks/task_items_bloc.h"
#include "ui/navigation/navigator.h"
#include "ui/navigation/page_transition.h"
#include "ui/navigation/route.h"
#include "ui/sheets/modal_sheet_route.h"
#include "ui/sizing/active_window_unit.h"
#include "ui/sizing/static_relative_builder.h"

#include <QApplication>
#include <QPointer>

namespace zara {

namespace {

// Stands between the task forms and the shell. The scope pointer is not owned and has to outlive
// the forms; state machines are looked up in it at each call, and a missing one turns the call
// into a no-op or a default answer.
class TaskFormsShellBridge final : public tasks::TaskFormsShell
{
public:
    explicit TaskFormsShellBridge(ProviderScope *scope)
        : m_scope(scope)
    {
    }

    // Only TaskInfoUpdated reaches the listener. Created tasks are not reported here, unlike in
    // the bridges of the calendar and the task list.
    QMetaObject::Connection listenUpdated(QObject *context,
                                          std::function<void(const Task &)> listener) override
    {
        auto bus = ProviderScope::tryRead<AppBloc>(m_scope);
        if (!bus)
            return {};
        return bus->listen(context, [listener](const AppState &state) {
            if (const auto *updated = std::get_if<app_states::TaskInfoUpdated>(&state))
                listener(updated->task);
        });
    }

    void announceUpdated(const Task &task) override
    {
        if (auto bus = ProviderScope::tryRead<AppBloc>(m_scope))
            bus->add(app_events::UpdateTaskInfo{task});
    }

    // The ticket id travels beside the task because listeners to the bus receive it as a separate
    // field of the created state.
    void announceCreated(int ticketId, const Task &task) override
    {
        if (auto bus = ProviderScope::tryRead<AppBloc>(m_scope))
            bus->add(app_events::CreateTask{ticketId, task});
    }

    // The three rights are read from the current sign-in state at each call, so they follow a
    // change of user without the bridge being told.
    bool canUpdateTask() const override { return permissions().updateTask; }
    bool canCreateTicket() const override { return permissions().createTicket; }
    bool canListTicket() const override { return permissions().listTicket; }

    // Returns -1 when no AuthenticationBloc is in scope, so callers have to treat that value as no
    // user and not as an id.
    int signedInUserId() const override
    {
        auto auth = ProviderScope::tryRead<AuthenticationBloc>(m_scope);
        return auth ? int(informationOf(auth->state()).id) : -1;
    }

    void showTaskUpdating(QWidget *context, const Task &task) override
    {
        MyDashboardBottomSheet::showTaskUpdating(context, QVariant::fromValue(task));
    }

    // The navigator is looked up first, so no page is created when there is nowhere to push it.
    // The page comes from the TaskEdit factory registered in install, which reads the task under
    // the same key.
    void showTaskEdit(QWidget *context, const Task &task) override
    {
        Navigator *navigator = Navigator::of(context);
        if (!navigator)
            return;
        FeatureScreenArgs args;
        args.values.insert(QStringLiteral("task"), QVariant::fromValue(task));
        QWidget *page = FeatureScreens::create(QStringLiteral("TaskEdit"), args);
        auto pushed = navigator->push(new PageTransition(page, PageTransitionType::slideToLeft));
        Q_UNUSED(pushed)
    }

    // Does nothing until a CoreController has been registered with the locator.
    void showUserDetail(QWidget *context, const User &user) override
    {
        auto &locator = ServiceLocator::instance();
        if (!locator.isRegistered<CoreController>())
            return;
        locator.get<CoreController>()->onViewUserDetail(context, user.avatar, user.fullName,
                                                        user.id, user.username);
    }

    void pickTicket(QWidget *context,
                    std::function<void(const tasks::TaskTicketRef &)> onTicket) override
    {
        // The form closes the list's sheet once a ticket is picked.
        auto route = std::make_shared<QPointer<Route>>();
        *route = MyDashboardBottomSheet::showTicketList(context,
                                                        [onTicket, route](const QVariant &picked) {
                                                            // A value that is not a ticket leaves the sheet open
                                                            // and the form unchanged.
                                                            if (!picked.canConvert<Ticket>())
                                                                return;
                                                            // The sheet is closed before the form hears of the
                                                            // ticket, so whatever onTicket does starts without
                                                            // the list on top.
                                                            if (*route)
                                                                Navigator::closeRoute(*route);
                                                            onTicket(refOf(picked.value<Ticket>()));
                                                        });
    }

    void createTicket(QWidget *context,
                      std::function<void(const tasks::TaskTicketRef &)> onTicket) override
    {
        // No route is kept here, since this callback does not close the sheet itself. A result
        // that is not a ticket is ignored.
        MyDashboardBottomSheet::showTicketCreating(context, [onTicket](const QVariant &created) {
            if (created.canConvert<Ticket>())
                onTicket(refOf(created.value<Ticket>()));
        });
    }

    // Reduces a ticket to its id, its name and its customer's id, which is all the forms receive.
    // It is static because the TaskCreating factory uses it without a bridge.
    static tasks::TaskTicketRef refOf(const Ticket &ticket)
    {
        return {ticket.id, ticket.info.name, ticket.customer.id};
    }

private:
    // Without an AuthenticationBloc the rights are those of a default-made PermissionsChecker.
    PermissionsChecker permissions() const
    {
        auto auth = ProviderScope::tryRead<AuthenticationBloc>(m_scope);
        return auth ? permissionsCheckerOf(auth->state()) : PermissionsChecker{};
    }

    ProviderScope *m_scope;
};

// Builds a fresh set of dependencies for one form. The app has to be non-null, which is why each
// factory checks its QPointer before calling this.
tasks::TaskFormsDeps depsOf(App *app)
{
    ProviderScope *scope = featureScopeOf(app);
    tasks::TaskFormsDeps deps;
    deps.calls =
        tasks::RepositoryTaskCalls::over(ProviderScope::tryRead<tasks::TaskRepository>(scope));
    deps.items = ProviderScope::tryRead<tasks::TaskItemsBloc>(scope);
    deps.shell = std::make_shared<TaskFormsShellBridge>(scope);
    deps.language =
        dashboard::DashboardTexts::of(app)->isVietnamese() ? LanguageType::vi : LanguageType::en;
    return deps;
}

} // namespace

void TaskFormsWiring::install(App *app)
{
    if (!app)
        return;
    // The factories stay registered independently of the App's lifetime. The QPointer lets them
    // return no widget after it is destroyed.
    QPointer<App> root(app);
    // "task": the Task to show; the sheet's scroll controller.
    FeatureScreens::registerFactory(
        QStringLiteral("TaskInformation"), [root](const FeatureScreenArgs &args) -> QWidget * {
            if (!root)
                return nullptr;
            // A missing or unconvertible task gives a default-made Task instead of a failure, so
            // the caller has to supply the right type.
            const Task task = args.values.value(QStringLiteral("task")).value<Task>();
            return new tasks::TaskInformation(task, activeWindowUnit(true), activeWindowUnit(false),
                                              args.scrollController, depsOf(root));
        });
    // "task": the Task to process.
    FeatureScreens::registerFactory(
        QStringLiteral("TaskUpdating"), [root](const FeatureScreenArgs &args) -> QWidget * {
            if (!root)
                return nullptr;
            const Task task = args.values.value(QStringLiteral("task")).value<Task>();
            return new tasks::TaskUpdating(task, activeWindowUnit(true), activeWindowUnit(false),
                                           depsOf(root));
        });
    // "task": the Task to edit; a page.
    FeatureScreens::registerFactory(
        QStringLiteral("TaskEdit"), [root](const FeatureScreenArgs &args) -> QWidget * {
            if (!root)
                return nullptr;
            const Task task = args.values.value(QStringLiteral("task")).value<Task>();
            return new tasks::TaskEdit(task, depsOf(root));
        });
    // "ticket": the Ticket to create the task for (optional); "user_id": the receiver to
    // preselect (optional); a sheet when a scroll controller comes with it, else a page.
    FeatureScreens::registerFactory(
        QStringLiteral("TaskCreating"), [root](const FeatureScreenArgs &args) -> QWidget * {
            if (!root)
                return nullptr;
            tasks::TaskCreating::Options options;
            const QVariant ticket = args.values.value(QStringLiteral("ticket"));
            // A ticket is optional: when the key is missing the variant is invalid and
            // options.ticket stays unset.
            if (ticket.canConvert<Ticket>() && ticket.isValid())
                options.ticket = TaskFormsShellBridge::refOf(ticket.value<Ticket>());
            const QVariant userId = args.values.value(QStringLiteral("user_id"));
            // Presence is what counts, not the number: a user_id of 7 preselects user 7 and a 0 is
            // passed on as 0, while a missing key leaves the option at its default.
            if (userId.isValid())
                options.userId = userId.toInt();
            options.scrollController = args.scrollController;
            // The scroll controller doubles as the sign of a sheet, so a caller that opens a sheet
            // without one gets the page form.
            options.inSheet = args.scrollController != nullptr;
            return new tasks::TaskCreating(std::move(options), depsOf(root));
        });
    // The shell's quick sheet: "userId", the receiver to preselect.
    ScreenRegistry::global().define(
        QLatin1String(screen_names::taskCreatingSheet),
        [root](QWidget *, const QVariantMap &args) -> QWidget * {
            if (!root)
                return nullptr;
            tasks::TaskCreating::Options options;
            // This key is spelled differently from the one the TaskCreating screen above reads;
            // arguments for one are not understood by the other.
            const QVariant userId = args.value(QStringLiteral("userId"));
            if (userId.isValid())
                options.userId = userId.toInt();
            // Set outright because this entry gets no scroll controller from which a sheet could
            // be recognised.
            options.inSheet = true;
            return new tasks::TaskCreating(std::move(options), depsOf(root));
        });
}

} // namespace zara
