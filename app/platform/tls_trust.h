#pragma once

#include <QSslConfiguration>

namespace zara {

// Adds the certificate authorities of the deployment to the process-wide TLS configuration, so
// that every HTTPS request and the real-time connection trust a company's private authority as
// well as the system's. The setting is the path of a PEM file (environment
// ZARA_CA_CERTIFICATES, or `caCertificates` in the settings group "tls"). Verification itself is
// never relaxed. Answers how many certificates were added; an unreadable file adds none and is
// reported on the console.
int trustDeploymentCertificates();

// The process-wide TLS configuration that every secure exchange starts from. The deployment's
// authorities are added on the first call (when the first secure exchange needs them), not at
// start, so that a start reads no certificates before its first frame.
QSslConfiguration trustedTlsConfiguration();

} // namespace zara
