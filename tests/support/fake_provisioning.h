#pragma once

#include "support/fake_backend.h"

#include <QByteArray>
#include <QMap>
#include <QSet>
#include <QString>
#include <nlohmann/json.hpp>

namespace zara::test {

// The deployment's provisioning service, standing in on its own HTTPS server on loopback (a host
// and port other than the company backend's). GET "/zara/auto-provision?code=.." answers
// {success, errors, data: the payload link} for a known code, once (a used or unknown code
// answers success false without data); GET of a payload link answers {success: true, data:
// Base64 of the AES-256-CBC ciphertext of the account JSON} under the test key and IV.
class FakeProvisioning final
{
public:
    // Test-only cipher settings (32 and 16 characters).
    static const QString testKey;
    static const QString testIv;

    FakeProvisioning();

    FakeBackend &server() { return m_server; }
    // "https://127.0.0.1:<port>": the provisioning service's base address.
    QString serviceUrl() const { return m_server.url(); }

    // Registers a company code whose payload is account; answers the payload link.
    QString addAccount(const QString &code, const nlohmann::json &account);
    // A payload link that answers response as it is (for broken payloads).
    QString addPayload(const QString &name, FakeResponse response);

    // Base64 of AES-256-CBC(plain) with PKCS#7 padding under key and iv (UTF-8 bytes).
    static QString encrypt(const QByteArray &plain, const QString &key = testKey,
                           const QString &iv = testIv);

private:
    FakeBackend m_server;
    QMap<QString, QString> m_links; // code -> link
    QSet<QString> m_used;
};

} // namespace zara::test
