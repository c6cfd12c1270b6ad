/*
 * Registers the one event handler before hydrating; the handler writes a debug line and emits no
 * state, so a fetch leaves the start state in place.
 */
#include "tickets/ticket_new_bloc.h"

#include "tickets/ticket_debug_log.h"

namespace zara::tickets {

TicketNewBloc::TicketNewBloc(const std::shared_ptr<TicketNewRepository> &,
                             std::shared_ptr<StateStorage> storage, QObject *parent)
    : HydratedBloc(std::move(storage), TicketNewInitial{}, parent)
{
    on<FetchTicketNew>([](FetchTicketNew) -> QCoro::Task<> {
        qCDebug(lcTicketDebug) << "Fetching new tickets...";
        co_return;
    });
    hydrate();
}

} // namespace zara::tickets
