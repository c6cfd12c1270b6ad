#include "core/screens/features/ticket_shell_bridge.h"

#include "core/bus/app_bloc.h"
#include "core/controllers/core_controller.h"
#include "core/preloads/preloads_bloc.h"
#include "platform/provider_scope.h"
#include "platform/service_locator.h"
#include "tasks/task_items_bloc.h"

namespace zara {

TicketShellBridge::TicketShellBridge(ProviderScope &scope)
    : m_scope(scope)
{
}

void TicketShellBridge::updateTicketInfo(const tickets::Ticket &ticket)
{
    m_scope.read<AppBloc>()->add(app_events::UpdateTicketInfo{ticket});
}

void TicketShellBridge::refreshTicket(const tickets::Ticket &ticket)
{
    m_scope.read<AppBloc>()->add(app_events::RefreshTicket{ticket});
}

void TicketShellBridge::updateTicket()
{
    m_scope.read<AppBloc>()->add(app_events::UpdateTicket{});
}

void TicketShellBridge::goToMyCreatedTicket()
{
    m_scope.read<AppBloc>()->add(app_events::GoToMyCreatedTicket{});
}

QList<Preset> TicketShellBridge::presets() const
{
    return preloadsValues(m_scope.read<PreloadsBloc>()->state()).presets;
}

void TicketShellBridge::setPresets(const QList<Preset> &presets)
{
    m_scope.read<PreloadsBloc>()->add(SetPresetsEvent{presets});
}

QList<IdName> TicketShellBridge::taskOwners() const
{
    return tasks::taskItemsOf(m_scope.read<tasks::TaskItemsBloc>()->state()).owners;
}

void TicketShellBridge::viewUserDetail(QWidget *context, const User &user)
{
    auto &locator = ServiceLocator::instance();
    if (!locator.isRegistered<CoreController>())
        return;
    locator.get<CoreController>()->onViewUserDetail(context, user.avatar, user.fullName, user.id,
                                                    user.username);
}

} // namespace zara
