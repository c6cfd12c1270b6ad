// Provisioning decryption: any payload gives text or AesDecryptionError, never anything else; a
// payload it accepts has whole PKCS#7 padding and UTF-8 plain text, and the text is exactly that
// plain text. The first input byte picks how the rest becomes a payload: as the payload text
// itself, as plain text encrypted with padding, or as raw blocks encrypted without padding (so
// that the padding is whatever the input says).
#include "auth/crypto/aes_decryption.h"
#include "auth/crypto/aes_decryption_error.h"
#include "fuzz_check.h"

#include <QByteArray>
#include <QString>
#include <QStringDecoder>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <openssl/evp.h>
#include <optional>

namespace {

const char kKey[] = "0123456789abcdef0123456789abcdef";
const char kIv[] = "fedcba9876543210";

QByteArray runCipher(const QByteArray &in, bool encrypt, bool padding)
{
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(),
                                                                        &EVP_CIPHER_CTX_free);
    QByteArray out(in.size() + 32, '\0');
    int written = 0;
    int tail = 0;
    const auto *key = reinterpret_cast<const unsigned char *>(kKey);
    const auto *iv = reinterpret_cast<const unsigned char *>(kIv);
    auto *o = reinterpret_cast<unsigned char *>(out.data());
    const auto *i = reinterpret_cast<const unsigned char *>(in.constData());
    FUZZ_CHECK(EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, key, iv, encrypt) == 1,
               "cipher init");
    EVP_CIPHER_CTX_set_padding(ctx.get(), padding ? 1 : 0);
    FUZZ_CHECK(EVP_CipherUpdate(ctx.get(), o, &written, i, int(in.size())) == 1, "cipher update");
    FUZZ_CHECK(EVP_CipherFinal_ex(ctx.get(), o + written, &tail) == 1, "cipher final");
    out.resize(written + tail);
    return out;
}

bool isUtf8(const QByteArray &bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder(bytes);
    return !decoder.hasError() && text.toUtf8() == bytes;
}

// The plain text that a correct decryption gives for these cipher blocks, or none.
std::optional<QByteArray> expectedPlainText(const QByteArray &cipher)
{
    if (cipher.isEmpty() || cipher.size() % 16 != 0)
        return std::nullopt;
    const QByteArray raw = runCipher(cipher, false, false);
    const int padding = static_cast<unsigned char>(raw.back());
    if (padding < 1 || padding > 16)
        return std::nullopt;
    for (qsizetype i = raw.size() - padding; i < raw.size(); ++i) {
        if (static_cast<unsigned char>(raw[i]) != padding)
            return std::nullopt;
    }
    QByteArray plain = raw.left(raw.size() - padding);
    if (!isUtf8(plain))
        return std::nullopt;
    return plain;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 1)
        return 0;
    const QByteArray rest(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    QString payload;
    std::optional<QByteArray> cipher;
    switch (data[0] % 3) {
    case 0:
        payload = QString::fromLatin1(rest);
        if (auto decoded =
                QByteArray::fromBase64Encoding(rest, QByteArray::AbortOnBase64DecodingErrors))
            cipher = *decoded;
        break;
    case 1:
        cipher = runCipher(rest, true, true);
        payload = QString::fromLatin1(cipher->toBase64());
        break;
    default: {
        QByteArray blocks = rest;
        if (blocks.isEmpty() || blocks.size() % 16 != 0)
            blocks.append(QByteArray(16 - blocks.size() % 16, '\x10'));
        cipher = runCipher(blocks, true, false);
        payload = QString::fromLatin1(cipher->toBase64());
        break;
    }
    }

    const zara::AESDecryption decryption(QString::fromLatin1(kKey), QString::fromLatin1(kIv));
    std::optional<QString> text;
    try {
        text = decryption.decryptAES(payload);
    } catch (const zara::AesDecryptionError &) {
    }

    const std::optional<QByteArray> expected =
        cipher && !payload.isEmpty() ? expectedPlainText(*cipher) : std::nullopt;
    FUZZ_CHECK(text.has_value() == expected.has_value(),
               text ? "accepted a payload with bad padding or plain text that is not UTF-8"
                    : "refused a well-formed payload");
    if (text)
        FUZZ_CHECK(text->toUtf8() == *expected, "the text differs from the plain text");
    return 0;
}
