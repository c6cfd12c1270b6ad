/*
 * Plays both steps of provisioning on one server: a code is exchanged for a link, and the link
 * yields the encrypted account. An account must be added before its code is asked for, since the
 * lookup handler consults the link map on each request. Spent codes are remembered for the life of
 * the object.
 */
#include "support/fake_provisioning.h"

#include <QUrl>
#include <memory>
#include <openssl/evp.h>
#include <stdexcept>

namespace zara::test {

const QString FakeProvisioning::testKey = QStringLiteral("provisioning-test-key-0123456789");
const QString FakeProvisioning::testIv = QStringLiteral("test-iv-76543210");

FakeProvisioning::FakeProvisioning()
{
    m_server.on("GET", QStringLiteral("/zara/auto-provision"), [this](const CapturedRequest &r) {
        QString code;
        // Plus signs become spaces before percent-decoding, so "code=A%2BB+C" gives "A+B C"; the
        // other order would lose the encoded plus. If the parameter repeats, the last one wins.
        for (const QByteArray &pair : r.rawQuery.split('&')) {
            if (pair.startsWith("code="))
                code = QUrl::fromPercentEncoding(pair.mid(5).replace('+', ' '));
        }
        if (!m_links.contains(code) || m_used.contains(code))
            return FakeResponse::json({{"success", false}, {"errors", {"Invalid code"}}});
        // Spends the code on lookup, not when the payload is fetched; adding the account again
        // does not make the code usable again.
        m_used.insert(code);
        return FakeResponse::json(
            {{"success", true}, {"errors", nullptr}, {"data", m_links.value(code).toStdString()}});
    });
}

QString FakeProvisioning::addAccount(const QString &code, const nlohmann::json &account)
{
    // Hex keeps slashes, spaces and non-ASCII letters of a code out of the path: "AB1" is served
    // at "/payload/414231".
    const QString path = QStringLiteral("/payload/") + code.toUtf8().toHex();
    const QString payload = encrypt(QByteArray::fromStdString(account.dump()));
    m_server.on("GET", path,
                FakeResponse::json({{"success", true}, {"data", payload.toStdString()}}));
    m_links.insert(code, m_server.url(path));
    return m_server.url(path);
}

QString FakeProvisioning::addPayload(const QString &name, FakeResponse response)
{
    const QString path = QStringLiteral("/payload/") + name;
    m_server.on("GET", path, std::move(response));
    return m_server.url(path);
}

QString FakeProvisioning::encrypt(const QByteArray &plain, const QString &key, const QString &iv)
{
    const QByteArray k = key.toUtf8();
    const QByteArray v = iv.toUtf8();
    // OpenSSL takes bare pointers and reads 32 and 16 bytes from them, so a shorter value would be
    // read past its end. The sizes are UTF-8 bytes, not characters.
    if (k.size() != 32 || v.size() != 16)
        throw std::invalid_argument("test cipher settings of the wrong length");
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(),
                                                                        &EVP_CIPHER_CTX_free);
    // Padding adds 1 to 16 bytes, so the room suffices. With 20 bytes of input, the update writes
    // 16 and the final call 16 more after them, and the buffer is cut to 32.
    QByteArray out(plain.size() + 32, '\0');
    int written = 0;
    int tail = 0;
    const auto *key32 = reinterpret_cast<const unsigned char *>(k.constData());
    const auto *iv16 = reinterpret_cast<const unsigned char *>(v.constData());
    if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, key32, iv16) != 1 ||
        EVP_EncryptUpdate(ctx.get(), reinterpret_cast<unsigned char *>(out.data()), &written,
                          reinterpret_cast<const unsigned char *>(plain.constData()),
                          int(plain.size())) != 1 ||
        EVP_EncryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char *>(out.data()) + written,
                            &tail) != 1)
        throw std::runtime_error("test encryption failed");
    out.resize(written + tail);
    return QString::fromLatin1(out.toBase64());
}

} // namespace zara::test
