// Saved accounts: their order per server, the comparison the login page asks for, deletion,
// and the persisted copy that survives a restart without a password in clear.
#include "auth/bloc/saved_accounts_bloc.h"
#include "data/local/persisted_state_storage.h"
#include "platform/secure/secret_protector.h"
#include "support/async.h"
#include "support/state_recorder.h"
#include "support/test_environment.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zara;
using namespace zara::test;
using nlohmann::json;

namespace {

// Without a display name the account doesn't equal its saved copy, which carries the name given at
// saving. Deletion depends on that difference.
SavedAccount account(const QString &user, const QString &password,
                     std::optional<QString> displayName = std::nullopt)
{
    return SavedAccount{user, password, std::move(displayName)};
}

// Joins user and password, as in "A/1", in stored order, so one comparison covers order and
// content. An unknown server gives an empty list.
QStringList users(const SavedAccountsBloc &bloc, const QString &server)
{
    QStringList out;
    for (const SavedAccount &a : savedAccountsOf(bloc.state()).savedAccounts.value(server))
        out << a.username + QLatin1Char('/') + a.password;
    return out;
}

// Whether any file in the folder holds the text.
bool folderHolds(const QString &folder, const QByteArray &text)
{
    QDir dir(folder);
    for (const QString &name : dir.entryList(QDir::Files)) {
        QFile file(dir.filePath(name));
        if (file.open(QIODevice::ReadOnly) && file.readAll().contains(text))
            return true;
    }
    return false;
}

class SavedAccountsBlocTest : public ::testing::Test
{
protected:
    // Where the state machines made here keep their state.
    std::shared_ptr<StateStorage> storage = std::make_shared<MemoryStateStorage>();

    // Sends a save as the login page does: with the answer of checkAccount.
    static void save(SavedAccountsBloc &bloc, const QString &server, const SavedAccount &a,
                     const QString &name = QStringLiteral("Full Name"))
    {
        // The comparison has to be made against the state before the event is added, because the
        // event carries its result and the machine acts on it.
        const auto type = savedAccountsOf(bloc.state()).checkAccount(server, a);
        bloc.add(SaveAnAccount{a, type, server, name});
        // Runs the event loop so that the save is done on return; the tests read the machine's
        // state directly afterwards.
        spin(5);
    }
};

} // namespace

// Saves go in as A, B, C and are listed as C, B, A. A changed password replaces the old entry and
// moves it to the front, so the list stays at three.
TEST_F(SavedAccountsBlocTest, SavedAndUpdatedAccountsMoveToTheFront)
{
    SavedAccountsBloc bloc(SecretProtector::instance(), storage);
    const QString server = "crm.example.vn";
    save(bloc, server, account("A", "1"));
    EXPECT_EQ(users(bloc, server), QStringList{"A/1"});
    save(bloc, server, account("B", "2"));
    save(bloc, server, account("C", "3"));
    EXPECT_EQ(users(bloc, server), (QStringList{"C/3", "B/2", "A/1"}));

    save(bloc, server, account("A", "new"));
    EXPECT_EQ(users(bloc, server), (QStringList{"A/new", "C/3", "B/2"}));
    save(bloc, server, account("A", "new")); // existed: nothing happens
    EXPECT_EQ(users(bloc, server), (QStringList{"A/new", "C/3", "B/2"}));
    // The account was saved without a display name; the one stored comes from the save event.
    EXPECT_EQ(savedAccountsOf(bloc.state()).savedAccounts.value(server).first().displayName,
              QStringLiteral("Full Name"));

    // Server keys are compared exactly. The account lands in a list of its own, and the first list
    // keeps its three entries.
    save(bloc, server + " ", account("A", "1"));
    EXPECT_EQ(users(bloc, server + " "), QStringList{"A/1"}) << "a trailing blank is another key";
    EXPECT_EQ(users(bloc, server).size(), 3);
}

// Asks the data directly, without a machine, because the answer depends only on the map, the
// server and the account.
TEST_F(SavedAccountsBlocTest, CheckAccountAnswers)
{
    SavedAccountsData data;
    // User A is stored twice on purpose. A probe of A/2 meets A/1 first and counts as changed,
    // although A/2 is stored as well.
    data.savedAccounts["s"] = {account("A", "1"), account("E", ""), account("A", "2")};
    data.savedAccounts["empty"] = {};
    const struct
    {
        const char *server;
        SavedAccount probe;
        SavedAccountType expected;
    } cases[] = {
        {"s", account("A", "1", "x"), SavedAccountType::existed},
        {"s", account("A", "2"), SavedAccountType::existedButChange}, // first match decides
        {"s", account("a", "1"), SavedAccountType::none},             // case-sensitive
        {"s", account("E", ""), SavedAccountType::none},              // empty stored password
        {"empty", account("A", "1"), SavedAccountType::none},
        {"other", account("A", "1"), SavedAccountType::none},
    };
    for (const auto &c : cases)
        EXPECT_EQ(data.checkAccount(c.server, c.probe), c.expected)
            << c.server << " " << c.probe.username.toStdString();
}

TEST_F(SavedAccountsBlocTest, DeletionPublishesDeletingThenTheNewMap)
{
    SavedAccountsBloc bloc(SecretProtector::instance(), storage);
    save(bloc, "s", account("A", "1"), "Ann");
    save(bloc, "s", account("B", "2"), "Bob");
    // Attached after the two saves, so the counts below contain only states caused by deletions.
    StateRecorder<SavedAccountsBloc> recorder(bloc);
    const std::vector<SavedAccountsState> &states = recorder.states;

    // Deletion compares the display name too, so the account is given with "Ann", the name it was
    // saved under.
    bloc.add(DeleteAnAccount{account("A", "1", "Ann"), "s"});
    ASSERT_TRUE(waitUntil([&] { return states.size() == 2; }));
    EXPECT_TRUE(std::holds_alternative<SavedAccountsDeleting>(states[0]));
    // The deleting state still carries the old map with both accounts; the removal shows only in
    // the state after it.
    EXPECT_EQ(savedAccountsOf(states[0]).savedAccounts.value("s").size(), 2);
    EXPECT_EQ(users(bloc, "s"), QStringList{"B/2"});

    // Not equal (display name differs), or an unknown server: the map stays as it is.
    bloc.add(DeleteAnAccount{account("B", "2"), "s"});
    bloc.add(DeleteAnAccount{account("B", "2", "Bob"), "nowhere"});
    // Deletions that match nothing publish their two states as well: 2 from the first deletion
    // plus 2 for each of these gives 6.
    ASSERT_TRUE(waitUntil([&] { return states.size() == 6; }));
    EXPECT_EQ(users(bloc, "s"), QStringList{"B/2"});

    bloc.add(DeleteAnAccount{account("B", "2", "Bob"), "s"});
    ASSERT_TRUE(waitUntil([&] { return states.size() == 8; }));
    // Removing the last account leaves the server in the map with an empty list.
    EXPECT_TRUE(savedAccountsOf(bloc.state()).savedAccounts.contains("s"));
    EXPECT_TRUE(users(bloc, "s").isEmpty());
}

TEST_F(SavedAccountsBlocTest, ARestartKeepsTheOrderAndNoPasswordIsOnDiskInClear)
{
    QTemporaryDir folder;
    auto persisted = await(PersistedStateStorage::open(folder.path(), SecretProtector::instance()));
    {
        SavedAccountsBloc bloc(SecretProtector::instance(), persisted);
        save(bloc, "s", account("A", "pass-A-1"), "Ann");
        save(bloc, "s", account("B", "pass-B-2"));
        save(bloc, "t", account("C", "pass-C-3"));
        // Index 0 is account B, the latest saved for this server, and it has the default name of
        // save(). Account A with "Ann" comes second.
        const json entry = *persisted->read("SavedAccountsBloc");
        EXPECT_EQ(entry["saved_accounts"]["s"][0]["displayName"], "Full Name");
    }
    // The files are searched next, so the entry must have been written out by then.
    await(persisted->flush());
    QDir dir(folder.path());
    for (const QString &name : dir.entryList(QDir::Files)) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // All three passwords share the prefix "pass-", so one search per file covers them.
        EXPECT_FALSE(file.readAll().contains("pass-")) << name.toStdString();
    }

    // The next run of the program reads the same file.
    persisted.reset();
    // The earlier storage was released just before, so this one has to load its content from the
    // folder instead of sharing memory with it.
    persisted = await(PersistedStateStorage::open(folder.path(), SecretProtector::instance()));
    SavedAccountsBloc restored(SecretProtector::instance(), persisted);
    EXPECT_EQ(users(restored, "s"), (QStringList{"B/pass-B-2", "A/pass-A-1"}));
    EXPECT_EQ(users(restored, "t"), QStringList{"C/pass-C-3"});
}

TEST_F(SavedAccountsBlocTest, UnreadableOrPlainStoredCopies)
{
    QTemporaryDir folder;
    auto persisted = await(PersistedStateStorage::open(folder.path(), SecretProtector::instance()));
    // Written past the machine, with the password in clear and no display name. The machine must
    // accept both.
    persisted->write("SavedAccountsBloc",
                     {{"saved_accounts", {{"s", {{{"username", "A"}, {"password", "legacy"}}}}}}});
    SavedAccountsBloc plain(SecretProtector::instance(), persisted);
    EXPECT_EQ(users(plain, "s"), QStringList{"A/legacy"});
    await(persisted->flush());
    EXPECT_FALSE(folderHolds(folder.path(), "legacy")) << "protected on disk";

    // An entry of earlier versions, each password sealed once more on its own.
    json sealed = {{"username", "B"}, {"password", "pass-B-2"}};
    SecretProtector::instance().protectField(sealed, "password");
    // Proves that the password was sealed; otherwise the restore below would only repeat the plain
    // case above.
    ASSERT_EQ(sealed.dump().find("pass-B-2"), std::string::npos);
    persisted->write("SavedAccountsBloc", {{"saved_accounts", {{"s", {sealed}}}}});
    SavedAccountsBloc earlier(SecretProtector::instance(), persisted);
    EXPECT_EQ(users(earlier, "s"), QStringList{"B/pass-B-2"});

    // Text instead of an object, an account without a password, a number in place of the list, and
    // an empty object. Each must give an empty map rather than an exception or a partial account.
    for (const json &bad : {json("x"), json{{"saved_accounts", {{"s", {{{"username", "A"}}}}}}},
                            json{{"saved_accounts", {{"s", 3}}}}, json::object()}) {
        persisted->write("SavedAccountsBloc", bad);
        // The stored copy is read when a machine is built, so every bad entry needs a new one.
        SavedAccountsBloc bloc(SecretProtector::instance(), persisted);
        EXPECT_TRUE(savedAccountsOf(bloc.state()).savedAccounts.isEmpty()) << bad.dump();
    }
    // Completes the last writes before the temporary folder is removed at the end of the test.
    await(persisted->flush());
}
