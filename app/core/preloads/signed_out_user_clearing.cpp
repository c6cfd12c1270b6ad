/*
 * Sends the two preload blocs, and the real-time bloc if one exists, the events that clear them,
 * either directly or from a logout listener.
 */
#include "core/preloads/signed_out_user_clearing.h"

#include "auth/remote/auth_repository.h"
#include "core/preloads/dashboard_old_bloc.h"
#include "core/preloads/preloads_bloc.h"
#include "core/realtime/mqtt_bloc.h"
#include "platform/provider_scope.h"

#include <QPointer>

namespace zara {

void clearSignedOutUserData(ProviderScope &blocs)
{
    blocs.read<PreloadsBloc>()->add(ClearPreloadsEvent{});
    blocs.read<DashboardOldBloc>()->add(ClearDashboardOld{});
    // A real-time client never made has nothing to forget.
    if (blocs.isCreated<MQTTBloc>())
        blocs.read<MQTTBloc>()->add(MQTTClearConfiguration{});
}

void clearSignedOutUserDataOnLogout(AuthRepository &repository, ProviderScope &blocs,
                                    QObject *owner)
{
    // The pointer turns null when owner is destroyed, which silences the listener without removing
    // it; blocs is held by reference and must live as long as owner.
    QPointer<QObject> alive(owner);
    repository.addLogoutListener([alive, &blocs] {
        if (alive)
            clearSignedOutUserData(blocs);
    });
}

} // namespace zara
