#pragma once

#include <QByteArray>
#include <QSslCertificate>
#include <QSslKey>
#include <QStringList>
#include <memory>

namespace zara::test {

// A certificate and its private key, ready for a QSslServer.
struct TlsIdentity
{
    QSslCertificate certificate;
    QSslKey privateKey;
};

// A certificate authority made in memory for one test run (EC P-256, valid from an hour ago
// for a week). Servers of the tests present identities issued by it; clients trust it by adding
// its certificate to their TLS configuration, never by switching verification off.
class TestCertificateAuthority final
{
public:
    explicit TestCertificateAuthority(const QString &commonName = QStringLiteral("Zara Test CA"));
    ~TestCertificateAuthority();
    TestCertificateAuthority(const TestCertificateAuthority &) = delete;
    TestCertificateAuthority &operator=(const TestCertificateAuthority &) = delete;

    // The authority every fake server of this process uses unless a test asks for another.
    static const TestCertificateAuthority &shared();

    const QSslCertificate &certificate() const { return m_certificate; }
    QByteArray certificatePem() const { return m_certificate.toPem(); }

    // A server identity for the given host names and IP addresses (subject alternative names).
    TlsIdentity issueServerIdentity(const QStringList &dnsNames = {QStringLiteral("localhost")},
                                    const QStringList &ipAddresses = {
                                        QStringLiteral("127.0.0.1")}) const;

private:
    struct Keys;
    std::unique_ptr<Keys> m_keys;
    QSslCertificate m_certificate;
};

} // namespace zara::test
