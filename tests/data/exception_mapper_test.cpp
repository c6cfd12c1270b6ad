// The error mapping over real failures: the shared HTTP client against the fake HTTPS backend
// and loopback servers that refuse, stall or present an untrusted certificate.
#include "data/errors/error_model.h"
#include "data/errors/exception_mapper.h"
#include "data/errors/network_exception.h"
#include "data/errors/no_connection_exception.h"
#include "data/errors/unknown_exception.h"
#include "platform/http/http_cancel_token.h"
#include "platform/http/http_client.h"
#include "support/fake_backend.h"
#include "support/tls_stalling_listener.h"

#include <QTcpServer>
#include <QTimer>
#include <chrono>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace zara;
using namespace zara::test;
using namespace std::chrono_literals;
using nlohmann::json;

namespace {

// What the mapper made, in a form that a table can state.
struct Mapped
{
    std::string kind; // "NoConnection", "Unknown" or the NetworkExceptionType text
    QString message;
    QString baseText;
};

// Rethrows the mapped exception and notes which type it is. The pointer must not be null, because
// rethrowing null is undefined. A type the mapper should not produce becomes a kind of its own, so
// a table check fails with a readable text instead of an escaped exception.
Mapped describe(std::exception_ptr mapped)
{
    try {
        std::rethrow_exception(mapped);
    } catch (const NetworkException &e) {
        return {toText(e.type()).toStdString(), e.message(), e.text()};
    } catch (const NoConnectionException &e) {
        return {"NoConnection", {}, e.text()};
    } catch (const UnknownException &e) {
        return {"Unknown", {}, e.text()};
    } catch (...) {
        return {"not an AppException", {}, {}};
    }
}

// Sends request through client and maps what it failed with.
Mapped mapFailureOf(HttpClient &client, HttpRequest request)
{
    // std::current_exception() is taken inside the catch block, as it is only there that it refers
    // to the failure being handled.
    try {
        awaitReply(client.send(std::move(request)), 20000);
    } catch (...) {
        return describe(ExceptionMapper::mapException(std::current_exception()));
    }
    // A request that succeeds gives a kind no row expects, so the comparison in the caller fails
    // and shows this text.
    return {"no failure", {}, {}};
}

// Sets nothing but the target, which is a full address here; the default method has to match the
// "GET" under which the tests register their routes.
HttpRequest get(const QString &url)
{
    HttpRequest request;
    request.path = url;
    return request;
}

} // namespace

TEST(ExceptionMapper, MapsRejectedAnswersByStatusAndErrorBody)
{
    struct Case
    {
        const char *name;
        FakeResponse answer;
        const char *kind;
        const char *message;
    };
    // Status 401 decides first, whatever the body says. Otherwise only the exact text USER_INVALID
    // gives userInvalid; lower case, a number, or a body that is no JSON object gives moduleError.
    // The message is kept whenever it is a text, even beside a numeric code. In the last row the
    // message is 42: it is dropped, but the code still counts.
    const Case cases[] = {
        {"400 user invalid with message",
         FakeResponse::json({{"code", "USER_INVALID"}, {"message", "Sai mật khẩu"}}, 400),
         "NetworkExceptionType.userInvalid", "Sai mật khẩu"},
        {"401 wins over the code", FakeResponse::json({{"code", "USER_INVALID"}}, 401),
         "NetworkExceptionType.expiredToken", ""},
        {"500 numeric code with message",
         FakeResponse::json({{"code", 500}, {"message", "Lỗi máy chủ"}}, 500),
         "NetworkExceptionType.moduleError", "Lỗi máy chủ"},
        {"code in lower case", FakeResponse::json({{"code", "user_invalid"}}, 400),
         "NetworkExceptionType.moduleError", ""},
        {"empty object 400", FakeResponse::json(json::object(), 400),
         "NetworkExceptionType.moduleError", ""},
        {"empty object 401", FakeResponse::json(json::object(), 401),
         "NetworkExceptionType.expiredToken", ""},
        {"400 without body", FakeResponse::empty(400), "NetworkExceptionType.moduleError", ""},
        {"401 without body", FakeResponse::empty(401), "NetworkExceptionType.expiredToken", ""},
        {"500 without body", FakeResponse::empty(500), "NetworkExceptionType.moduleError", ""},
        {"HTML error page", FakeResponse::text("<html>502</html>", 502, "text/html"),
         "NetworkExceptionType.moduleError", ""},
        {"JSON array body", FakeResponse::json(json::array({"USER_INVALID"}), 400),
         "NetworkExceptionType.moduleError", ""},
        {"message that is not a text",
         FakeResponse::json({{"code", "USER_INVALID"}, {"message", 42}}, 400),
         "NetworkExceptionType.userInvalid", ""},
    };

    FakeBackend backend;
    HttpClientOptions options;
    options.caCertificates = backend.caCertificates();
    HttpClient client(options);
    for (const Case &c : cases) {
        backend.on("GET", "/apiv2/user/info", c.answer);
        const Mapped mapped = mapFailureOf(client, get(backend.url("/apiv2/user/info")));
        EXPECT_EQ(mapped.kind, c.kind) << c.name;
        EXPECT_EQ(mapped.message.toStdString(), c.message) << c.name;
        // The server's message belongs in message(); the text() shared by the mapped exceptions
        // must stay empty.
        EXPECT_TRUE(mapped.baseText.isEmpty()) << c.name;
    }
}

TEST(ExceptionMapper, MapsTransportFailuresToNoConnectionOrUnknown)
{
    FakeBackend backend;
    // The answer is held back far longer than the client's 300 ms receive time-out, so the
    // time-out or the cancellation always comes before it.
    backend.on("GET", "/slow", FakeResponse::json({}).after(3000));
    // This authority is not added to the client's certificates below, so the server that uses it
    // can't be verified.
    TestCertificateAuthority stranger(QStringLiteral("Stranger CA"));
    FakeBackend untrusted(stranger);

    TlsStallingListener silent;
    // Listening without a port number lets the system choose a free one. Closing the server again
    // leaves a port on which nothing listens, so connecting to it is refused.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const quint16 refusedPort = closed.serverPort();
    closed.close();

    HttpClientOptions options;
    options.caCertificates = backend.caCertificates();
    options.connectTimeout = 300ms;
    options.receiveTimeout = 300ms;
    HttpClient client(options);

    HttpRequest cancelled = get(backend.url("/slow"));
    cancelled.cancelToken = std::make_shared<HttpCancelToken>();
    // The token is the timer's context object, so the call is dropped if the token is destroyed
    // before the timer fires. The shared pointer in the request keeps it alive, and the copy
    // placed in the table below refers to the same token.
    QTimer::singleShot(100, cancelled.cancelToken.get(), &HttpCancelToken::cancel);

    struct Case
    {
        const char *name;
        HttpRequest request;
        const char *kind;
    };
    // A server that can't be reached or does not answer in time means NoConnection. A
    // cancellation, a certificate that can't be verified and an address that is not HTTP are no
    // sign of a missing connection, so they become Unknown.
    const Case cases[] = {
        {"refused port", get(QStringLiteral("https://127.0.0.1:%1/x").arg(refusedPort)),
         "NoConnection"},
        {"connect time-out", get(QStringLiteral("https://127.0.0.1:%1/x").arg(silent.port())),
         "NoConnection"},
        {"receive time-out", get(backend.url("/slow")), "NoConnection"},
        {"cancelled request", cancelled, "Unknown"},
        {"untrusted certificate", get(untrusted.url("/x")), "Unknown"},
        {"unsupported address", get("file:///etc/hostname"), "Unknown"},
    };
    for (const Case &c : cases) {
        // The row is const, so the request is copied into the by-value parameter, and the move
        // inside mapFailureOf leaves the table intact.
        const Mapped mapped = mapFailureOf(client, c.request);
        EXPECT_EQ(mapped.kind, c.kind) << c.name;
        EXPECT_TRUE(mapped.baseText.isEmpty()) << c.name;
    }
}

TEST(ExceptionMapper, MapsEverythingElseToUnknown)
{
    // Besides ordinary exceptions, the mapper must cope with a thrown int, which does not derive
    // from std::exception, and with a null pointer, for which it still has to return an exception
    // that can be thrown.
    const std::exception_ptr errors[] = {
        std::make_exception_ptr(RecordReadError("BaseResponse.data", "expected an object")),
        std::make_exception_ptr(std::runtime_error("missing data")),
        std::make_exception_ptr(42),
        nullptr,
    };
    for (const auto &error : errors)
        EXPECT_EQ(describe(ExceptionMapper::mapException(error)).kind, "Unknown");
    // throwMapped throws the result itself, where mapException returns it as a pointer.
    EXPECT_THROW(ExceptionMapper::throwMapped(std::make_exception_ptr(std::logic_error("x"))),
                 UnknownException);
}

TEST(ErrorModel, ReadsCodeLenientlyAndMessageStrictly)
{
    struct Case
    {
        json body;
        const char *code;
        std::optional<QString> message;
    };
    // A code that is absent, null or of another kind falls back to the fixed text instead of
    // failing. The number 401 is not turned into "401". A message that is absent or null gives
    // nullopt.
    const Case cases[] = {
        {{{"code", "USER_INVALID"}, {"message", "m"}}, "USER_INVALID", QStringLiteral("m")},
        {json::object(), "SOMETHING WENT WRONG", std::nullopt},
        {{{"code", nullptr}, {"message", nullptr}}, "SOMETHING WENT WRONG", std::nullopt},
        {{{"code", 401}}, "SOMETHING WENT WRONG", std::nullopt},
        {{{"code", true}}, "SOMETHING WENT WRONG", std::nullopt},
        {{{"code", json::array()}}, "SOMETHING WENT WRONG", std::nullopt},
        {{{"code", json::object()}}, "SOMETHING WENT WRONG", std::nullopt},
    };
    for (const Case &c : cases) {
        const auto model = fromJson<ErrorModel>(c.body);
        EXPECT_EQ(model.code.toStdString(), c.code) << c.body.dump();
        EXPECT_EQ(model.message, c.message) << c.body.dump();
    }
    // The message has no such fallback: a number there fails the read, although a number as the
    // code is accepted.
    EXPECT_THROW(fromJson<ErrorModel>(json{{"message", 3}}), RecordReadError);

    // A default model already holds the fallback code, and its missing message is written as null,
    // not left out.
    EXPECT_EQ(toJson(ErrorModel{}), (json{{"code", "SOMETHING WENT WRONG"}, {"message", nullptr}}));
    const ErrorModel model{QStringLiteral("E1"), QStringLiteral("oops")};
    EXPECT_EQ(fromJson<ErrorModel>(toJson(model)), model);
}
