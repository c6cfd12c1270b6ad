#pragma once

#include "tickets/localization/ticket_texts.h"
#include "ui/sizing/relative_unit.h"

#include <QString>
#include <memory>

namespace zara {
class FileDialogPort;
}

namespace zara::tickets {

class TicketItemsBloc;
class TicketShell;
class TicketCalls;
class TicketPresetsBloc;

// What every ticket screen is made with: the shell's port, the calls to the server, the presets
// and option-list state machines, the attachment dialogs, the two scale functions and the active
// text table.
struct TicketScreenDeps
{
    std::shared_ptr<TicketShell> shell;
    std::shared_ptr<TicketCalls> calls;
    std::shared_ptr<TicketPresetsBloc> presets;
    // The option lists of the forms and the filter.
    std::shared_ptr<TicketItemsBloc> items;
    // The attachment dialogs of the forms; the system's own when null.
    FileDialogPort *dialogs = nullptr;
    RelativeUnit sy = [](double v) { return v; };
    RelativeUnit sx = [](double v) { return v; };
    bool vietnamese = true;

    // The entry in the edition of the active language.
    QString text(TicketText entry) const { return TicketTexts::of(vietnamese).text(entry); }
};

} // namespace zara::tickets
