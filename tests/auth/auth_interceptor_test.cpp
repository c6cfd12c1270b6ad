// The request interceptor on the shared client against real HTTPS servers on loopback: which
// requests get which credentials, and how 401 answers end the session.
#include "auth/remote/server_address.h"
#include "data/common/api_base_url.h"
#include "data/common/invalid_server_address.h"
#include "platform/http/http_error.h"
#include "support/sign_in_fixture.h"

using namespace zara;
using namespace zara::test;
using nlohmann::json;

namespace {

// Adds a count of session expiries to the sign-in fixture, by which the tests tell whether, and
// how often, an answer ended the session.
class AuthInterceptorTest : public SignInFixture
{
protected:
    void SetUp() override
    {
        SignInFixture::SetUp();
        interceptor()->setSessionExpiredHandler([this] { ++expiries; });
    }

    // Sends a GET through the shared client; answers whether it succeeded.
    static bool get(const QString &url)
    {
        HttpRequest request;
        request.path = url;
        try {
            awaitReply(client()->send(std::move(request)));
            return true;
        } catch (const HttpError &) {
            // A 401, a 500 and a connection that fails all come back as false; an exception of
            // another type escapes and fails the test.
            return false;
        }
    }

    int expiries = 0;
};

} // namespace

// Each row fills the cache, sends one GET and reads the header at the server that received it. The
// session's own server gets the token if there is one, otherwise the login as Basic; other servers
// get no header even when both are cached.
TEST_F(AuthInterceptorTest, AddsTheSessionsCredentialsOnlyToTheSessionsServer)
{
    FakeBackend foreign; // the same test authority, another port
    foreign.on("GET", "/x", FakeResponse::json(json::object()));
    backend.on("GET", "/apiv2/x", FakeResponse::json(json::object()));
    const QByteArray basic = "Basic " + QByteArray("agent01:pw").toBase64();

    struct Case
    {
        const char *name;
        bool token;
        bool login;
        QString url;
        QByteArray expected; // empty: no Authorization header
    };
    const Case cases[] = {
        {"token wins over login", true, true, backend.url("/apiv2/x"), "Bearer tok"},
        {"login without token", false, true, backend.url("/apiv2/x"), basic},
        {"nothing cached", false, false, backend.url("/apiv2/x"), ""},
        {"foreign host", true, true, foreign.url("/x"), ""},
        {"provisioning service", true, true,
         provisioning.serviceUrl() + "/zara/auto-provision?code=1", ""},
    };
    for (const Case &c : cases) {
        // All three values are written on every pass, std::nullopt included, so no row inherits
        // credentials from the one before.
        await(cache()->saveUrl(backend.address()));
        await(cache()->saveAccessToken(c.token ? std::optional<QString>("tok") : std::nullopt));
        await(cache()->saveLoginModel(
            c.login ? std::optional<json>(json{{"username", "agent01"}, {"password", "pw"}})
                    : std::nullopt));
        get(c.url);
        // The outcome of the GET is not looked at, since the header is judged from what the server
        // captured. A URL that starts with neither server's address is taken as the provisioning
        // one.
        const FakeBackend &target = c.url.startsWith(backend.url())   ? backend
                                    : c.url.startsWith(foreign.url()) ? foreign
                                                                      : provisioning.server();
        const CapturedRequest request = target.lastRequest();
        EXPECT_EQ(request.header("Authorization"), c.expected) << c.name;
        // An absent header also reads as empty, so presence is checked separately to rule out an
        // empty Authorization header being sent.
        EXPECT_EQ(request.hasHeader("Authorization"), !c.expected.isEmpty()) << c.name;
    }
    EXPECT_EQ(expiries, 0);
}

// The login's credentials are the ones its caller hands to the client, never the session's.
TEST_F(AuthInterceptorTest, TheLoginRequestKeepsTheCredentialsItWasGiven)
{
    // The cached session belongs to a different user than the typed credentials, so a header
    // replaced by the interceptor would show up in the comparison.
    cacheSession();
    backend.on("GET", "/apiv2/auth/zara", FakeResponse::json(agentAnswer()));
    const QByteArray tried = "Basic " + QByteArray("agent02:typed").toBase64();
    HttpRequest request;
    request.path = backend.url("/apiv2/auth/zara");
    request.headers.set("Authorization", tried);
    awaitReply(client()->send(std::move(request)));
    EXPECT_EQ(backend.lastRequest().header("Authorization"), tried);
}

// These checks send no request. A URL matches the session's server when it uses https and has the
// same host and port.
TEST_F(AuthInterceptorTest, ServerAddressRules)
{
    // Host case is ignored and a missing port means 443, so "CRM.example.vn:443" equals
    // "crm.example.vn" while port 8443 does not. The host must match as a whole: finding the name
    // in the path, or at the start of a longer host, is not enough.
    const struct
    {
        const char *url;
        const char *server;
        bool session;
    } cases[] = {
        {"https://crm.example.vn/apiv2/x", "crm.example.vn", true},
        {"https://CRM.example.vn:443/apiv2/x", "crm.example.vn", true},
        {"https://crm.example.vn:8443/apiv2/x", "crm.example.vn:8443", true},
        {"http://crm.example.vn/apiv2/x", "crm.example.vn", false},
        {"https://crm.example.vn:8443/apiv2/x", "crm.example.vn", false},
        {"https://evil.example/crm.example.vn", "crm.example.vn", false},
        {"https://crm.example.vn.evil.example/x", "crm.example.vn", false},
        {"https://crm.example.vn/x", "", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(isSessionServer(QUrl(c.url), QString::fromLatin1(c.server)), c.session) << c.url;
    // With no server cached nothing matches, just as with the empty name in the table.
    EXPECT_FALSE(isSessionServer(QUrl("https://crm.example.vn/x"), std::nullopt));

    // What a provisioned domain may be once its scheme and trailing slash are gone.
    const struct
    {
        const char *text;
        bool plain;
    } domains[] = {
        {"crm.example.vn", true},         {"crm-1.example.vn:8443", true},
        {"127.0.0.1:65535", true},        {"localhost", true},
        {"crm.example.vn:0", false},      {"crm.example.vn:65536", false},
        {"crm.example.vn/x", false},      {"u@crm.example.vn", false},
        {"crm.example.vn?a", false},      {"crm.example.vn#f", false},
        {"http://crm.example.vn", false}, {"-crm.example.vn", false},
        {"crm..example.vn", false},       {"", false},
        {"crm example", false},
    };
    // Ports run from 1 to 65535, so 65535 passes while 0 and 65536 are refused. User info, path,
    // query, fragment or scheme disqualify the text, as do an empty label, a leading hyphen and a
    // space.
    for (const auto &d : domains)
        EXPECT_EQ(isPlainHostAndPort(QString::fromLatin1(d.text)), d.plain) << d.text;
}

// The numeric entries include other spellings of loopback: 127 * 16777216 + 1 = 2130706433, which
// is 0x7f000001, and "127.1" and "0177.0.0.1" can be read as the same address. Only four decimal
// parts without leading zeros, each at most 255, count as an IPv4 address.
TEST_F(AuthInterceptorTest, AddressesThatHideAnotherHostAreNeverTheSessionServer)
{
    // Each is refused as a server address and never composes into a URL or matches a request.
    const char *hidden[] = {
        "crm.example.vn@evil.example",
        "crm.example.vn:443@evil.example",
        "crm.example.vn\n",
        "crm.example.vn\r\n",
        " crm.example.vn",
        "crm.example.vn ",
        "crm.example.vn\t",
        "crm.example.vn/evil",
        "2130706433",
        "0x7f.1",
        "0x7f000001",
        "127.1",
        "0177.0.0.1",
        "127.0.0.01",
        "1.2.3.4.5",
        "256.1.1.1",
    };
    for (const char *text : hidden) {
        const QString server = QString::fromLatin1(text);
        EXPECT_FALSE(isPlainHostAndPort(server)) << text;
        EXPECT_THROW(ApiBaseUrl::forServer(server), InvalidServerAddress) << text;
        // The two URLs stand for where such text could really lead: the host behind the "@", and
        // loopback for the numeric spellings.
        EXPECT_FALSE(isSessionServer(QUrl("https://evil.example/apiv2/x"), server)) << text;
        EXPECT_FALSE(isSessionServer(QUrl("https://127.0.0.1/apiv2/x"), server)) << text;
    }
    // The counterpart: ordinary names and addresses still pass, with or without a port, so the
    // refusals above are not simply a refusal of everything.
    for (const char *text : {"127.0.0.1", "10.0.0.255:8443", "crm.example.vn", "crm-7.vn:1"}) {
        EXPECT_TRUE(isPlainHostAndPort(QString::fromLatin1(text))) << text;
        EXPECT_EQ(ApiBaseUrl::forServer(QString::fromLatin1(text)),
                  QStringLiteral("https://%1/apiv2").arg(QString::fromLatin1(text)));
    }
}

TEST_F(AuthInterceptorTest, ConcurrentUnauthorisedAnswersEndTheSessionOnce)
{
    cacheSession();
    // The answers are delayed so that all three requests are under way before the first 401
    // arrives.
    backend.on("GET", "/apiv2/a", FakeResponse::json({{"code", "EXPIRED"}}, 401).after(50));
    backend.on("GET", "/apiv2/b", FakeResponse::json({{"code", "EXPIRED"}}, 401).after(50));
    int failures = 0;
    // The path is taken by value because it must survive the suspension at co_await. A task starts
    // running when it is called, so the three calls below send their requests without waiting for
    // each other.
    auto send = [&](QString path) -> QCoro::Task<> {
        HttpRequest request;
        request.path = backend.url(path);
        try {
            co_await client()->send(std::move(request));
        } catch (const HttpError &error) {
            // An error without a response, such as a failed connection, is not counted, so
            // reaching 3 proves that each caller received the 401 itself.
            if (error.response() && error.response()->status == 401)
                ++failures;
        }
    };
    auto a = send("/apiv2/a");
    auto b = send("/apiv2/b");
    auto c = send("/apiv2/a");
    ASSERT_TRUE(waitUntil([&] { return failures == 3; }, 20000)) << "every caller gets its error";
    // Three 401 answers, one expiry: the first one handled blocks the rest.
    EXPECT_EQ(expiries, 1);
    // Polled, because the token may be cleared only after the callers have their errors.
    EXPECT_TRUE(waitUntil([&] { return !repository()->cacheAccessToken(); }));
    EXPECT_EQ(repository()->cacheUrl(), backend.address()) << "only the token is cleared";
    EXPECT_TRUE(repository()->cacheLoginModel());

    // Afterwards requests carry the cached login; a further 401 changes nothing more.
    backend.on("GET", "/apiv2/ok", FakeResponse::json(json::object()));
    get(backend.url("/apiv2/ok"));
    // With the token gone and the login still cached, the request falls back to Basic.
    EXPECT_EQ(backend.lastRequest().header("Authorization"),
              "Basic " + QByteArray("agent01:pw").toBase64());
    get(backend.url("/apiv2/a"));
    // No login has succeeded in between, so the expiry remains handled and this 401 is not
    // reported again.
    EXPECT_EQ(expiries, 1);
}

// Only a 401 from the session's own server, outside the login path, may end the session. Each
// request here misses one of those conditions, and all of them must leave the counter, the handled
// flag and the token untouched.
TEST_F(AuthInterceptorTest, WhatDoesNotEndTheSession)
{
    cacheSession();
    FakeBackend foreign;
    foreign.on("GET", "/x", FakeResponse::json(json::object(), 401));
    backend.on("GET", "/apiv2/auth/zara", FakeResponse::json({{"code", "WRONG"}}, 401));
    backend.on("GET", "/apiv2/broken", FakeResponse::json({{"code", "ERR"}}, 500));

    EXPECT_FALSE(get(backend.url("/apiv2/auth/zara"))) << "the login's own 401";
    EXPECT_FALSE(get(backend.url("/apiv2/broken")));
    EXPECT_FALSE(get(foreign.url("/x"))) << "a foreign host never had the credentials";
    EXPECT_FALSE(get("https://127.0.0.1:1/apiv2/x")) << "no answer at all";
    // Leaves time for an expiry reported late; a count of zero read at once could miss it.
    spin(50);
    EXPECT_EQ(expiries, 0);
    // The flag must still be down, or a genuine expiry later on would be swallowed.
    EXPECT_FALSE(interceptor()->isExpiryHandled());
    EXPECT_EQ(repository()->cacheAccessToken(), QStringLiteral("token-1"));
}

// Follows the handled flag through a full cycle: the first 401 raises it and counts 1, a
// successful login lowers it, and the next 401 counts 2.
TEST_F(AuthInterceptorTest, ASuccessfulLoginArmsTheExpiryAgain)
{
    cacheSession();
    // This path answers 401 throughout, whatever token is sent, so the second expiry depends on
    // the login alone.
    backend.on("GET", "/apiv2/x", FakeResponse::json(json::object(), 401));
    backend.on("GET", "/apiv2/auth/zara", FakeResponse::json(agentAnswer("token-2")));
    get(backend.url("/apiv2/x"));
    EXPECT_EQ(expiries, 1);
    EXPECT_TRUE(interceptor()->isExpiryHandled());

    awaitReply(repository()->login("agent01", "pw", backend.address()));
    EXPECT_FALSE(interceptor()->isExpiryHandled());
    get(backend.url("/apiv2/x"));
    EXPECT_EQ(expiries, 2);
}
