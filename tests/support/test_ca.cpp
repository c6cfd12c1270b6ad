/*
 * Makes X.509 certificates in memory with OpenSSL and hands them over as Qt objects. Both the
 * authority and the server certificates go through the same steps: makeKey(), makeCertificate()
 * for the unsigned body, addExtension() for each extension, then X509_sign(). Signing has to come
 * last because the signature covers all the rest. The result crosses to Qt as PEM text through
 * toPem().
 */
#include "support/test_ca.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <stdexcept>
#include <string>

namespace zara::test {

namespace {

struct KeyFree
{
    void operator()(EVP_PKEY *key) const { EVP_PKEY_free(key); }
};
struct CertFree
{
    void operator()(X509 *cert) const { X509_free(cert); }
};
struct BioFree
{
    void operator()(BIO *bio) const { BIO_free(bio); }
};
using KeyPtr = std::unique_ptr<EVP_PKEY, KeyFree>;
using CertPtr = std::unique_ptr<X509, CertFree>;
using BioPtr = std::unique_ptr<BIO, BioFree>;

// Throws instead of returning, so the smart pointers of the callers release their half-built keys
// and certificates on the way out.
[[noreturn]] void fail(const char *what)
{
    throw std::runtime_error(std::string("test certificate: ") + what);
}

KeyPtr makeKey()
{
    KeyPtr key(EVP_EC_gen("P-256"));
    if (!key)
        fail("key generation failed");
    return key;
}

// `issuer` is the certificate that will sign; for the self-signed authority it is `cert` itself.
// The context carries both, because the key identifier extensions are computed from them.
void addExtension(X509 *cert, X509 *issuer, int nid, const std::string &value)
{
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION *ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value.c_str());
    if (!ext)
        fail("bad extension");
    // X509_add_ext() stores a copy, so this extension is still ours to free. The -1 appends it
    // after those already there.
    X509_add_ext(cert, ext, -1);
    X509_EXTENSION_free(ext);
}

// Returns the certificate unsigned and without extensions; the caller adds both. A null `issuer`
// makes it name itself as the issuer.
CertPtr makeCertificate(EVP_PKEY *key, const QString &commonName, X509 *issuer)
{
    CertPtr cert(X509_new());
    // The field counts from zero, so 2 means X.509 version 3, the version that allows extensions.
    X509_set_version(cert.get(), 2);

    // A random serial keeps certificates of the same issuer apart. Clearing the top bit turns a
    // first byte of 0x9c into 0x1c.
    unsigned char serial[8];
    RAND_bytes(serial, sizeof serial);
    serial[0] &= 0x7f; // positive
    BIGNUM *bn = BN_bin2bn(serial, sizeof serial, nullptr);
    BN_to_ASN1_INTEGER(bn, X509_get_serialNumber(cert.get()));
    BN_free(bn);

    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 7 * 24 * 3600);
    X509_set_pubkey(cert.get(), key);

    // This points into the certificate, so the entries added below change its subject directly and
    // the name must not be freed.
    X509_NAME *name = X509_get_subject_name(cert.get());
    const QByteArray cn = commonName.toUtf8();
    X509_NAME_add_entry_by_txt(name, "O", MBSTRING_UTF8,
                               reinterpret_cast<const unsigned char *>("Zara Tests"), -1, -1, 0);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8,
                               reinterpret_cast<const unsigned char *>(cn.constData()), -1, -1, 0);
    X509_set_issuer_name(cert.get(), issuer ? X509_get_subject_name(issuer) : name);
    return cert;
}

QByteArray toPem(X509 *cert)
{
    BioPtr bio(BIO_new(BIO_s_mem()));
    PEM_write_bio_X509(bio.get(), cert);
    char *data = nullptr;
    const long size = BIO_get_mem_data(bio.get(), &data);
    // `data` points into the BIO's own memory, so the bytes are copied before `bio` goes out of
    // scope.
    return QByteArray(data, int(size));
}

QByteArray toPem(EVP_PKEY *key)
{
    BioPtr bio(BIO_new(BIO_s_mem()));
    // No cipher and no passphrase: the key is written unencrypted, and QSslKey can read it without
    // asking for one.
    PEM_write_bio_PrivateKey(bio.get(), key, nullptr, nullptr, 0, nullptr, nullptr);
    char *data = nullptr;
    const long size = BIO_get_mem_data(bio.get(), &data);
    return QByteArray(data, int(size));
}

} // namespace

// Defined here so that the header needs no OpenSSL types; this is also why the destructor is
// defaulted in this file, where Keys is complete.
struct TestCertificateAuthority::Keys
{
    KeyPtr key;
    CertPtr cert;
};

TestCertificateAuthority::TestCertificateAuthority(const QString &commonName)
    : m_keys(std::make_unique<Keys>())
{
    m_keys->key = makeKey();
    m_keys->cert = makeCertificate(m_keys->key.get(), commonName, nullptr);
    X509 *cert = m_keys->cert.get();
    addExtension(cert, cert, NID_basic_constraints, "critical,CA:TRUE");
    addExtension(cert, cert, NID_key_usage, "critical,keyCertSign,cRLSign");
    // The subject key identifier has to be added before the authority key identifier: the
    // authority is its own issuer, and the second is copied from the first.
    addExtension(cert, cert, NID_subject_key_identifier, "hash");
    addExtension(cert, cert, NID_authority_key_identifier, "keyid:always");
    if (!X509_sign(cert, m_keys->key.get(), EVP_sha256()))
        fail("signing the authority failed");
    m_certificate = QSslCertificate(toPem(cert), QSsl::Pem);
}

TestCertificateAuthority::~TestCertificateAuthority() = default;

const TestCertificateAuthority &TestCertificateAuthority::shared()
{
    // Built on the first call and kept until the process ends, so servers and clients that use it
    // agree on one authority.
    static const TestCertificateAuthority authority;
    return authority;
}

TlsIdentity TestCertificateAuthority::issueServerIdentity(const QStringList &dnsNames,
                                                          const QStringList &ipAddresses) const
{
    KeyPtr key = makeKey();
    // The common name is the first host name, or the first IP address when there are no host
    // names.
    const QString commonName = dnsNames.isEmpty() ? ipAddresses.value(0) : dnsNames.first();
    CertPtr cert = makeCertificate(key.get(), commonName, m_keys->cert.get());

    QStringList names;
    for (const QString &dns : dnsNames)
        names << QStringLiteral("DNS:") + dns;
    for (const QString &ip : ipAddresses)
        names << QStringLiteral("IP:") + ip;

    X509 *issuer = m_keys->cert.get();
    addExtension(cert.get(), issuer, NID_basic_constraints, "critical,CA:FALSE");
    addExtension(cert.get(), issuer, NID_key_usage, "critical,digitalSignature,keyEncipherment");
    addExtension(cert.get(), issuer, NID_ext_key_usage, "serverAuth");
    addExtension(cert.get(), issuer, NID_subject_alt_name, names.join(u',').toStdString());
    addExtension(cert.get(), issuer, NID_authority_key_identifier, "keyid");
    // Signed with the authority's key, not the new one; that is what lets a client that trusts the
    // authority accept this certificate.
    if (!X509_sign(cert.get(), m_keys->key.get(), EVP_sha256()))
        fail("signing the server certificate failed");

    return TlsIdentity{QSslCertificate(toPem(cert.get()), QSsl::Pem),
                       QSslKey(toPem(key.get()), QSsl::Ec, QSsl::Pem)};
}

} // namespace zara::test
