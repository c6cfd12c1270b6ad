#include "core/screens/features/tickets/ticket_shell_bridge.h"

#include "auth/bloc/authentication_bloc.h"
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

void TicketShellBridge::goToTicketPreset(qint64 id)
{
    m_scope.read<AppBloc>()->add(app_events::GoToTicketPreset{id});
}

void TicketShellBridge::ticketScrollToTop()
{
    m_scope.read<AppBloc>()->add(app_events::TicketScrollToTop{});
}

QMetaObject::Connection
TicketShellBridge::listen(QObject *context,
                          std::function<void(const tickets::TicketPulse &)> listener)
{
    namespace pulses = tickets::ticket_pulses;
    return m_scope.read<AppBloc>()->listen(context, [listener](const AppState &state) {
        std::visit(
            [&listener](const auto &s) {
                using S = std::decay_t<decltype(s)>;
                if constexpr (std::is_same_v<S, app_states::MyCreatedTicket>)
                    listener(pulses::MyCreated{});
                else if constexpr (std::is_same_v<S, app_states::UpdatedTicket>)
                    listener(pulses::ListsOutdated{});
                else if constexpr (std::is_same_v<S, app_states::TicketInfoUpdated>)
                    listener(pulses::InfoUpdated{s.ticket});
                else if constexpr (std::is_same_v<S, app_states::TicketRefreshed>)
                    listener(pulses::Refreshed{s.ticket});
                else if constexpr (std::is_same_v<S, app_states::TaskCreated>)
                    listener(pulses::TaskCreated{s.ticketId});
                else if constexpr (std::is_same_v<S, app_states::TicketPresetChanged>)
                    listener(pulses::PresetChanged{s.id});
                else if constexpr (std::is_same_v<S, app_states::TicketScrollingToTop>)
                    listener(pulses::ScrollToTop{});
            },
            state);
    });
}

PermissionsChecker TicketShellBridge::permissions() const
{
    return permissionsCheckerOf(m_scope.read<AuthenticationBloc>()->state());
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
    // No owners where the task lists are not provided, as listenTaskOwners follows none.
    try {
        return tasks::taskItemsOf(m_scope.read<tasks::TaskItemsBloc>()->state()).owners;
    } catch (const ProviderNotFound &) {
        return {};
    }
}

QMetaObject::Connection TicketShellBridge::listenTaskOwners(QObject *context,
                                                            std::function<void()> changed)
{
    std::shared_ptr<tasks::TaskItemsBloc> items;
    try {
        items = m_scope.read<tasks::TaskItemsBloc>();
    } catch (const ProviderNotFound &) {
        return {};
    }
    return items->listen(context, [changed](const tasks::TaskItemsState &) { changed(); });
}

tickets::TicketStaff TicketShellBridge::staff() const
{
    const Authentication &user = informationOf(m_scope.read<AuthenticationBloc>()->state());
    tickets::TicketStaff staff;
    staff.id = int(user.id);
    staff.processUnits = user.processUnits;
    staff.hidePhone = user.hidePhoneNumber;
    return staff;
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
