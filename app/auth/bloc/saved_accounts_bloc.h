#pragma once

#include "auth/bloc/saved_accounts_state.h"
#include "platform/hydrated_bloc.h"

namespace zara {

class SecretProtector;

// The accounts saved at login, per server address, for one-tap login. Persisted under
// "SavedAccountsBloc" as {"saved_accounts": {server: [account, ...]}} after every state, each
// "password" protected for the current user (a stored password not in that form is taken as
// it is and protected at the next write). Survives logouts; only the user's deletions remove
// accounts. Events are handled one at a time in arrival order.
class SavedAccountsBloc final : public HydratedBloc<SavedAccountsEvent, SavedAccountsState>
{
public:
    // Passwords are protected under `protector`.
    explicit SavedAccountsBloc(SecretProtector &protector, QObject *parent = nullptr);

    QString typeName() const override { return QStringLiteral("SavedAccountsBloc"); }

protected:
    std::optional<nlohmann::json> toJson(const SavedAccountsState &state) const override;
    std::optional<SavedAccountsState> fromJson(const nlohmann::json &json) const override;

private:
    void save(const SaveAnAccount &event);
    void remove(const DeleteAnAccount &event);

    SecretProtector &m_protector;
};

} // namespace zara
