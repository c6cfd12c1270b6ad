#include "auth/crypto/aes_decryption.h"
#include "auth/crypto/aes_decryption_error.h"

#include <gtest/gtest.h>

namespace zara {
namespace {

// Test-only cipher settings; the payloads below were made with
//   openssl enc -aes-256-cbc -K <hex of kKey> -iv <hex of kIv> -base64 -A [-nopad]
const QString kKey = QStringLiteral("0123456789abcdefghijklmnopqrstuv");
const QString kIv = QStringLiteral("fedcba9876543210");

TEST(AesDecryptionTest, DecryptsPayloadsMadeByOpenssl)
{
    const AESDecryption aes(kKey, kIv);
    const struct
    {
        const char *payload;
        QString plain;
    } cases[] = {
        {"Knao5ObAsssR40iA5JopxR3zY88/pm++i7ql0Y+wlnfNGlIMmrCkY13qXuyoyRrk+ckIabrpzz4FMN9lETnX8Q==",
         QStringLiteral(R"({"domain":"crm.example.com","username":"agent","password":"pw"})")},
        {"p0ji3pBooAohp43l1d+UFw==", QStringLiteral("Nguyễn Văn A")},
        {"rd3uM6sjQRyO8oC1eu4bfA==", QStringLiteral("hello world!!")}, // padding 03 03 03
        // a whole block of padding after exactly one block of text
        {"B3JhXNLcmdGR6arktyeGv3En7zhd7/k5NfT2lIFBZ7c=", QStringLiteral("abcdefghijklmnop")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(aes.decryptAES(QString::fromLatin1(c.payload)), c.plain) << c.payload;
}

TEST(AesDecryptionTest, BadPayloadsAndSettingsFailCleanly)
{
    const struct
    {
        QString key;
        QString iv;
        QString payload;
    } cases[] = {
        {kKey, kIv, QStringLiteral("not base64!")},
        {kKey, kIv, QString()},
        {kKey, kIv, QStringLiteral("p0ji3pBooAohp43l1d+UFw=ä")},
        {kKey, kIv, QStringLiteral("AAAAAAAAAAAAAAAAAAAA")},     // 15 bytes
        {kKey, kIv, QStringLiteral("6uLndIo0dITO/YIGyNzkXA==")}, // last byte 32 > 16
        {kKey, kIv, QStringLiteral("/287rKSYxOCSHeq7iGCuRg==")}, // plain text not UTF-8
        // "Nguy" and the first two of the three bytes of "ễ", correctly padded
        {kKey, kIv, QStringLiteral("XDsdhnUPYmSLLNN0rUnmhw==")},
        {kKey, kIv, QStringLiteral("gHqnVfgfCayDZzcojTiuUw==")}, // padding 01 02 03
        {kKey, kIv, QStringLiteral("CGUbRPYmmq3Tp2F1nqkGsg==")}, // padding byte 00
        // 12 bytes of text and 20 bytes of 0x14: more padding than one block
        {kKey, kIv, QStringLiteral("c0NIyEeXrDbUi0CnsfMaVgevnc4F7GqZZ8S/jfNSnO8=")},
        {kKey.left(31), kIv, QStringLiteral("p0ji3pBooAohp43l1d+UFw==")},
        {kKey, kIv + QLatin1Char('x'), QStringLiteral("p0ji3pBooAohp43l1d+UFw==")},
    };
    for (const auto &c : cases) {
        const AESDecryption aes(c.key, c.iv);
        EXPECT_THROW(aes.decryptAES(c.payload), AesDecryptionError) << c.payload.toStdString();
    }
}

} // namespace
} // namespace zara
