/*
 * Merges a deployment's own certificate authorities into Qt's default TLS configuration.
 * trustedTlsConfiguration() runs trustDeploymentCertificates() once and then hands out the
 * default, so callers that take their configuration from it get the merged list.
 */
#include "platform/tls_trust.h"

#include "platform/deployment_settings.h"

#include <QDebug>
#include <QFile>
#include <QSslCertificate>
#include <QSslConfiguration>

namespace zara {

int trustDeploymentCertificates()
{
    const QString path = deploymentSetting("ZARA_CA_CERTIFICATES", QStringLiteral("tls"),
                                           QStringLiteral("caCertificates"));
    if (path.isEmpty())
        return 0;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning().noquote() << "[TLS] Cannot read the trusted certificates file" << path;
        return 0;
    }
    const QList<QSslCertificate> certificates = QSslCertificate::fromData(file.readAll());
    if (certificates.isEmpty()) {
        qWarning().noquote() << "[TLS] No certificate in" << path;
        return 0;
    }
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    // Adds to the authorities the default already has; setting a new list would replace them.
    configuration.addCaCertificates(certificates);
    QSslConfiguration::setDefaultConfiguration(configuration);
    return int(certificates.size());
}

QSslConfiguration trustedTlsConfiguration()
{
    // The initialiser of a function's static runs once, even when several threads call together.
    static const bool trusted = [] {
        trustDeploymentCertificates();
        return true;
    }();
    Q_UNUSED(trusted);
    return QSslConfiguration::defaultConfiguration();
}

} // namespace zara
