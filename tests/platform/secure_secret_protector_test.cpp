#include "platform/secure/secret_protector.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace zara;

namespace {

mode_t modeOf(const QString &path)
{
    struct stat st
    {
    };
    ::stat(QFile::encodeName(path).constData(), &st);
    return st.st_mode & 0777;
}

} // namespace

TEST(SecretProtector, KeyFileIsCreatedPrivateAndSharedByLaterRuns)
{
    QTemporaryDir dir;
    const QString keyPath = dir.path() + "/zara/secret.key";
    SecretProtector first(keyPath);
    EXPECT_FALSE(QFile::exists(keyPath)) << "no key before the first protection";
    const QString sealed = first.protectText("s3cr3t-token");

    EXPECT_EQ(QFileInfo(keyPath).size(), 32);
    EXPECT_EQ(modeOf(keyPath), 0600u);
    EXPECT_EQ(modeOf(dir.path() + "/zara"), 0700u);
    EXPECT_EQ(QDir(dir.path() + "/zara").entryList(QDir::Files), QStringList{"secret.key"})
        << "no temporary file is left behind";
    EXPECT_FALSE(sealed.contains("s3cr3t"));
    EXPECT_NE(first.protectText("s3cr3t-token"), sealed) << "every protection takes a new nonce";

    SecretProtector nextRun(keyPath);
    EXPECT_EQ(nextRun.unprotectText(sealed), QString("s3cr3t-token"));
    EXPECT_EQ(nextRun.reveal(sealed), "s3cr3t-token");
    EXPECT_EQ(nextRun.unprotect(nextRun.protect(QByteArray("\x00\xff", 2))),
              QByteArray("\x00\xff", 2));
}

TEST(SecretProtector, WhatDoesNotDecodeAndVerifyIsNotProtected)
{
    QTemporaryDir dir;
    SecretProtector protector(dir.path() + "/a.key");
    SecretProtector otherUser(dir.path() + "/b.key");
    const QString sealed = protector.protectText("token");
    QByteArray tampered = QByteArray::fromBase64(sealed.toLatin1());
    tampered[tampered.size() - 20] = char(tampered[tampered.size() - 20] ^ 1);

    struct Case
    {
        const char *what;
        QString stored;
    };
    const std::vector<Case> cases = {
        {"plain legacy token", "eyJhbGciOiJIUzI1NiJ9.payload.sig"},
        {"plain text that is valid Base64", "QUJDREVGR0hJSktMTU5PUFFSU1RVVldYWVo0NTY3ODk="},
        {"tampered ciphertext", QString::fromLatin1(tampered.toBase64())},
        {"sealed under another user's key", otherUser.protectText("token")},
        {"empty", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(protector.unprotectText(c.stored), std::nullopt);
        EXPECT_EQ(protector.reveal(c.stored), c.stored) << "read as a plain legacy value";
    }
}

TEST(SecretProtector, ADamagedKeyFileRefusesToProtect)
{
    QTemporaryDir dir;
    const QString keyPath = dir.path() + "/secret.key";
    QFile f(keyPath);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("short");
    f.close();
    SecretProtector protector(keyPath);
    EXPECT_THROW(protector.protectText("token"), SecretError) << "never a plain fallback";
    EXPECT_EQ(protector.unprotectText("AQIDBAUGBwgJCgsMDQ4PEBESExQVFhcYGRobHB0e"), std::nullopt);
    QFile check(keyPath);
    check.open(QIODevice::ReadOnly);
    EXPECT_EQ(check.readAll(), "short") << "the damaged key is left for inspection, not replaced";
}
