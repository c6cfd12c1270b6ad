#pragma once

#include "core/preloads/preloads_event.h"
#include "core/preloads/preloads_state.h"
#include "platform/hydrated_bloc.h"

#include <memory>

namespace zara {

class ConnectivityChecker;
class PreloadsRepository;

// The app-wide state of what is loaded once a user is signed in and what many screens read
// afterwards: the SIP account, the ticket presets and the SIP call setting. Runs the preload
// after sign-in (registering the push token on the way) and the do-not-disturb and forwarding
// changes of the calling screens. Its state is kept under "PreloadsBloc" in the persisted state
// storage; the telephony engines read the account from there at start-up. Handlers of
// overlapping events interleave; each emission reads the values current at that moment.
class PreloadsBloc final : public HydratedBloc<PreloadsEvent, PreloadsState>
{
public:
    PreloadsBloc(std::shared_ptr<PreloadsRepository> repository,
                 std::shared_ptr<ConnectivityChecker> connectivity,
                 std::shared_ptr<StateStorage> storage, QObject *parent = nullptr);

    QString typeName() const override { return QStringLiteral("PreloadsBloc"); }

    const PreloadsValues &values() const { return preloadsValues(state()); }

protected:
    std::optional<nlohmann::json> toJson(const PreloadsState &state) const override;
    std::optional<PreloadsState> fromJson(const nlohmann::json &json) const override;

private:
    // What a running handler remembers of the session it started in: a handler whose session
    // was cleared (logout) or whose machine is gone emits nothing more.
    struct Session
    {
        std::weak_ptr<bool> alive;
        quint64 generation = 0;
    };
    Session session() const { return {m_alive, m_generation}; }
    static bool ended(const PreloadsBloc *self, const Session &session);

    QCoro::Task<> onGetInformation(GetInformationEvent event);
    QCoro::Task<> onRefreshPresets(RefreshPresetsEvent event);
    QCoro::Task<> onRefreshDashboard(RefreshDashboardEvent event);
    QCoro::Task<> onSetPresets(SetPresetsEvent event);
    QCoro::Task<> onSetDnD(SetDnDEvent event);
    QCoro::Task<> onSetForward(SetForwardEvent event);
    QCoro::Task<> onClear(ClearPreloadsEvent event);

    std::shared_ptr<PreloadsRepository> m_repository;
    std::shared_ptr<ConnectivityChecker> m_connectivity;
    quint64 m_generation = 0;
};

} // namespace zara
