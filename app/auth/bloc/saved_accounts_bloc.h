#pragma once

#include "auth/bloc/saved_accounts_state.h"
#include "platform/hydrated_bloc.h"

namespace zara {

class SecretProtector;

// The accounts saved at login, per server address, for one-tap login. Persisted under
// "SavedAccountsBloc" as {"saved_accounts": {server: [account, ...]}} after every state (the
// storage seals the whole entry; a "password" still sealed on its own, as earlier versions
// stored it, is revealed on reading, a plain one taken as it is). Survives logouts; only the user's
// deletions remove accounts. Events are handled one at a time in arrival order.
class SavedAccountsBloc final : public HydratedBloc<SavedAccountsEvent, SavedAccountsState>
{
public:
    // Passwords sealed on their own in a stored entry are revealed under `protector`.
    explicit SavedAccountsBloc(SecretProtector &protector, std::shared_ptr<StateStorage> storage,
                               QObject *parent = nullptr);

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
