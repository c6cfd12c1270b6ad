#pragma once

#include "ui/sizing/relative_unit.h"

#include <QString>
#include <memory>

namespace zara::tickets {

class TicketShell;
class TicketRepository;
class TicketPresetsBloc;

// What every ticket screen is made with: the shell's port, the ticket repository, the presets
// state machine, the two scale functions and the active text table.
struct TicketScreenDeps
{
    std::shared_ptr<TicketShell> shell;
    std::shared_ptr<TicketRepository> repository;
    std::shared_ptr<TicketPresetsBloc> presets;
    RelativeUnit sy = [](double v) { return v; };
    RelativeUnit sx = [](double v) { return v; };
    bool vietnamese = true;

    // The Vietnamese text while its table is active, the English one otherwise.
    QString text(const char *vi, const char *en) const
    {
        return vietnamese ? QString::fromUtf8(vi) : QString::fromUtf8(en);
    }
};

} // namespace zara::tickets
