/*
 * Supplies the task list and task filter with their dependencies through one factory that runs
 * when a screen asks for them. The factory reads the repository, the option lists and the language
 * from the App's scope at that moment. The shell bridge is the exception: it is created once at
 * install and shared by all screens, so it looks its scope up at each call instead of keeping it.
 */
#include "core/screens/features/tasks/task_screens_wiring.h"

#include "auth/bloc/authentication_bloc.h"
#include "core/bus/app_bloc.h"
#include "core/controllers/core_controller.h"
#include "core/screens/features/feature_scope.h"
#include "core/screens/root/app.h"
#include "dashboard/localization/dashboard_texts.h"
#include "platform/provider_scope.h"
#include "platform/service_locator.h"
#include "tasks/screens/task_screens.h"
#include "tasks/task_calls.h"
#include "tasks/task_items_bloc.h"
#include "tickets/ticket_items_bloc.h"
#include "tickets/ticket_pick_lists.h"

#include <QPointer>

namespace zara {

namespace {

// The shell's side of the task list: announcements from AppBloc, the user from the
// AuthenticationBloc, profiles through CoreController.
class TaskListShellBridge final : public tasks::TaskListShell
{
public:
    // Holds the App and not its scope, because the bridge is made at install and can outlive the
    // App.
    explicit TaskListShellBridge(QPointer<App> app)
        : m_app(std::move(app))
    {
    }

    // Turns the bus's created and updated states into the list's own pulses and drops the rest. A
    // created pulse also carries the ticket id. If the bus cannot be read, the connection is empty
    // and no pulse arrives.
    QMetaObject::Connection listen(QObject *context,
                                   std::function<void(const tasks::TaskPulse &)> listener) override
    {
        auto bus = read<AppBloc>();
        if (!bus)
            return {};
        return bus->listen(context, [listener](const AppState &state) {
            if (const auto *created = std::get_if<app_states::TaskCreated>(&state))
                listener(tasks::task_pulses::Created{created->ticketId, created->task});
            else if (const auto *updated = std::get_if<app_states::TaskInfoUpdated>(&state))
                listener(tasks::task_pulses::Updated{updated->task});
        });
    }

    PermissionsChecker permissions() const override
    {
        auto auth = read<AuthenticationBloc>();
        return auth ? permissionsCheckerOf(auth->state()) : PermissionsChecker{};
    }

    // The value -1 stands for no readable sign-in state, so it must not be used as a user id.
    int signedInUserId() const override
    {
        auto auth = read<AuthenticationBloc>();
        return auth ? int(informationOf(auth->state()).id) : -1;
    }

    HidePhoneNumberOptions masking() const override
    {
        auto auth = read<AuthenticationBloc>();
        return auth ? informationOf(auth->state()).hidePhoneNumber : HidePhoneNumberOptions{};
    }

    // Without a registered CoreController the tap has no effect.
    void viewUserDetail(QWidget *context, const User &user) override
    {
        auto &locator = ServiceLocator::instance();
        if (!locator.isRegistered<CoreController>())
            return;
        locator.get<CoreController>()->onViewUserDetail(context, user.avatar, user.fullName,
                                                        user.id, user.username);
    }

private:
    // Every look-up of a state machine in this bridge goes through here. Once the App is destroyed
    // the result is null, the same as for a missing provider, so callers need only one check.
    template <typename T> std::shared_ptr<T> read() const
    {
        return m_app ? ProviderScope::tryRead<T>(featureScopeOf(m_app)) : nullptr;
    }

    QPointer<App> m_app;
};

} // namespace

void TaskScreensWiring::install(App *app)
{
    if (!app)
        return;
    QPointer<App> root(app);
    auto shell = std::make_shared<TaskListShellBridge>(root);
    tasks::TaskScreens::install([root, shell] {
        tasks::TaskScreensDeps made;
        // The early return leaves every member at its default, the shell included, so the screens
        // have to cope with empty dependencies.
        if (!root)
            return made;
        ProviderScope *scope = featureScopeOf(root);
        made.shell = shell;
        made.calls =
            tasks::RepositoryTaskCalls::over(ProviderScope::tryRead<tasks::TaskRepository>(scope));
        made.taskItems = ProviderScope::tryRead<tasks::TaskItemsBloc>(scope);
        // The ticket option lists are passed as stores derived from the ticket package's state
        // machine, not as that state machine itself.
        made.ticketStores =
            tickets::storesOf(ProviderScope::tryRead<tickets::TicketItemsBloc>(scope));
        made.vietnamese = dashboard::DashboardTexts::of(root.data())->isVietnamese();
        return made;
    });
}

} // namespace zara
