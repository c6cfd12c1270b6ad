// The sign-in repository against the fake backend over real HTTPS: the requests it sends, the
// session-cache writes it makes and their order, and how failures come out.
#include "data/errors/network_exception.h"
#include "data/errors/unknown_exception.h"
#include "support/sign_in_fixture.h"

using namespace zara;
using namespace zara::test;
using nlohmann::json;

namespace {

class AuthRepositoryTest : public SignInFixture
{
};

// Runs the call and returns a copy of its NetworkException. Any other outcome, including success,
// is recorded as a test failure and gives no value, so callers must check the result before using
// it.
std::optional<NetworkException> networkFailureOf(std::function<void()> run)
{
    try {
        run();
    } catch (const NetworkException &error) {
        return error;
    } catch (...) {
        ADD_FAILURE() << "not a NetworkException";
        return std::nullopt;
    }
    ADD_FAILURE() << "did not fail";
    return std::nullopt;
}

} // namespace

TEST_F(AuthRepositoryTest, LoginSendsBasicCredentialsAndCachesTheSessionInOrder)
{
    backend.on("GET", "/apiv2/auth/zara", FakeResponse::json(agentAnswer("tok-9")));
    // The listener captures this counter by reference; it must be called once, for the successful
    // login.
    int loginListened = 0;
    repository()->addLoginListener([&] { ++loginListened; });

    const Authentication user =
        awaitReply(repository()->login("agent01", "s3cret:pw", backend.address()));

    const CapturedRequest request = backend.lastRequest();
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.path, "/apiv2/auth/zara");
    // The id goes into the query percent-encoded, so the expected text has to be encoded the same
    // way before the raw queries can be compared.
    const QByteArray deviceId =
        QUrl::toPercentEncoding(QString::fromLatin1(QSysInfo::machineUniqueId()));
    EXPECT_EQ(request.rawQuery, "device_id=" + deviceId + "&device_os=WINDOWS");
    // The password contains a colon on purpose. Basic credentials split at the first colon, so the
    // rest belongs to the password and is encoded unchanged.
    EXPECT_EQ(request.header("Authorization"),
              "Basic " + QByteArray("agent01:s3cret:pw").toBase64());

    EXPECT_EQ(user.password, "s3cret:pw") << "the typed password, not the server's";
    EXPECT_EQ(user.accessToken, "tok-9");
    EXPECT_EQ(user.fullName, "Agent One");
    EXPECT_EQ(repository()->currentUsername(), QStringLiteral("agent01"));
    EXPECT_EQ(loginListened, 1);

    // Address, previous address and login are written before the server answers and the token
    // after it; the failed login in the next test leaves the first three without a token.
    EXPECT_EQ(frameKeys(),
              (std::vector<std::string>{"Url", "PreviousUrl", "LoginModel", "AccessToken"}));
    EXPECT_EQ(repository()->cacheUrl(), backend.address());
    EXPECT_EQ(repository()->previousCacheUrl(), backend.address());
    EXPECT_EQ(repository()->cacheAccessToken(), QStringLiteral("tok-9"));
    const auto login = repository()->cacheLoginModel();
    ASSERT_TRUE(login);
    EXPECT_EQ(login->username, "agent01");
    EXPECT_EQ(login->password, "s3cret:pw");
    EXPECT_EQ(login->appVersion, "");
}

TEST_F(AuthRepositoryTest, FailedLoginIsMappedAndClearsTheSessionButKeepsThePreviousAddress)
{
    backend.on("GET", "/apiv2/auth/zara",
               FakeResponse::json({{"code", "USER_INVALID"}, {"message", "Sai mật khẩu"}}, 400));
    const auto error = networkFailureOf(
        [&] { awaitReply(repository()->login("agent01", "wrong", backend.address())); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->type(), NetworkExceptionType::userInvalid);
    EXPECT_EQ(error->message(), QStringLiteral("Sai mật khẩu"));

    // The caller may get the failure before the clearing writes are done, so the test waits until
    // there are six frames: three from the attempt and three that clear it.
    ASSERT_TRUE(waitUntil([&] { return frameKeys().size() == 6; }));
    EXPECT_EQ(frameKeys(),
              (std::vector<std::string>{"Url", "PreviousUrl", "LoginModel", "AccessToken=none",
                                        "LoginModel=none", "Url=none"}));
    EXPECT_EQ(repository()->cacheUrl(), std::nullopt);
    EXPECT_EQ(repository()->cacheLoginModel(), std::nullopt);
    EXPECT_EQ(repository()->cacheAccessToken(), std::nullopt);
    // The clearing has no frame for PreviousUrl, so the address that was tried can still be
    // offered.
    EXPECT_EQ(repository()->previousCacheUrl(), backend.address());
}

TEST_F(AuthRepositoryTest, ALoginRightAfterAFailedOneIsNotUndoneByItsReset)
{
    int answered = 0;
    // Rejects the first request and accepts the later ones, so one route serves both attempts.
    backend.on("GET", "/apiv2/auth/zara", [&](const CapturedRequest &) {
        return ++answered == 1 ? FakeResponse::json({{"code", "X"}}, 400)
                               : FakeResponse::json(agentAnswer("tok-2"));
    });
    // The second login starts the moment the first one has failed.
    auto retry = [&]() -> QCoro::Task<Authentication> {
        try {
            co_await repository()->login("agent01", "bad", backend.address());
        } catch (const NetworkException &) {
        }
        // Stands after the handler because co_await is not allowed inside a catch block. Control
        // gets here straight after the failure, when the clearing may still be under way.
        co_return co_await repository()->login("agent01", "good", backend.address());
    };
    // The coroutine reaches its captures through the lambda object, so retry must be a named
    // variable that lives until the task is done.
    const Authentication user = awaitReply(retry());
    EXPECT_EQ(user.accessToken, "tok-2");
    EXPECT_EQ(backend.lastRequest().header("Authorization"),
              "Basic " + QByteArray("agent01:good").toBase64());
    // Leaves time for a late clearing write to appear. If one landed after the second login, it
    // would wipe the new session and show up as an extra frame.
    spin(50);
    // Six frames of the failed attempt, then four of the good one. No "=none" may come after the
    // second "Url".
    EXPECT_EQ(frameKeys(),
              (std::vector<std::string>{"Url", "PreviousUrl", "LoginModel", "AccessToken=none",
                                        "LoginModel=none", "Url=none", "Url", "PreviousUrl",
                                        "LoginModel", "AccessToken"}));
    EXPECT_EQ(repository()->cacheUrl(), backend.address());
    EXPECT_EQ(repository()->cacheAccessToken(), QStringLiteral("tok-2"));
}

TEST_F(AuthRepositoryTest, LoginFailuresWithoutARejectionAreMappedToo)
{
    // An answer that is not an Authentication object, and a server that is not there.
    backend.on("GET", "/apiv2/auth/zara", FakeResponse::json(json::array()));
    EXPECT_THROW(awaitReply(repository()->login("a", "b", backend.address())), UnknownException);
    // Nothing is expected to listen on this port, so the connection itself fails. The check asks
    // for just the general AppException, as the kind of failure is not the point.
    EXPECT_THROW(awaitReply(repository()->login("a", "b", "127.0.0.1:1")), AppException);
    // Waits because the clearing after a failed login can finish later than the failure itself.
    EXPECT_TRUE(waitUntil([&] { return !repository()->cacheUrl(); }));
}

TEST_F(AuthRepositoryTest, UserInformationGoesWithTheBearerTokenToTheCachedServer)
{
    // getUserInfo takes no address or token, so both must be in the cache before the call.
    cacheSession("tok-7");
    backend.on("GET", "/apiv2/user/info", FakeResponse::json(agentAnswer()));
    const Authentication user = awaitReply(repository()->getUserInfo());
    EXPECT_EQ(user.id, 42);
    EXPECT_EQ(user.permissions.ticket, (QList<QString>{"index", "create"}));
    EXPECT_EQ(backend.lastRequest().header("Authorization"), "Bearer tok-7");

    // Replaces the earlier answer for this route. The status is a success, so the failure can come
    // only from reading the missing body.
    backend.on("GET", "/apiv2/user/info", FakeResponse::empty(200));
    EXPECT_THROW(awaitReply(repository()->getUserInfo()), UnknownException)
        << "an absent body where an object is expected";
}

TEST_F(AuthRepositoryTest, LogoutClearsTheSessionAfterTheServerAcceptedIt)
{
    cacheSession();
    // Saved explicitly so that the check near the end can show that logout leaves it alone.
    await(cache()->savePreviousUrl(backend.address()));
    int loggedOut = 0;
    repository()->addLogoutListener([&] { ++loggedOut; });

    // The server refuses first: the call must throw, the token must still be cached and the
    // listener must not be called. Clearing earlier would lose a session the server still
    // considers open.
    backend.on("POST", "/apiv2/account/logout", FakeResponse::json({{"code", "ERR"}}, 500));
    EXPECT_THROW(await(repository()->logout()), NetworkException);
    EXPECT_EQ(repository()->cacheAccessToken(), QStringLiteral("token-1")) << "nothing cleared";
    EXPECT_EQ(loggedOut, 0);

    backend.on("POST", "/apiv2/account/logout", FakeResponse::json({{"success", true}}));
    // The number of frames before the call marks where its own writes begin, so the session's
    // earlier frames stay out of the comparison.
    const auto before = frameKeys().size();
    await(repository()->logout());
    EXPECT_EQ(backend.lastRequest().method, "POST");
    EXPECT_EQ(backend.lastRequest().header("Authorization"), "Bearer token-1");
    const auto keys = frameKeys();
    EXPECT_EQ(std::vector<std::string>(keys.begin() + before, keys.end()),
              (std::vector<std::string>{"AccessToken=none", "LoginModel=none", "Url=none"}));
    EXPECT_EQ(repository()->previousCacheUrl(), backend.address());
    EXPECT_EQ(loggedOut, 1);
}

TEST_F(AuthRepositoryTest, LogoutOnExpiryAndResetClearWhatTheyShould)
{
    cacheSession();
    // An expired session loses just its token; address and login stay, so the user can sign in
    // again without entering them.
    await(repository()->logout401());
    EXPECT_EQ(repository()->cacheAccessToken(), std::nullopt);
    EXPECT_EQ(repository()->cacheUrl(), backend.address());
    EXPECT_TRUE(repository()->cacheLoginModel());

    // Goes further than the expiry and removes the address and the login as well.
    await(repository()->reset());
    EXPECT_EQ(repository()->cacheUrl(), std::nullopt);
    EXPECT_EQ(repository()->cacheLoginModel(), std::nullopt);
    const auto keys = frameKeys();
    EXPECT_EQ(std::vector<std::string>(keys.end() - 3, keys.end()),
              (std::vector<std::string>{"AccessToken=none", "LoginModel=none", "Url=none"}));
}

TEST_F(AuthRepositoryTest, ProvisionByCodeAsksTheProvisioningServiceWithoutCredentials)
{
    // A session with a token is cached on purpose: without one, the missing Authorization header
    // below would prove nothing.
    cacheSession();
    const QString link = provisioning.addAccount("ACME 01", {{"username", "u"}});
    const auto answer = awaitReply(repository()->provisionByCode("ACME 01"));
    EXPECT_TRUE(answer.success);
    EXPECT_EQ(answer.data, link);
    const CapturedRequest request = provisioning.server().lastRequest();
    EXPECT_EQ(request.path, "/zara/auto-provision");
    // The space in the code arrives as a plus sign, the form encoding of query values.
    EXPECT_EQ(request.rawQuery, "code=ACME+01");
    EXPECT_FALSE(request.hasHeader("Authorization"));

    // Used codes answer without data; data that is not a text fails the reading.
    EXPECT_EQ(awaitReply(repository()->provisionByCode("ACME 01")).data, std::nullopt);
    // Takes the place of the provisioning server's own handler and answers with a number where a
    // text is expected.
    provisioning.server().on("GET", "/zara/auto-provision",
                             FakeResponse::json({{"success", true}, {"data", 5}}));
    EXPECT_THROW(awaitReply(repository()->provisionByCode("x")), UnknownException);
}

TEST_F(AuthRepositoryTest, ALoginCarriesOnlyTheCredentialsBeingTried)
{
    backend.on("GET", "/apiv2/auth/zara", FakeResponse::json(agentAnswer("tok-new")));
    // A token of an earlier session on this server, then one of a session on another server.
    for (const QString &earlierServer : {backend.address(), QStringLiteral("other.example")}) {
        SCOPED_TRACE(earlierServer.toStdString());
        cacheSession(QStringLiteral("old-token"));
        // Overwrites the address that cacheSession stored, so the old token belongs to this server
        // in the first pass and to another one in the second.
        await(cache()->saveUrl(earlierServer));
        awaitReply(repository()->login("agent01", "pw-new", backend.address()));
        // An old token is in the cache in both passes, yet the request must carry the Basic
        // credentials and not that token as a Bearer header.
        EXPECT_EQ(backend.lastRequest().header("Authorization"),
                  "Basic " + QByteArray("agent01:pw-new").toBase64());
        EXPECT_EQ(repository()->cacheAccessToken(), QStringLiteral("tok-new"));
    }
}

TEST_F(AuthRepositoryTest, AnAddressThatIsNotAPlainHostIsNeverCachedNorComposed)
{
    // Both routes would answer with success, so a request that got through would make the calls
    // succeed and the expected exceptions fail to appear.
    backend.on("GET", "/apiv2/auth/zara", FakeResponse::json(agentAnswer("tok-1")));
    backend.on("GET", "/apiv2/user/info", FakeResponse::json(agentAnswer()));
    // Each of these would send the request (and its credentials) to the fake backend's host.
    const QString hidden[] = {
        "crm.example.vn@" + backend.address(),
        backend.address() + "\n",
        " " + backend.address(),
        backend.address() + "/apiv2",
    };
    for (const QString &address : hidden) {
        SCOPED_TRACE(address.toStdString());
        // Forgets the requests of the previous address, so that the check for no requests below
        // speaks for this one alone.
        backend.clearRequests();
        // Compares whole keys, so "PreviousUrl" and the "Url=none" of a clearing are not counted,
        // just saved addresses.
        const auto urlWrites = [&] { return std::ranges::count(frameKeys(), "Url"); };
        const auto before = urlWrites();
        EXPECT_THROW(awaitReply(repository()->login("agent01", "pw", address)), AppException);
        EXPECT_EQ(urlWrites(), before) << "never cached";
        await(repository()->reset()); // after the failed login's own clearing

        // An address that reached the cache some other way is refused where it is composed.
        cacheSession(QStringLiteral("tok-7"));
        // The cache itself takes the address as it is, which gets past the check made at login and
        // leaves getUserInfo to refuse it.
        await(cache()->saveUrl(address));
        EXPECT_THROW(awaitReply(repository()->getUserInfo()), AppException);
        // Gives a request that was sent after all the time to reach the backend before the list is
        // checked.
        spin(20);
        EXPECT_TRUE(backend.requests().isEmpty());
        // Clears the session so that the next address starts without this one in the cache.
        await(repository()->reset());
    }
}
