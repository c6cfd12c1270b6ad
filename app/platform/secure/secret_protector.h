#pragma once

#include <QByteArray>
#include <QString>
#include <mutex>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <stdexcept>

namespace zara {

// Secrets could not be protected (no usable key).
class SecretError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Protects secrets at rest for the current user: AES-256-GCM under a random 256-bit key kept in a
// file that only the user can read (created atomically with mode 0600 in the user's data folder,
// "zara/secret.key"). A sealed value is a version byte, a 12-byte nonce, the ciphertext and the
// 16-byte tag; text forms are that in Base64.
//
// Whether a stored value is protected has one answer: unprotect() decodes and verifies it, and
// gives nothing when that fails; callers then take the value as a plain legacy one and protect it
// at its next write. protect() never falls back to the plain value: it throws.
//
// One protector may seal and open values on several threads at once (a long state is sealed on a
// worker): the key is read or created once, under a lock, and shared from then on.
class SecretProtector
{
public:
    explicit SecretProtector(QString keyFilePath);

    // The protector of the current user, with its key file in the user's data folder.
    static SecretProtector &instance();
    static QString defaultKeyFilePath();

    QString keyFilePath() const { return m_keyFilePath; }

    // Seals `plain`; creates the key file on first use. Throws SecretError.
    QByteArray protect(const QByteArray &plain);
    // The plain bytes of a value sealed under this user's key, or nothing.
    std::optional<QByteArray> unprotect(const QByteArray &sealed);

    // Text forms: Base64 of the sealed UTF-8 bytes.
    QString protectText(const QString &plain);
    std::optional<QString> unprotectText(const QString &stored);

    // The plain text of a stored text: unprotected when it is protected, else as stored.
    QString reveal(const QString &stored);

    // The same, in place, for the text under `key` of a JSON object (records that hold a secret
    // among other fields); a missing key or a value that is not a text is left as it is.
    void protectField(nlohmann::json &object, const char *key);
    void revealField(nlohmann::json &object, const char *key);

private:
    QByteArray key(bool create);

    QString m_keyFilePath;
    std::mutex m_keyLock;
    QByteArray m_key; // under m_keyLock
};

} // namespace zara
