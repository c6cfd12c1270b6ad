// The authentication state machine over the real repository, the fake backend and the fake
// provisioning service: the state sequences of every flow and the persisted form.
#include "auth/bloc/authentication_bloc.h"
#include "auth/remote/provisioning_settings.h"
#include "data/errors/network_exception.h"
#include "data/local/persisted_state_storage.h"
#include "platform/secure/secret_protector.h"
#include "support/sign_in_fixture.h"
#include "support/state_recorder.h"

#include <QDir>
#include <QTemporaryDir>

using namespace zara;
using namespace zara::test;
using nlohmann::json;

namespace {

// The kind of each state, in the order they were emitted.
using Kinds = std::vector<std::size_t>;

// The index comes from a default-built state placed in the variant, so the expected sequences
// follow the order of its alternatives without written-out numbers. S must be
// default-constructible.
template <typename S> std::size_t kind()
{
    AuthenticationState probe = S{};
    return probe.index();
}

// Each test adds events to a machine from makeBloc() or signedIn(), lets the event loop run in
// settlesIn() and then compares what the recorder collected. One storage serves all machines of a
// test, so a second machine starts from what the first one left there.
class AuthenticationBlocTest : public SignInFixture
{
protected:
    // The machine gets the storage that the fixture holds at the moment of the call. A test that
    // wants files on disk must therefore replace the member before it calls this or signedIn().
    std::unique_ptr<AuthenticationBloc> makeBloc()
    {
        auto bloc = std::make_unique<AuthenticationBloc>(repository(), SecretProtector::instance(),
                                                         storage);
        // Emptied before the new machine is followed, so that states of an earlier machine don't
        // count in the next comparison.
        states.clear();
        recorder.follow(*bloc);
        return bloc;
    }
    Kinds kinds() const
    {
        Kinds out;
        for (const auto &s : states)
            out.push_back(s.index());
        return out;
    }
    // Runs events until a state of kind S (or one of the error kinds) has been emitted.
    template <typename S> bool settlesIn(int ms = 10000)
    {
        // Only the newest state is compared. A matching state left from an earlier step would end
        // the wait at once, which is why tests clear the list before they wait for the same kind
        // again.
        return waitUntil(
            [&] { return !states.empty() && std::holds_alternative<S>(states.back()); }, ms);
    }
    // Gives a JSON null when nothing is stored under the key, so a caller can dump or search the
    // result without testing for a missing entry.
    json storedEntry() const { return storage->read("AuthenticationBloc").value_or(json()); }
    // Leaves a machine logged in as agent01 with password pw-1 and token tok-1. These are the
    // values that later checks look for or expect to be gone. The login's own states are cleared,
    // so a test sees just those of its own events.
    std::unique_ptr<AuthenticationBloc> signedIn()
    {
        backend.on("GET", "/apiv2/auth/zara", FakeResponse::json(agentAnswer("tok-1")));
        auto bloc = makeBloc();
        bloc->add(
            LoginEvent{"agent01", "pw-1", backend.address(), AuthenticationTypeEnum::account});
        // EXPECT rather than ASSERT, because a fatal assertion can't be used in a function that
        // returns a value.
        EXPECT_TRUE(settlesIn<AuthenticationLoaded>());
        states.clear();
        return bloc;
    }

    // The states of every machine the test made, in order.
    StateRecorder<AuthenticationBloc> recorder;
    // A reference into the recorder, which therefore has to be declared before it. Any reference a
    // test takes to an element ends with the next clear().
    std::vector<AuthenticationState> &states = recorder.states;
    // Where the state machines made here keep their state.
    std::shared_ptr<StateStorage> storage = std::make_shared<MemoryStateStorage>();
};

QByteArray readFile(const QString &path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

// The account data that a provisioning link delivers. Only the domain varies, since the link tests
// turn on how that one field is read.
json account(const std::string &domain)
{
    return {{"username", "prov-user"},
            {"password", "prov-pass"},
            {"full_name", "Provisioned"},
            {"sip_account_alias", "1001"},
            {"domain", domain}};
}

} // namespace

TEST_F(AuthenticationBlocTest, StartsEmptyAndLogsIn)
{
    backend.on("GET", "/apiv2/auth/zara", FakeResponse::json(agentAnswer("tok-1")));
    auto bloc = makeBloc();
    EXPECT_TRUE(std::holds_alternative<AuthenticationInitial>(bloc->state()));
    EXPECT_EQ(informationOf(bloc->state()), Authentication{});
    EXPECT_EQ(permissionsCheckerOf(bloc->state()), PermissionsChecker{});

    // The login type differs from the one in signedIn() and has to come back unchanged in the
    // loaded state.
    bloc->add(
        LoginEvent{"agent01", "pw-1", backend.address(), AuthenticationTypeEnum::provisionCode});
    ASSERT_TRUE(settlesIn<AuthenticationLoaded>());
    EXPECT_EQ(kinds(), (Kinds{kind<AuthenticationLoading>(), kind<AuthenticationLoaded>()}));
    const auto &loaded = std::get<AuthenticationLoaded>(states.back());
    EXPECT_EQ(loaded.information.password, "pw-1");
    EXPECT_EQ(loaded.authenticationType, AuthenticationTypeEnum::provisionCode);
    EXPECT_TRUE(loaded.permissionsChecker.listTicket);
    EXPECT_TRUE(loaded.permissionsChecker.createTicket);
    EXPECT_EQ(loaded.permissionsChecker.listFunction, (QList<QString>{"task"}));
}

TEST_F(AuthenticationBlocTest, ASecondLoginWhileOneRunsIsIgnored)
{
    // The answer is held back for 200 ms, so the second login event arrives while the first is
    // still waiting for the backend.
    backend.on("GET", "/apiv2/auth/zara", FakeResponse::json(agentAnswer()).after(200));
    auto bloc = makeBloc();
    bloc->add(LoginEvent{"agent01", "pw-1", backend.address()});
    bloc->add(LoginEvent{"other", "pw-2", backend.address()});
    ASSERT_TRUE(settlesIn<AuthenticationLoaded>());
    // Gives an ignored login time to show itself. Had it been queued instead, it would start after
    // the first answer and need another 200 ms, which still fits into these 300 ms.
    spin(300);
    EXPECT_EQ(kinds(), (Kinds{kind<AuthenticationLoading>(), kind<AuthenticationLoaded>()}));
    EXPECT_EQ(backend.requests().size(), 1);
    // The remembered login must be the first one too: an ignored event may not overwrite the
    // cached user name.
    EXPECT_EQ(repository()->cacheLoginModel()->username, "agent01");
}

TEST_F(AuthenticationBlocTest, FailedLoginKeepsTheUserWithoutItsSecrets)
{
    auto bloc = signedIn();
    // Registered for the same method and path as the successful answer in signedIn(), so the
    // second login gets the refusal instead.
    backend.on("GET", "/apiv2/auth/zara", FakeResponse::json({{"code", "USER_INVALID"}}, 400));
    bloc->add(LoginEvent{"agent01", "bad", backend.address()});
    ASSERT_TRUE(settlesIn<AuthenticationError>());
    EXPECT_EQ(kinds(), (Kinds{kind<AuthenticationLoading>(), kind<AuthenticationError>()}));
    // The profile and permissions come from the earlier successful login, as the refusal carries
    // nothing but a code. The password and the token are blanked.
    const auto &error = std::get<AuthenticationError>(states.back());
    EXPECT_EQ(error.information.fullName, "Agent One");
    EXPECT_EQ(error.information.password, "");
    EXPECT_EQ(error.information.accessToken, "");
    EXPECT_TRUE(error.permissionsChecker.listTicket);
    // An exception_ptr can't be inspected directly, so it is thrown again to reach its type. The
    // code USER_INVALID has to arrive as the matching network exception type.
    try {
        std::rethrow_exception(error.error);
    } catch (const NetworkException &e) {
        EXPECT_EQ(e.type(), NetworkExceptionType::userInvalid);
    } catch (...) {
        ADD_FAILURE() << "not the mapped error";
    }
    // Searches for the password of the earlier login, not the refused one: the entry stored after
    // the failure must no longer contain it.
    EXPECT_FALSE(storedEntry().dump().find("pw-1") != std::string::npos);
}

TEST_F(AuthenticationBlocTest, ResetKeepsTheUserButNotItsSecretsAndLogoutForgetsIt)
{
    auto bloc = signedIn();
    bloc->add(ResetAuthenticationEvent{});
    ASSERT_TRUE(settlesIn<AuthenticationInitial>());
    // This refers into the recorded list, so it has to be read before signedIn() below clears that
    // list.
    const auto &reset = std::get<AuthenticationInitial>(states.back());
    EXPECT_EQ(reset.information.username, "agent01");
    EXPECT_EQ(reset.information.password, "");
    EXPECT_EQ(reset.information.accessToken, "");
    EXPECT_EQ(repository()->cacheUrl(), std::nullopt);

    // The reset dropped the session address, so the logout half of the test needs a fresh login.
    auto other = signedIn();
    // A logout that the server refuses changes nothing: the user stays in the error state and the
    // token stays cached, so the logout can be tried again.
    backend.on("POST", "/apiv2/account/logout", FakeResponse::json({{"code", "ERR"}}, 500));
    other->add(LogoutEvent{});
    ASSERT_TRUE(settlesIn<LogOutError>());
    EXPECT_EQ(informationOf(states.back()).username, "agent01");
    EXPECT_EQ(repository()->cacheAccessToken(), QStringLiteral("tok-1"));

    backend.on("POST", "/apiv2/account/logout", FakeResponse::json({{"success", true}}));
    // Removes the states of the refused logout; otherwise the sequence below would start with
    // them.
    states.clear();
    other->add(LogoutEvent{});
    ASSERT_TRUE(settlesIn<AuthenticationInitial>());
    EXPECT_EQ(kinds(), (Kinds{kind<LoggingOut>(), kind<AuthenticationInitial>()}));
    // Unlike the reset, which kept the user name, a successful logout leaves a default-built user
    // and no cached token.
    EXPECT_EQ(informationOf(states.back()), Authentication{});
    EXPECT_EQ(repository()->cacheAccessToken(), std::nullopt);
}

TEST_F(AuthenticationBlocTest, RefreshTakesOnlyTheDisplayDataAndPermissions)
{
    auto bloc = signedIn();
    // Every field set here differs from the login's data, so the checks below show which ones a
    // refresh takes over and which it leaves alone.
    json answer = agentAnswer("other-token");
    answer["full_name"] = "Renamed";
    answer["locale"] = "en";
    answer["domain"] = "elsewhere.example";
    answer["hidePhoneNumberOptions"] = {{"enable", true}};
    answer["permissions"] = {{"order", {"index"}}};
    backend.on("GET", "/apiv2/user/info", FakeResponse::json(answer));
    bloc->add(RefreshUserEvent{});
    ASSERT_TRUE(settlesIn<UserLoaded>());
    EXPECT_EQ(kinds(), (Kinds{kind<UserLoading>(), kind<UserLoaded>()}));
    // The name is taken from the answer. Locale, token, password, domain and the phone number
    // option keep their values from before the refresh.
    const Authentication &user = informationOf(states.back());
    EXPECT_EQ(user.fullName, "Renamed");
    EXPECT_EQ(user.locale, "vi");
    EXPECT_EQ(user.accessToken, "tok-1");
    EXPECT_EQ(user.password, "pw-1");
    EXPECT_EQ(user.provisionDomain, "");
    EXPECT_FALSE(user.hidePhoneNumber.enable);
    // The answer grants only "order", yet the list holds "product" as well: one permission can
    // open more than one function.
    EXPECT_EQ(permissionsCheckerOf(states.back()).listFunction,
              (QList<QString>{"order", "product"}));

    // A failed refresh keeps the user as the last successful one left it, hence the new name and
    // not the name from the login.
    backend.on("GET", "/apiv2/user/info", FakeResponse::json({{"code", "X"}}, 500));
    bloc->add(RefreshUserEvent{});
    ASSERT_TRUE(settlesIn<UserError>());
    EXPECT_EQ(informationOf(states.back()).fullName, "Renamed");
}

TEST_F(AuthenticationBlocTest, ProvisioningByCodeThenByLink)
{
    auto bloc = makeBloc();
    // The domain is given as a full address with scheme and final slash. GetDomainLoaded must
    // later report it as the bare backend address.
    const QString link = provisioning.addAccount(
        "ACME", account("https://" + backend.address().toStdString() + "/"));
    bloc->add(ProvisionByCodeEvent{"ACME"});
    ASSERT_TRUE(settlesIn<ProvisionByCodeLoaded>());
    EXPECT_EQ(std::get<ProvisionByCodeLoaded>(states.back()).link, link);

    states.clear();
    // Taken before the link is opened, to compare with the address afterwards.
    const std::optional<QString> addressBefore = repository()->cacheUrl();
    bloc->add(ProvisionByUrlEvent{link});
    ASSERT_TRUE(settlesIn<ProvisionByUrlLoaded>());
    EXPECT_EQ(kinds(), (Kinds{kind<ProvisionByUrlLoading>(), kind<GetDomainLoaded>(),
                              kind<ProvisionByUrlLoaded>()}));
    // The domain has a state of its own between loading and loaded, which is why it is read at
    // index 1.
    EXPECT_EQ(std::get<GetDomainLoaded>(states[1]).domain, backend.address());
    const Authentication &provisioned = informationOf(states.back());
    EXPECT_EQ(provisioned.username, "prov-user");
    EXPECT_EQ(provisioned.password, "prov-pass");
    EXPECT_EQ(provisioned.provisionAlias, "1001");
    // The domain is offered, not taken: the session keeps its address until a login.
    EXPECT_EQ(repository()->cacheUrl(), addressBefore);
    // The request to the provisioning service must go out without the session's credentials.
    EXPECT_FALSE(provisioning.server().lastRequest().hasHeader("Authorization"));

    // The code is used now: no data is a plain failure.
    states.clear();
    bloc->add(ProvisionByCodeEvent{"ACME"});
    ASSERT_TRUE(settlesIn<ProvisionByCodeError>());
    EXPECT_EQ(kinds(), (Kinds{kind<ProvisionByCodeLoading>(), kind<ProvisionByCodeError>()}));

    // "success" false with data still hands out the link.
    provisioning.server().on("GET", "/zara/auto-provision",
                             FakeResponse::json({{"success", false}, {"data", "https://x/y"}}));
    bloc->add(ProvisionByCodeEvent{"ANY"});
    ASSERT_TRUE(settlesIn<ProvisionByCodeLoaded>());
}

TEST_F(AuthenticationBlocTest, ProvisionedDomainsAndLinks)
{
    auto bloc = makeBloc();
    struct Case
    {
        const char *name;
        QString link;
        bool loaded;
        std::optional<QString> domain; // GetDomainLoaded's domain, none when not emitted
    };
    const QString plainDomain = "crm.example.vn:8443";
    // An empty domain still loads the account but emits no domain state. A domain with a path or
    // user info fails the whole link, as does a payload that can't be fetched, decrypted or
    // parsed, or a link of the wrong form.
    const Case cases[] = {
        {"bare host", provisioning.addAccount("a", account("crm.example.vn")), true,
         "crm.example.vn"},
        {"scheme and slash", provisioning.addAccount("b", account("https://crm.example.vn:8443/")),
         true, plainDomain},
        {"empty domain", provisioning.addAccount("c", account("")), true, std::nullopt},
        {"domain with a path", provisioning.addAccount("d", account("evil.example/steal?x=")),
         false, std::nullopt},
        {"domain with user info", provisioning.addAccount("e", account("u:p@evil.example")), false,
         std::nullopt},
        {"success false",
         provisioning.addPayload(
             "f", FakeResponse::json({{"success", false},
                                      {"data", FakeProvisioning::encrypt("{}").toStdString()}})),
         false, std::nullopt},
        {"no data", provisioning.addPayload("g", FakeResponse::json({{"success", true}})), false,
         std::nullopt},
        {"not decryptable",
         provisioning.addPayload("h", FakeResponse::json({{"success", true}, {"data", "abc"}})),
         false, std::nullopt},
        {"not JSON inside",
         provisioning.addPayload(
             "i", FakeResponse::json({{"success", true},
                                      {"data", FakeProvisioning::encrypt("nope").toStdString()}})),
         false, std::nullopt},
        {"answer not JSON", provisioning.addPayload("j", FakeResponse::text("<html/>")), false,
         std::nullopt},
        {"fetch fails", provisioning.serviceUrl() + "/missing", false, std::nullopt},
        {"http link", "http://127.0.0.1:1/payload", false, std::nullopt},
        {"file link", "file:///etc/passwd", false, std::nullopt},
        {"bare path", "/payload/a", false, std::nullopt},
    };
    for (const Case &c : cases) {
        // A known address is put back before each link, so a link that changed the session's
        // address would be noticed in its own case.
        await(cache()->saveUrl(QStringLiteral("before.example")));
        states.clear();
        bloc->add(ProvisionByUrlEvent{c.link});
        // Waits for either final state, because settlesIn() takes a single kind and the outcome
        // differs from case to case.
        ASSERT_TRUE(waitUntil([&] {
            return !states.empty() &&
                   (std::holds_alternative<ProvisionByUrlLoaded>(states.back()) ||
                    std::holds_alternative<ProvisionByUrlError>(states.back()));
        })) << c.name;
        // Lets a state that follows the final one still arrive, so that the count below would
        // include it.
        spin(20);
        EXPECT_EQ(std::holds_alternative<ProvisionByUrlLoaded>(states.back()), c.loaded) << c.name;
        // A link with a domain emits three states: loading, domain, loaded. Without a domain, or
        // on failure, there are two.
        const bool gotDomain = states.size() == 3;
        EXPECT_EQ(gotDomain, c.domain.has_value()) << c.name;
        if (gotDomain)
            EXPECT_EQ(std::get<GetDomainLoaded>(states[1]).domain, *c.domain) << c.name;
        EXPECT_EQ(repository()->cacheUrl(), std::optional<QString>("before.example")) << c.name;
    }
}

TEST_F(AuthenticationBlocTest, PersistsTheUserWithItsSecretsProtectedAndRestoresIt)
{
    QTemporaryDir folder;
    // Has to be opened and assigned before signedIn(), since the machine takes the storage when it
    // is built.
    auto persisted = await(PersistedStateStorage::open(folder.path(), SecretProtector::instance()));
    storage = persisted;
    {
        auto bloc = signedIn();
        // The entry can be read back through the storage right after the login, before anything is
        // flushed to disk.
        EXPECT_EQ(storedEntry()["information"]["full_name"], "Agent One");
    }
    // The files are read directly below, so pending writes must have reached them first. Without
    // this the search could pass on files that don't hold the entry yet.
    await(persisted->flush());
    for (const QFileInfo &file : QDir(folder.path()).entryInfoList(QDir::Files)) {
        const QByteArray bytes = readFile(file.filePath());
        EXPECT_FALSE(bytes.contains("pw-1")) << file.fileName().toStdString();
        EXPECT_FALSE(bytes.contains("tok-1")) << file.fileName().toStdString();
    }
    auto restored = makeBloc();
    ASSERT_TRUE(std::holds_alternative<AuthenticationLoaded>(restored->state()));
    const auto &loaded = std::get<AuthenticationLoaded>(restored->state());
    EXPECT_EQ(loaded.information.password, "pw-1");
    EXPECT_EQ(loaded.information.accessToken, "tok-1");
    // The login type isn't restored: signedIn() used the account type, but the restored state has
    // none. The permissions do come back.
    EXPECT_EQ(loaded.authenticationType, std::nullopt);
    EXPECT_TRUE(loaded.permissionsChecker.listTicket);

    // A plain stored value is read as it is; unreadable entries leave the initial state.
    storage->write("AuthenticationBloc",
                   {{"information", {{"username", "old"}, {"password", "plain"}}}});
    EXPECT_EQ(informationOf(makeBloc()->state()).password, "plain");
    // An entry of earlier versions, its secrets sealed once more on their own, restores them.
    json sealed = {{"username", "old"}, {"password", "pw-old"}, {"access_token", "tok-old"}};
    SecretProtector::instance().protectField(sealed, "password");
    SecretProtector::instance().protectField(sealed, "access_token");
    // Makes sure that the fields really were sealed. Otherwise the check below would only repeat
    // the case of the plain stored value.
    ASSERT_EQ(sealed.dump().find("pw-old"), std::string::npos);
    storage->write("AuthenticationBloc", {{"information", sealed}});
    // Copied, because the machine is a temporary that ends with this statement.
    const Authentication earlier = informationOf(makeBloc()->state());
    EXPECT_EQ(earlier.password, "pw-old");
    EXPECT_EQ(earlier.accessToken, "tok-old");
    // Three wrong shapes: text instead of an object, a number as the information, and a user whose
    // id has the wrong type. None of them may throw out of the constructor.
    for (const json &bad :
         {json("text"), json{{"information", 3}}, json{{"information", {{"id_user", "x"}}}}}) {
        storage->write("AuthenticationBloc", bad);
        EXPECT_TRUE(std::holds_alternative<AuthenticationInitial>(makeBloc()->state()))
            << bad.dump();
    }
    // Finishes the writes from the loop above while the folder still exists. The storage is a
    // fixture member and would otherwise outlive the local folder.
    await(persisted->flush());
    storage = nullptr; // before the folder goes
}
