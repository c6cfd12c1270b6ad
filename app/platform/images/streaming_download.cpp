/*
 * Streams a GET into a temporary file and renames that file to the target at the end. One
 * coroutine checks the address and target, sends the request and waits; meanwhile signal handlers
 * and two timers work on its local variables by reference. They report trouble through stalled,
 * tooLarge and writeFailed and abort the reply, which ends the wait. The coroutine then turns the
 * flags and the HTTP status into one error text.
 */
#include "platform/images/streaming_download.h"

#include "platform/http/app_bound_network.h"
#include "platform/images/loggable_address.h"
#include "platform/tls_trust.h"

#include <QFile>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QSslConfiguration>
#include <QTemporaryFile>
#include <QTimer>
#include <QUrl>
#include <memory>
#include <qcoro/qcoronetworkreply.h>

Q_LOGGING_CATEGORY(lcStreamingDownload, "zara.download")

namespace zara {

QCoro::Task<QString> StreamingDownload::run(QString url, QString target, HttpClientOptions options,
                                            Limits limits)
{
    const QUrl address(url, QUrl::StrictMode);
    const QString scheme = address.scheme().toLower();
    if (!address.isValid() || address.isRelative() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        co_return QStringLiteral("Invalid URL: ") + url;
    if (QFile::exists(target))
        co_return QStringLiteral("The file exists already");

    // Placed beside target so that the final rename stays within one folder. The file is deleted
    // with temp, which covers every early return until auto-removal is switched off.
    auto temp = std::make_unique<QTemporaryFile>(target + QStringLiteral(".XXXXXX.part"));
    if (!temp->open())
        co_return temp->errorString();

    AppBoundNetwork network;
    QNetworkRequest request(address);
    QSslConfiguration tls = trustedTlsConfiguration();
    // The extra certificates are added to the usual ones, not put in their place.
    if (!options.caCertificates.isEmpty()) {
        QList<QSslCertificate> trusted = tls.caCertificates();
        trusted.append(options.caCertificates);
        tls.setCaCertificates(trusted);
    }
    request.setSslConfiguration(tls);
    QNetworkReply *reply = network.manager() ? network.manager()->get(request) : nullptr;
    if (!reply)
        co_return QStringLiteral("The application is closing");
    bool stalled = false;
    bool writeFailed = false;
    bool tooLarge = false;
    qint64 written = 0;
    QTimer watchdog;
    watchdog.setSingleShot(true);
    // The watchdog restarts with each arrival and so measures silence, while the deadline is
    // started once. With the default limits, a server that sends a little every 20 seconds passes
    // the 30-second watchdog but is cut off after 30 minutes.
    watchdog.setInterval(int(limits.inactivity.count()));
    QTimer deadline;
    deadline.setSingleShot(true);
    deadline.setInterval(int(limits.total.count()));
    auto stall = [&] {
        stalled = true;
        reply->abort();
    };
    QObject::connect(&watchdog, &QTimer::timeout, reply, stall);
    QObject::connect(&deadline, &QTimer::timeout, reply, stall);
    // Each chunk goes to the file as it comes, counted against the size limit.
    auto keep = [&](const QByteArray &chunk) {
        // Counted before writing: a body of exactly maxBytes passes, and the chunk that goes one
        // byte over is not written.
        written += chunk.size();
        if (written > limits.maxBytes) {
            tooLarge = true;
            return false;
        }
        if (temp->write(chunk) != chunk.size()) {
            writeFailed = true;
            return false;
        }
        return true;
    };
    // An announced length over the limit ends the download early. Without that header, the count
    // in keep does the work.
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [&] {
        const QVariant announced = reply->header(QNetworkRequest::ContentLengthHeader);
        if (announced.isValid() && announced.toLongLong() > limits.maxBytes) {
            tooLarge = true;
            reply->abort();
        }
    });
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [&] {
        watchdog.start();
        if (tooLarge || writeFailed)
            return;
        if (!keep(reply->readAll()))
            reply->abort();
    });
    watchdog.start();
    deadline.start();
    auto replyAwaiter = qCoro(reply);
    auto finishing = replyAwaiter.waitForFinished();
    co_await finishing;
    watchdog.stop();
    deadline.stop();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Picks up bytes still unread when the reply finished. The result is not needed, since keep
    // sets the flags tested below.
    if (reply->isOpen() && !stalled && !writeFailed && !tooLarge)
        keep(reply->readAll());
    // The flags come first because an aborted reply carries an error of its own, which would hide
    // the real cause. A 404 gives "Network error: 404"; with no HTTP answer the status is 0 and
    // the socket's text is used.
    QString error;
    if (stalled)
        error = QStringLiteral("Request timeout");
    else if (tooLarge)
        error = QStringLiteral("The file is too large");
    else if (writeFailed)
        error = temp->errorString();
    else if (status != 200)
        error = status > 0 ? QStringLiteral("Network error: %1").arg(status)
                           : QStringLiteral("SocketException: ") + reply->errorString();
    reply->deleteLater();
    if (!error.isEmpty()) {
        qCInfo(lcStreamingDownload).noquote()
            << "download failed:" << loggableAddress(address) << error;
        co_return error; // the temporary file goes with temp
    }
    // Pushes out buffered bytes while temp still owns the file, so a full disk is reported here
    // and the file is removed.
    if (!temp->flush())
        co_return temp->errorString();
    // Renamed into place only when complete; rename refuses an existing target.
    temp->setAutoRemove(false);
    const QString partPath = temp->fileName();
    temp->close();
    if (!QFile::rename(partPath, target)) {
        // Auto-removal is off by now, so the part file has to be deleted by hand. The rename also
        // fails if target appeared during the download.
        QFile::remove(partPath);
        co_return QStringLiteral("The file could not be written");
    }
    // Temporary files are created for the owner alone; this widens the result to 0644.
    QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                      QFileDevice::ReadGroup | QFileDevice::ReadOther);
    co_return QString();
}

} // namespace zara
