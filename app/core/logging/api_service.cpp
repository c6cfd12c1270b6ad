/*
 * Sends one log post as JSON over HTTPS and reduces every outcome to true or false. sendLog()
 * checks the address and token first, then builds the request, waits for the reply and judges its
 * status. Failures inside it are thrown as exceptions and end in its own catch blocks, which print
 * them and let the final co_return answer false.
 */
#include "core/logging/api_service.h"

#include "platform/http/redirect_guard.h"
#include "platform/secret_redactor.h"
#include "platform/tls_trust.h"

#include <QDebug>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <memory>
#include <nlohmann/json.hpp>
#include <qcoro/qcoronetworkreply.h>
#include <stdexcept>

namespace zara {

namespace {
constexpr int postTimeoutMs = 30000;
}

ApiService::ApiService(LogCollectorSettings settings)
    : m_settings(std::move(settings))
{
}

void ApiService::setTlsConfiguration(const QSslConfiguration &configuration)
{
    m_tls = configuration;
}

// Trims blanks and drops all trailing slashes before appending the path, so a base ending in
// "/base//" gives "/base/apiv2/log/send". An empty base leaves a URL without scheme or host, which
// sendLog() refuses.
QUrl ApiService::address() const
{
    QString base = m_settings.baseUrl.trimmed();
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return QUrl(base + QStringLiteral("/apiv2/log/send"), QUrl::StrictMode);
}

QByteArray ApiService::body(const LogPost &post)
{
    // ordered_json keeps the keys in the order they are assigned; the plain json type would sort
    // them by name.
    nlohmann::ordered_json json;
    json["app_version"] = post.appVersion.toStdString();
    json["app_name"] = post.appName.toStdString();
    json["app_bundle_id"] = post.packageName.toStdString();
    json["brand"] = post.brand.toStdString();
    json["model"] = post.model.toStdString();
    json["os"] = post.os.toStdString();
    json["os_version"] = post.osVersion.toStdString();
    json["severity"] = post.severity.toStdString();
    json["description"] = post.description.toStdString();
    json["log_string"] = post.logString.toStdString();
    return QByteArray::fromStdString(json.dump());
}

// The post is taken by value because the coroutine's frame must own it independently of the
// caller.
QCoro::Task<bool> ApiService::sendLog(LogPost post)
{
    try {
        const QUrl url = address();
        // The access token must travel encrypted only.
        if (!url.isValid() || url.scheme() != QLatin1String("https") || url.host().isEmpty())
            throw std::invalid_argument("the collector address is not an https URL");
        if (m_settings.accessToken.isEmpty())
            throw std::invalid_argument("no collector access token is set");

        QNetworkRequest request(url);
        request.setHeader(QNetworkRequest::ContentTypeHeader,
                          QByteArrayLiteral("application/json"));
        request.setRawHeader(QByteArrayLiteral("Authorization"),
                             QByteArrayLiteral("Bearer ") + m_settings.accessToken.toUtf8());
        request.setTransferTimeout(postTimeoutMs);
        RedirectGuard::prepare(request); // the token stays with the collector's own origin
        // A configuration given to setTlsConfiguration() replaces the default one entirely and
        // applies to posts started after it.
        request.setSslConfiguration(m_tls ? *m_tls : trustedTlsConfiguration());

        QNetworkAccessManager *network = m_network.manager();
        if (!network)
            throw std::runtime_error("the application is closing");
        // The reply is released with deleteLater() because the coroutine may resume from within
        // one of the reply's own signals, where deleting it directly would destroy the sender. The
        // deleter also runs when a later step throws.
        std::unique_ptr<QNetworkReply, void (*)(QNetworkReply *)> reply(
            network->post(request, body(post)), [](QNetworkReply *r) { r->deleteLater(); });
        RedirectGuard::watch(reply.get());
        co_await reply.get();
        // Tested before the status, so that a refused redirect is reported with its target.
        if (const QUrl refused = RedirectGuard::refusedTarget(reply.get()); !refused.isEmpty())
            throw std::runtime_error("the collector redirected to another origin (" +
                                     refused.toString().toStdString() + "); not followed");

        // Without a status code no HTTP answer arrived, as after a failed connection or a timeout,
        // and the network error text is the useful message.
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        if (!status.isValid())
            throw std::runtime_error(reply->errorString().toStdString());
        qInfo().noquote() << QStringLiteral("[ApiService] Response: ") +
                                 redactSecrets(QString::fromUtf8(reply->readAll()));
        // Only 200 counts as taken: a 201 or 204 is printed as a failure and answers false, like a
        // 500.
        if (status.toInt() == 200) {
            qInfo().noquote() << "[ApiService] Log successfully sent to backend.";
            co_return true;
        }
        qWarning().noquote() << QStringLiteral("[ApiService] Failed to send log. Status code: ") +
                                    QString::number(status.toInt());
    } catch (const std::exception &e) {
        qWarning().noquote() << QStringLiteral("[ApiService] Error sending log to backend: ") +
                                    redactSecrets(QString::fromUtf8(e.what()));
    } catch (...) {
        qWarning().noquote() << "[ApiService] Error sending log to backend: unknown failure";
    }
    co_return false;
}

} // namespace zara
