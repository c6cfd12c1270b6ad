#pragma once

#include <QByteArray>
#include <QString>

namespace zara {

// Decrypts the provisioning payload: Base64 text of an AES-256-CBC ciphertext whose plain text is
// the JSON of the provisioned account. The key (32 characters) and the IV (16 characters) are
// deployment settings shared with the provisioning service; they are secrets and never logged.
class AESDecryption
{
public:
    AESDecryption(const QString &key, const QString &iv);

    // Throws AesDecryptionError on any bad input; synchronous.
    QString decryptAES(const QString &payload) const;

private:
    QByteArray m_key;
    QByteArray m_iv;
};

} // namespace zara
