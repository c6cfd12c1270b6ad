#pragma once

#include "tickets/ticket_shell.h"

namespace zara {

class ProviderScope;

// The shell's side of the ticket feature: ticket changes go on the app-wide event bus, the
// presets are those of the PreloadsBloc in scope, the task owners those of its TaskItemsBloc,
// profiles open through the shell's
// CoreController.
class TicketShellBridge final : public tickets::TicketShell
{
public:
    explicit TicketShellBridge(ProviderScope &scope);

    void updateTicketInfo(const tickets::Ticket &ticket) override;
    void refreshTicket(const tickets::Ticket &ticket) override;
    void updateTicket() override;
    void goToMyCreatedTicket() override;
    void goToTicketPreset(qint64 id) override;
    void ticketScrollToTop() override;
    QMetaObject::Connection
    listen(QObject *context, std::function<void(const tickets::TicketPulse &)> listener) override;
    PermissionsChecker permissions() const override;
    QList<Preset> presets() const override;
    void setPresets(const QList<Preset> &presets) override;
    QList<IdName> taskOwners() const override;
    QMetaObject::Connection listenTaskOwners(QObject *context,
                                             std::function<void()> changed) override;
    tickets::TicketStaff staff() const override;
    void viewUserDetail(QWidget *context, const User &user) override;

private:
    ProviderScope &m_scope;
};

} // namespace zara
