#include "core/screens/features/tickets/ticket_screens_wiring.h"

#include "core/controllers/shell_fetches.h"
#include "core/screens/features/feature_scope.h"
#include "core/screens/features/tickets/ticket_shell_bridge.h"
#include "core/screens/navigation/screen_registry.h"
#include "core/screens/root/app.h"
#include "dashboard/localization/dashboard_texts.h"
#include "platform/provider_scope.h"
#include "platform/service_locator.h"
#include "tickets/screens/ticket_screens.h"
#include "tickets/ticket_calls.h"
#include "tickets/ticket_items_bloc.h"
#include "tickets/ticket_presets_bloc.h"

#include <QPointer>

namespace zara {

namespace {

QCoro::Task<QVariant> fetchTicketForShell(QPointer<App> root, int ticketId)
{
    if (!root)
        throw std::runtime_error("the shell has closed");
    auto repository = featureScopeOf(root)->read<tickets::TicketRepository>();
    auto request = repository->getTicketInfo(ticketId);
    const tickets::Ticket ticket = co_await request;
    co_return QVariant::fromValue(ticket);
}

} // namespace

void TicketScreensWiring::install(App *app)
{
    if (!app)
        return;
    QPointer<App> root(app);
    ProviderScope *scope = &app->providers();
    auto shell = std::make_shared<TicketShellBridge>(*scope);
    const tickets::TicketScreens::DepsSource deps = [root, shell](QWidget *context) {
        tickets::TicketScreenDeps made;
        if (!root)
            return made;
        made.shell = shell;
        ProviderScope *around = featureScopeOf(root, context);
        made.calls = tickets::RepositoryTicketCalls::over(
            ProviderScope::tryRead<tickets::TicketRepository>(around));
        made.presets = ProviderScope::tryRead<tickets::TicketPresetsBloc>(around);
        made.items = ProviderScope::tryRead<tickets::TicketItemsBloc>(around);
        made.vietnamese =
            dashboard::DashboardTexts::of(context ? context : root.data())->isVietnamese();
        return made;
    };
    tickets::TicketScreens::registerFeatureScreens(deps);

    ScreenRegistry::global().define(
        QLatin1String(screen_names::ticketDetail),
        [deps](QWidget *context, const QVariantMap &args) -> QWidget * {
            const auto onUpdate =
                args.value(QStringLiteral("onUpdate")).value<std::function<void(QVariant)>>();
            return tickets::TicketScreens::createDetailFromNotification(
                deps(context), args.value(QStringLiteral("ticket")).value<tickets::Ticket>(),
                onUpdate);
        });

    // The new-ticket form of a staff profile: that member and their first process unit preset;
    // a creation gives way to the ticket's page.
    ScreenRegistry::global().define(
        QLatin1String(screen_names::ticketCreatingSheet),
        [deps](QWidget *context, const QVariantMap &args) -> QWidget * {
            QVariantMap values{{QStringLiteral("sheet_mode"), true}};
            if (args.contains(QStringLiteral("userId")))
                values.insert(QStringLiteral("user_id"), args.value(QStringLiteral("userId")));
            if (args.contains(QStringLiteral("processUnit")))
                values.insert(QStringLiteral("process_unit"),
                              args.value(QStringLiteral("processUnit")));
            return tickets::TicketScreens::createTicketCreating(deps(context), values, nullptr, {});
        });

    auto &locator = ServiceLocator::instance();
    if (!locator.isRegistered<ShellFetches>())
        locator.registerSingleton<ShellFetches>(std::make_shared<ShellFetches>());
    locator.get<ShellFetches>()->ticketInfo = [root](int ticketId) {
        return fetchTicketForShell(root, ticketId);
    };
}

} // namespace zara
