/*
 * Encrypts small secrets with AES-256-GCM under a key kept in a file, and wraps the result as
 * bytes, Base64 text or a JSON field. A sealed value is laid out as version byte, nonce,
 * ciphertext, tag, and protect() and unprotect() must agree on that order. Sealing may create the
 * key file; opening never does. Failures while sealing throw SecretError, while a value that
 * cannot be opened gives std::nullopt, which reveal() turns into the stored text itself. The key
 * is cached in the object behind a mutex.
 */
#include "platform/secure/secret_protector.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zara {

namespace {

// These sizes are part of the stored format: changing one makes existing key files or sealed
// values unreadable.
constexpr int keySize = 32;
constexpr int nonceSize = 12;
constexpr int tagSize = 16;
constexpr char formatVersion = 1;

struct CipherContextFree
{
    void operator()(EVP_CIPHER_CTX *ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree>;

// write() may take fewer bytes than asked, so the loop moves on by what was accepted. A call
// interrupted by a signal is repeated; a result of zero counts as failure, so the loop cannot
// spin.
bool writeAll(int fd, const char *data, std::size_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= std::size_t(n);
    }
    return true;
}

// An empty result means that the file could not be opened, which lets key() go on to create one. A
// file of the wrong size throws instead, so it is not replaced.
QByteArray readKeyFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Asking for one byte more than a key exposes a file that is too long: it reads as 33 bytes
    // and is refused rather than cut to 32.
    const QByteArray bytes = file.read(keySize + 1);
    if (bytes.size() != keySize)
        throw SecretError("The secret key file is damaged: " + path.toStdString());
    return bytes;
}

// Writes a fresh key into a private temporary file and links it into place, so that the key file
// appears whole or not at all, and a key that another process placed first wins.
QByteArray createKeyFile(const QString &path)
{
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        throw SecretError("Cannot create the folder of the secret key: " + folder.toStdString());
    ::chmod(QFile::encodeName(folder).constData(), 0700);

    QByteArray key(keySize, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char *>(key.data()), keySize) != 1)
        throw SecretError("No random bytes for the secret key");

    // The temporary file sits beside its target because link() cannot cross file systems.
    QByteArray tmpl = QFile::encodeName(path + QStringLiteral(".XXXXXX"));
    const int fd = ::mkstemp(tmpl.data()); // mode 0600
    if (fd < 0)
        throw SecretError("Cannot create the secret key file: " +
                          std::string(std::strerror(errno)));
    // fsync comes before the link, so the final name is not given to a key whose bytes have yet to
    // reach the disk.
    const bool written =
        ::fchmod(fd, 0600) == 0 && writeAll(fd, key.constData(), keySize) && ::fsync(fd) == 0;
    ::close(fd);
    // Unlike rename(), link() fails when the target exists, so a key already in use is not
    // overwritten.
    const int linked = written ? ::link(tmpl.constData(), QFile::encodeName(path).constData()) : -1;
    // Saved at once, since close to here unlink() may change errno.
    const int linkError = errno;
    ::unlink(tmpl.constData());
    if (!written)
        throw SecretError("Cannot write the secret key file");
    if (linked != 0) {
        // The other process's key is read back and this one dropped, so both seal under the same
        // key.
        if (linkError == EEXIST)
            return readKeyFile(path);
        throw SecretError("Cannot place the secret key file: " +
                          std::string(std::strerror(linkError)));
    }
    return key;
}

} // namespace

SecretProtector::SecretProtector(QString keyFilePath)
    : m_keyFilePath(std::move(keyFilePath))
{
}

SecretProtector &SecretProtector::instance()
{
    static SecretProtector protector(defaultKeyFilePath());
    return protector;
}

QString SecretProtector::defaultKeyFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/zara/secret.key");
}

// The lock is held through reading and creating, so threads sharing this object cannot each make a
// key. An empty result is not cached: with create false and no file, a later call looks again.
QByteArray SecretProtector::key(bool create)
{
    const std::lock_guard<std::mutex> lock(m_keyLock);
    if (m_key.isEmpty()) {
        m_key = readKeyFile(m_keyFilePath);
        if (m_key.isEmpty() && create)
            m_key = createKeyFile(m_keyFilePath);
    }
    return m_key;
}

QByteArray SecretProtector::protect(const QByteArray &plain)
{
    const QByteArray k = key(true);
    // Five plain bytes give 1 + 12 + 5 + 16 = 34 sealed bytes.
    QByteArray sealed(1 + nonceSize + plain.size() + tagSize, '\0');
    sealed[0] = formatVersion;
    auto *nonce = reinterpret_cast<unsigned char *>(sealed.data() + 1);
    auto *cipherText = nonce + nonceSize;
    // GCM must not see the same nonce twice under one key, so each call draws a new one; equal
    // plain texts therefore seal to different bytes.
    if (RAND_bytes(nonce, nonceSize) != 1)
        throw SecretError("No random bytes for a nonce");

    CipherContext ctx(EVP_CIPHER_CTX_new());
    int n = 0;
    // The order matters: cipher first, then the nonce length, then key and nonce, and the tag can
    // be read only after the final step. GCM adds no padding, so the ciphertext is as long as the
    // plain text and the tag starts right behind it.
    const bool ok =
        ctx && EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, nonceSize, nullptr) == 1 &&
        EVP_EncryptInit_ex(ctx.get(), nullptr, nullptr,
                           reinterpret_cast<const unsigned char *>(k.constData()), nonce) == 1 &&
        EVP_EncryptUpdate(ctx.get(), cipherText, &n,
                          reinterpret_cast<const unsigned char *>(plain.constData()),
                          int(plain.size())) == 1 &&
        EVP_EncryptFinal_ex(ctx.get(), cipherText + n, &n) == 1 &&
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, tagSize, cipherText + plain.size()) ==
            1;
    if (!ok)
        throw SecretError("Encryption failed");
    return sealed;
}

std::optional<QByteArray> SecretProtector::unprotect(const QByteArray &sealed)
{
    // The shortest valid value is 29 bytes, an empty text sealed. Checking the size first also
    // keeps sealed[0] in range and cipherSize from going negative.
    if (sealed.size() < 1 + nonceSize + tagSize || sealed[0] != formatVersion)
        return std::nullopt;
    QByteArray k;
    try {
        // Creating a key here would be pointless, as a new key cannot open what another one
        // sealed.
        k = key(false);
    } catch (const SecretError &) {
        return std::nullopt;
    }
    if (k.isEmpty())
        return std::nullopt;

    const auto *nonce = reinterpret_cast<const unsigned char *>(sealed.constData() + 1);
    const auto *cipherText = nonce + nonceSize;
    const int cipherSize = int(sealed.size()) - 1 - nonceSize - tagSize;
    QByteArray tag = sealed.right(tagSize);
    QByteArray plain(cipherSize, '\0');
    auto *out = reinterpret_cast<unsigned char *>(plain.data());

    CipherContext ctx(EVP_CIPHER_CTX_new());
    int n = 0;
    // The final call checks the tag, so the bytes in plain are unverified until it succeeds and
    // are returned only then. A different key or an altered ciphertext ends in std::nullopt.
    const bool ok =
        ctx && EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, nonceSize, nullptr) == 1 &&
        EVP_DecryptInit_ex(ctx.get(), nullptr, nullptr,
                           reinterpret_cast<const unsigned char *>(k.constData()), nonce) == 1 &&
        EVP_DecryptUpdate(ctx.get(), out, &n, cipherText, cipherSize) == 1 &&
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, tagSize, tag.data()) == 1 &&
        EVP_DecryptFinal_ex(ctx.get(), out + n, &n) == 1;
    if (!ok)
        return std::nullopt;
    return plain;
}

// Base64 makes the sealed bytes plain ASCII, fit for a JSON string; 34 bytes become 48 characters.
QString SecretProtector::protectText(const QString &plain)
{
    return QString::fromLatin1(protect(plain.toUtf8()).toBase64());
}

std::optional<QString> SecretProtector::unprotectText(const QString &stored)
{
    auto decoded =
        QByteArray::fromBase64Encoding(stored.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    auto plain = unprotect(*decoded);
    if (!plain)
        return std::nullopt;
    return QString::fromUtf8(*plain);
}

// Lets plain and sealed values be read alike. A sealed value that cannot be opened also comes back
// as its Base64 text, so use unprotectText() where the difference matters.
QString SecretProtector::reveal(const QString &stored)
{
    if (auto plain = unprotectText(stored))
        return *plain;
    return stored;
}

namespace {

// The pointer leads into the object itself, so assigning through it changes the field in place.
nlohmann::json *textField(nlohmann::json &object, const char *key)
{
    if (!object.is_object())
        return nullptr;
    auto it = object.find(key);
    return it != object.end() && it->is_string() ? &*it : nullptr;
}

} // namespace

// A missing or non-text field is left alone. Call it once per value: a second call seals the
// sealed text again, and one revealField() removes only one layer.
void SecretProtector::protectField(nlohmann::json &object, const char *key)
{
    if (auto *value = textField(object, key))
        *value = protectText(QString::fromStdString(value->get<std::string>())).toStdString();
}

void SecretProtector::revealField(nlohmann::json &object, const char *key)
{
    if (auto *value = textField(object, key))
        *value = reveal(QString::fromStdString(value->get<std::string>())).toStdString();
}

} // namespace zara
