#pragma once

namespace zara {

// Adds the certificate authorities of the deployment to the process-wide TLS configuration, so
// that every HTTPS request and the real-time connection trust a company's private authority as
// well as the system's. The setting is the path of a PEM file (environment
// ZARA_CA_CERTIFICATES, or `caCertificates` in the settings group "tls"). Verification itself is
// never relaxed. Answers how many certificates were added; an unreadable file adds none and is
// reported on the console.
int trustDeploymentCertificates();

} // namespace zara
