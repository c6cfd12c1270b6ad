#pragma once

#include "auth/models/saved_account.h"
#include "auth/models/saved_account_type.h"

#include <QList>
#include <QMap>
#include <QString>
#include <variant>

namespace zara {

// The saved accounts per server address (the login form's server text, untrimmed), newest
// first in each list.
struct SavedAccountsData
{
    QMap<QString, QList<SavedAccount>> savedAccounts;

    // How account compares with the first saved account of the server under its user name:
    // none when there is no such account or it has an empty user name or password, existed
    // when the passwords are equal, else existedButChange.
    SavedAccountType checkAccount(const QString &server, const SavedAccount &account) const;

    bool operator==(const SavedAccountsData &) const = default;
};

// The normal state.
struct SavedAccountsInitial : SavedAccountsData
{
    bool operator==(const SavedAccountsInitial &) const = default;
};

// A deletion has started; the map is as it was before.
struct SavedAccountsDeleting : SavedAccountsData
{
    bool operator==(const SavedAccountsDeleting &) const = default;
};

using SavedAccountsState = std::variant<SavedAccountsInitial, SavedAccountsDeleting>;

const SavedAccountsData &savedAccountsOf(const SavedAccountsState &state);

// Save (or move to the front with a new password) an account after a login, by the answer of
// checkAccount for it.
struct SaveAnAccount
{
    SavedAccount account;
    SavedAccountType type = SavedAccountType::none;
    QString server;
    QString displayName; // the signed-in user's full name
};

// Remove the first saved account of the server equal to account.
struct DeleteAnAccount
{
    SavedAccount account;
    QString server;
};

using SavedAccountsEvent = std::variant<SaveAnAccount, DeleteAnAccount>;

} // namespace zara
