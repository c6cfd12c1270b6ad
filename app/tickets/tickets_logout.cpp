/*
 * Resets the ticket blocs through their own events, then waits until their stored entries are
 * deleted.
 */
#include "tickets/tickets_logout.h"

#include "data/local/forget_persisted_states.h"
#include "platform/provider_scope.h"
#include "tickets/ticket_items_bloc.h"
#include "tickets/ticket_presets_bloc.h"

namespace zara::tickets {

QStringList TicketsLogout::persistedKeys()
{
    // The same text as TicketNewBloc::typeName().
    return {QStringLiteral("TicketNewBloc")};
}

QCoro::Task<> TicketsLogout::resetAtLogout(ProviderScope &scope, StateStorage *storage)
{
    // Asking first keeps logout from building a lazy bloc just to reset it.
    if (scope.isCreated<TicketItemsBloc>())
        scope.read<TicketItemsBloc>()->add(ResetTicketItemsEvent{});
    if (scope.isCreated<TicketPresetsBloc>())
        scope.read<TicketPresetsBloc>()->add(ResetPresetsEvent{});
    auto forget = forgetPersistedStates(storage, persistedKeys());
    co_await forget;
}

} // namespace zara::tickets
