#pragma once

#include "auth/bloc/authentication_event.h"
#include "auth/bloc/authentication_state.h"
#include "platform/hydrated_bloc.h"

#include <memory>

namespace zara {

class AuthRepository;
class SecretProtector;

// The signed-in user for the whole program and the sign-in flows: login, reload of the user,
// reset of the session, logout, and provisioning by company code and by link. Every state
// carries the user and its permission checker; a handler emits with the data current at the
// moment of emitting, so a failure leaves the user as it was.
//
// Persisted under "AuthenticationBloc" as {"information": <Authentication JSON>} after every
// state (the storage seals the whole entry); a restart with a readable entry begins in
// AuthenticationLoaded with that user. A "password" or "access_token" still sealed on its own
// (as earlier versions stored them) is revealed on reading. A reset and a failed login drop
// the password and the token from the state, so the stored user never outlives its session's
// secrets.
//
// Logins run one at a time (a login that arrives while one runs is ignored, so that two logins
// cannot mix their sessions); the other events run as they arrive.
class AuthenticationBloc final : public HydratedBloc<AuthenticationEvent, AuthenticationState>
{
public:
    // Fields sealed on their own in a stored entry are revealed under `protector`.
    AuthenticationBloc(std::shared_ptr<AuthRepository> repository, SecretProtector &protector,
                       std::shared_ptr<StateStorage> storage, QObject *parent = nullptr);
    ~AuthenticationBloc() override;

    QString typeName() const override { return QStringLiteral("AuthenticationBloc"); }

protected:
    std::optional<nlohmann::json> toJson(const AuthenticationState &state) const override;
    std::optional<AuthenticationState> fromJson(const nlohmann::json &json) const override;

private:
    QCoro::Task<> onLogin(LoginEvent event);
    QCoro::Task<> onRefreshUser(RefreshUserEvent event);
    QCoro::Task<> onReset(ResetAuthenticationEvent event);
    QCoro::Task<> onLogout(LogoutEvent event);
    QCoro::Task<> onProvisionByCode(ProvisionByCodeEvent event);
    QCoro::Task<> onProvisionByUrl(ProvisionByUrlEvent event);

    // Emits S with the current user and checker, followed by the state's own field if any.
    template <typename S, typename... Extra> void emitCurrent(Extra &&...extra)
    {
        emit(S{informationOf(state()), permissionsCheckerOf(state()),
               std::forward<Extra>(extra)...});
    }
    // The current user without the session's secrets.
    Authentication currentWithoutSecrets() const;

    std::shared_ptr<AuthRepository> m_repository;
    SecretProtector &m_protector;
};

} // namespace zara
