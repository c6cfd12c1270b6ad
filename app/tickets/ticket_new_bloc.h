#pragma once

#include "platform/hydrated_bloc.h"
#include "tickets/ticket_new_state.h"

#include <memory>

namespace zara::tickets {

class TicketNewRepository;

// A registered stub: nothing sends it events or reads its state. It stores nothing, so it
// always starts in its one state; FetchTicketNew only writes a debug line.
class TicketNewBloc final : public HydratedBloc<TicketNewEvent, TicketNewState>
{
public:
    TicketNewBloc(const std::shared_ptr<TicketNewRepository> &repository,
                  std::shared_ptr<StateStorage> storage, QObject *parent = nullptr);

    QString typeName() const override { return QStringLiteral("TicketNewBloc"); }

protected:
    std::optional<nlohmann::json> toJson(const TicketNewState &) const override
    {
        return std::nullopt;
    }
    std::optional<TicketNewState> fromJson(const nlohmann::json &) const override
    {
        return std::nullopt;
    }
};

} // namespace zara::tickets
