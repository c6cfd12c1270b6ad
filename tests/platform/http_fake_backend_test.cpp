// The fake backend itself, spoken to with a bare QNetworkAccessManager, so that a fault in it is
// not mistaken for a fault of the client under test elsewhere.
#include "support/async.h"
#include "support/fake_backend.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSslConfiguration>
#include <gtest/gtest.h>
#include <memory>

using namespace zara::test;

namespace {

struct Exchange
{
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    int status = 0;
    QByteArray body;
    QByteArray contentType;
};

Exchange send(QNetworkAccessManager &manager, const QList<QSslCertificate> &trusted,
              const QByteArray &method, const QString &url, const QByteArray &body = {})
{
    QNetworkRequest request{QUrl(url)};
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.addCaCertificates(trusted);
    request.setSslConfiguration(tls);
    if (!body.isEmpty())
        request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
    std::unique_ptr<QNetworkReply> reply(manager.sendCustomRequest(request, method, body));
    EXPECT_TRUE(waitUntil([&] { return reply->isFinished(); }, 10000));
    return {reply->error(), reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
            reply->readAll(), reply->rawHeader("Content-Type")};
}

} // namespace

TEST(FakeBackend, AnswersRoutesAndCapturesRequestsOverTrustedTls)
{
    FakeBackend backend;
    backend.on("POST", "/apiv2/items", [](const CapturedRequest &request) {
        return FakeResponse::json({{"echo", request.json()["name"]}}, 201);
    });
    backend.on("GET", "/apiv2/items", FakeResponse::text("plain", 200));

    QNetworkAccessManager manager;
    const Exchange created = send(manager, backend.caCertificates(), "POST",
                                  backend.url("/apiv2/items?a=1&b"), R"({"name":"x y"})");
    EXPECT_EQ(created.error, QNetworkReply::NoError);
    EXPECT_EQ(created.status, 201);
    EXPECT_EQ(nlohmann::json::parse(created.body.toStdString()), (nlohmann::json{{"echo", "x y"}}));
    EXPECT_TRUE(created.contentType.startsWith("application/json"));

    // A second request on the kept-alive connection, then one without a route.
    EXPECT_EQ(send(manager, backend.caCertificates(), "GET", backend.url("/apiv2/items")).body,
              "plain");
    EXPECT_EQ(send(manager, backend.caCertificates(), "GET", backend.url("/nowhere")).status, 404);

    ASSERT_EQ(backend.requests().size(), 3);
    const CapturedRequest &first = backend.requests().first();
    EXPECT_EQ(first.method, "POST");
    EXPECT_EQ(first.path, "/apiv2/items");
    EXPECT_EQ(first.rawQuery, "a=1&b");
    EXPECT_EQ(first.header("content-type"), "application/json");
    EXPECT_EQ(first.body, R"({"name":"x y"})");
    EXPECT_EQ(backend.lastRequest().path, "/nowhere");
}

TEST(FakeBackend, DelaysAnswersAndIsRefusedByClientsThatDoNotTrustItsAuthority)
{
    FakeBackend backend;
    backend.on("GET", "/slow", FakeResponse::json({{"ok", true}}).after(150));
    QNetworkAccessManager manager;

    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(send(manager, backend.caCertificates(), "GET", backend.url("/slow")).status, 200);
    EXPECT_GE(clock.elapsed(), 140);

    TestCertificateAuthority stranger(QStringLiteral("Stranger CA"));
    FakeBackend untrusted(stranger);
    EXPECT_EQ(send(manager, backend.caCertificates(), "GET", untrusted.url("/slow")).error,
              QNetworkReply::SslHandshakeFailedError);
    EXPECT_TRUE(untrusted.requests().isEmpty());
}
