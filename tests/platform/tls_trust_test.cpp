/*
 * Checks that an extra certificate authority, named by an environment variable, becomes part of
 * the process-wide TLS defaults. A fake backend under a private authority is first refused, then
 * accepted by a client made after the authority is loaded. Settings that yield no certificate must
 * leave the default list at its old size. Both the variable and the defaults are shared by the
 * whole process, so the fixture puts them back after each case.
 */
#include "platform/http/http_client.h"
#include "platform/tls_trust.h"
#include "support/fake_backend.h"
#include "support/test_ca.h"

#include <QFile>
#include <QSslConfiguration>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zara;
using namespace zara::test;

namespace {

// Restores the process-wide TLS configuration and the setting after each case.
class TlsTrustTest : public ::testing::Test
{
protected:
    void SetUp() override { m_saved = QSslConfiguration::defaultConfiguration(); }
    void TearDown() override
    {
        QSslConfiguration::setDefaultConfiguration(m_saved);
        qunsetenv("ZARA_CA_CERTIFICATES");
    }

    // Returns the full path so that a call can be nested where the setting is built. The file is
    // closed, and so flushed, when the local QFile goes out of scope.
    QString writeFile(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    QSslConfiguration m_saved;
    QTemporaryDir m_dir;
};

HttpErrorKind failureOf(HttpClient &client, const QString &url)
{
    HttpRequest request;
    request.path = url;
    try {
        awaitReply(client.send(request));
    } catch (const HttpError &error) {
        return error.kind();
    }
    // Reached when the request succeeds, so a success reads as unknown and still fails a
    // comparison with badCertificate.
    return HttpErrorKind::unknown;
}

} // namespace

TEST_F(TlsTrustTest, DeploymentAuthorityIsTrustedByEveryClient)
{
    TestCertificateAuthority company(QStringLiteral("Company CA"));
    FakeBackend backend(company);
    backend.on("GET", QStringLiteral("/ping"), FakeResponse::json({{"ok", true}}));

    HttpClient before;
    EXPECT_EQ(failureOf(before, backend.url(QStringLiteral("/ping"))),
              HttpErrorKind::badCertificate);

    // The variable has to be set before the call below, which reads it; the client that should
    // benefit is created after both.
    qputenv("ZARA_CA_CERTIFICATES",
            writeFile(QStringLiteral("ca.pem"), company.certificatePem()).toUtf8());
    EXPECT_EQ(trustDeploymentCertificates(), 1);

    HttpClient after;
    HttpRequest request;
    request.path = backend.url(QStringLiteral("/ping"));
    EXPECT_EQ(awaitReply(after.send(request)).data, nlohmann::json({{"ok", true}}));
}

TEST_F(TlsTrustTest, MissingOrUnreadableSettingAddsNothing)
{
    const int before = int(QSslConfiguration::defaultConfiguration().caCertificates().size());
    const QString cases[] = {
        QString(),
        m_dir.filePath(QStringLiteral("absent.pem")),
        writeFile(QStringLiteral("garbage.pem"), "not a certificate"),
    };
    for (const QString &path : cases) {
        // The null path stands for the variable being absent, which differs from a variable that
        // is set but empty.
        if (path.isEmpty())
            qunsetenv("ZARA_CA_CERTIFICATES");
        else
            qputenv("ZARA_CA_CERTIFICATES", path.toUtf8());
        EXPECT_EQ(trustDeploymentCertificates(), 0) << path.toStdString();
    }
    // Compared once after all three cases, so an addition by any one of them would show.
    EXPECT_EQ(QSslConfiguration::defaultConfiguration().caCertificates().size(), before);
}
