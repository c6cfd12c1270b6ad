#include "core/screens/features/tickets/tickets_shell_feature.h"

#include "core/controllers/logout_resets.h"
#include "core/screens/features/tickets/ticket_screens_wiring.h"
#include "platform/guarded_zone.h"
#include "platform/provider_scope.h"
#include "platform/state_storage.h"
#include "tickets/tickets_logout.h"
#include "tickets/tickets_module.h"

namespace zara {

ShellFeature ticketsShellFeature()
{
    ShellFeature feature;
    feature.module = tickets::TicketsModule::instance();
    feature.initEnv = [] {
        // The ticket package resets its state machines and deletes their stored entries in one go.
        LogoutResets::global().define(QStringLiteral("TicketItemsBloc"), [](ProviderScope &scope) {
            spawn(
                [&scope] {
                    return tickets::TicketsLogout::resetAtLogout(scope, StateStorage::global());
                },
                QStringLiteral("ticket reset at logout"));
        });
    };
    feature.install = [](App *app) { TicketScreensWiring::install(app); };
    return feature;
}

} // namespace zara
