#pragma once

#include "platform/bloc.h"
#include "tickets/ticket_presets_state.h"

#include <memory>

namespace zara::tickets {

class TicketRepository;

// The ticket presets with their counts for the ticket list's tabs. Loads overlap and the last
// answer to arrive wins; a failed load keeps the previous list. A load that a reset overtook
// emits nothing. Not persisted.
class TicketPresetsBloc final : public Bloc<TicketPresetsEvent, TicketPresetsState>
{
public:
    explicit TicketPresetsBloc(std::shared_ptr<TicketRepository> repository,
                               QObject *parent = nullptr);

    QString typeName() const override { return QStringLiteral("TicketPresetsBloc"); }

private:
    QCoro::Task<> getPresets();

    std::shared_ptr<TicketRepository> m_repository;
    quint64 m_resets = 0;
};

} // namespace zara::tickets
