/*
 * Keeps the accounts saved per server and turns each save or deletion into a new state. A change
 * is made on a copy of the current map, which is then emitted as a whole. toJson and fromJson
 * carry the same map to and from storage, so the shapes they write and accept must stay in step.
 */
#include "auth/bloc/saved_accounts_bloc.h"

#include "platform/secure/secret_protector.h"

namespace zara {

namespace {

constexpr const char *kSavedAccounts = "saved_accounts";
constexpr const char *kPassword = "password";

} // namespace

SavedAccountsBloc::SavedAccountsBloc(SecretProtector &protector,
                                     std::shared_ptr<StateStorage> storage, QObject *parent)
    : HydratedBloc(std::move(storage), SavedAccountsInitial{}, parent)
    , m_protector(protector)
{
    on<SaveAnAccount>(
        [this](SaveAnAccount event) -> QCoro::Task<> {
            save(event);
            // save() itself does not suspend; the co_return makes the lambda a coroutine, as its
            // Task return type requires.
            co_return;
        },
        EventMode::Sequential);
    on<DeleteAnAccount>(
        [this](DeleteAnAccount event) -> QCoro::Task<> {
            remove(event);
            co_return;
        },
        EventMode::Sequential);
    // Comes last, when m_protector is bound and virtual calls reach this class's fromJson.
    hydrate();
}

void SavedAccountsBloc::save(const SaveAnAccount &event)
{
    // The same user name and password are already saved, so nothing is emitted and the order stays
    // as it is.
    if (event.type == SavedAccountType::existed)
        return;
    SavedAccountsInitial next{savedAccountsOf(state())};
    SavedAccount account = event.account;
    account.displayName = event.displayName;
    QList<SavedAccount> list{account};
    for (const SavedAccount &saved : next.savedAccounts.value(event.server)) {
        // With a, b, c saved, existedButChange for b gives b, a, c: the old b is left out. With
        // none every old entry stays, even one of the same user name, and checkAccount then meets
        // the new entry first.
        if (event.type == SavedAccountType::none || saved.username != account.username)
            list.append(saved);
    }
    next.savedAccounts.insert(event.server, list);
    emit(std::move(next));
}

void SavedAccountsBloc::remove(const DeleteAnAccount &event)
{
    emit(SavedAccountsDeleting{savedAccountsOf(state())});
    SavedAccountsInitial next{savedAccountsOf(state())};
    auto list = next.savedAccounts.find(event.server);
    // Edits the list inside next. A list that becomes empty stays in the map under its server.
    if (list != next.savedAccounts.end())
        list->removeOne(event.account);
    // Emitted even when nothing matched, so that SavedAccountsDeleting is followed by the normal
    // state.
    emit(std::move(next));
}

std::optional<nlohmann::json> SavedAccountsBloc::toJson(const SavedAccountsState &state) const
{
    // Made an object explicitly: without servers a default json would be written as null, which
    // fromJson rejects.
    nlohmann::json servers = nlohmann::json::object();
    const auto &accounts = savedAccountsOf(state).savedAccounts;
    for (auto it = accounts.cbegin(); it != accounts.cend(); ++it) {
        // Likewise an explicit array, so that a server whose accounts were all deleted is stored
        // as an empty list and can be read back.
        nlohmann::json list = nlohmann::json::array();
        for (const SavedAccount &account : it.value()) {
            list.push_back(zara::toJson(account));
        }
        servers[it.key().toStdString()] = std::move(list);
    }
    return nlohmann::json{{kSavedAccounts, std::move(servers)}};
}

std::optional<SavedAccountsState> SavedAccountsBloc::fromJson(const nlohmann::json &json) const
{
    // at() throws when the key is missing. One server with a wrong shape makes the whole entry
    // fail, so no partial map is returned.
    const nlohmann::json &servers = json.at(kSavedAccounts);
    if (!servers.is_object())
        throw std::invalid_argument("saved accounts are not a map");
    SavedAccountsInitial restored;
    for (auto it = servers.begin(); it != servers.end(); ++it) {
        if (!it->is_array())
            throw std::invalid_argument("saved accounts of a server are not a list");
        QList<SavedAccount> list;
        // Each entry is copied, since revealing the password changes it in place.
        for (nlohmann::json entry : *it) {
            m_protector.revealField(entry, kPassword); // sealed on its own by earlier versions
            list.append(SavedAccount::fromJson(entry));
        }
        restored.savedAccounts.insert(QString::fromStdString(it.key()), list);
    }
    return restored;
}

} // namespace zara
