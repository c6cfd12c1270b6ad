#include "auth/crypto/aes_decryption.h"

#include "auth/crypto/aes_decryption_error.h"

#include <QStringDecoder>
#include <memory>
#include <openssl/crypto.h>
#include <openssl/evp.h>

namespace zara {

namespace {

constexpr int kKeyBytes = 32;
constexpr int kBlockBytes = 16;

// Clears the plain text from memory once it has been turned into a QString.
struct Wiped
{
    QByteArray bytes;
    ~Wiped()
    {
        if (!bytes.isEmpty())
            OPENSSL_cleanse(bytes.data(), size_t(bytes.size()));
    }
};

} // namespace

AESDecryption::AESDecryption(const QString &key, const QString &iv)
    : m_key(key.toUtf8())
    , m_iv(iv.toUtf8())
{
}

QString AESDecryption::decryptAES(const QString &payload) const
{
    if (m_key.size() != kKeyBytes || m_iv.size() != kBlockBytes)
        throw AesDecryptionError("provisioning cipher key or IV has the wrong length");

    const auto decoded =
        QByteArray::fromBase64Encoding(payload.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || payload.isEmpty())
        throw AesDecryptionError("provisioning payload is not Base64");
    const QByteArray &cipher = *decoded;
    if (cipher.isEmpty() || cipher.size() % kBlockBytes != 0)
        throw AesDecryptionError("provisioning payload is not a whole number of cipher blocks");

    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(),
                                                                        &EVP_CIPHER_CTX_free);
    Wiped plain;
    plain.bytes.resize(cipher.size() + kBlockBytes);
    int written = 0;
    int tail = 0;
    const auto *key = reinterpret_cast<const unsigned char *>(m_key.constData());
    const auto *iv = reinterpret_cast<const unsigned char *>(m_iv.constData());
    auto *out = reinterpret_cast<unsigned char *>(plain.bytes.data());
    // Padding (PKCS#7) is checked and removed below, so the cipher runs without padding
    // handling.
    if (!ctx || EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, key, iv) != 1 ||
        EVP_CIPHER_CTX_set_padding(ctx.get(), 0) != 1 ||
        EVP_DecryptUpdate(ctx.get(), out, &written,
                          reinterpret_cast<const unsigned char *>(cipher.constData()),
                          int(cipher.size())) != 1 ||
        EVP_DecryptFinal_ex(ctx.get(), out + written, &tail) != 1)
        throw AesDecryptionError("provisioning payload could not be decrypted");
    const int length = written + tail;

    // The last byte gives the padding's length (1 to a whole block) and every padding byte
    // holds that same value; anything else is a damaged or forged payload.
    const int padding = static_cast<unsigned char>(plain.bytes[length - 1]);
    if (padding < 1 || padding > kBlockBytes || padding > length)
        throw AesDecryptionError("provisioning payload has a padding of the wrong length");
    for (int i = length - padding; i < length - 1; ++i) {
        if (static_cast<unsigned char>(plain.bytes[i]) != padding)
            throw AesDecryptionError("provisioning payload has damaged padding");
    }

    // Stateless: a character cut off at the end is an error, not held back for more input.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(QByteArrayView(plain.bytes.constData(), length - padding));
    if (utf8.hasError())
        throw AesDecryptionError("provisioning payload is not UTF-8 text");
    return text;
}

} // namespace zara
