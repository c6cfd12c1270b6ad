/*
 * Compares an account with the saved ones and reads the map from either state. The answer of
 * checkAccount travels in SaveAnAccount and decides what SavedAccountsBloc does with the list.
 */
#include "auth/bloc/saved_accounts_state.h"

namespace zara {

SavedAccountType SavedAccountsData::checkAccount(const QString &server,
                                                 const SavedAccount &account) const
{
    const auto list = savedAccounts.constFind(server);
    if (list == savedAccounts.cend())
        return SavedAccountType::none;
    for (const SavedAccount &saved : *list) {
        if (saved.username != account.username)
            continue;
        // The first entry of that name decides: if its password is empty the answer is none, even
        // when a later entry would match.
        if (saved.username.isEmpty() || saved.password.isEmpty())
            return SavedAccountType::none;
        return saved.password == account.password ? SavedAccountType::existed
                                                  : SavedAccountType::existedButChange;
    }
    return SavedAccountType::none;
}

const SavedAccountsData &savedAccountsOf(const SavedAccountsState &state)
{
    // Works by conversion to the common base, so a new state must derive from SavedAccountsData
    // too.
    return std::visit([](const auto &s) -> const SavedAccountsData & { return s; }, state);
}

} // namespace zara
