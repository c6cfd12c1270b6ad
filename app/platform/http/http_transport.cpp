/*
 * Carries one request over the network and turns its outcome into an HttpResponse or an HttpError.
 * composeUrl() must run first, since execute() reads only the finished request.url. execute()
 * checks the request, builds Qt's form of it, sends it and waits for the reply to finish, while
 * ExchangeMonitor enforces time-outs, cancelling and the size limit by aborting the reply and
 * noting why. After the wait those notes are judged before Qt's own error, and the HTTP status
 * comes last.
 */
#include "platform/http/http_transport.h"

#include "platform/guarded_zone.h"
#include "platform/http/http_cancel_token.h"
#include "platform/http/http_error.h"
#include "platform/http/redirect_guard.h"
#include "platform/tls_trust.h"

#include <QFile>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QSslConfiguration>
#include <QTimer>
#include <memory>
#include <optional>
#include <qcoro/qcorosignal.h>

namespace zara {

namespace {

// Holds a reply for one exchange and lets it go with deleteLater. The reply may be deleted
// first, with its manager, while the exchange waits: the pointer then reads null.
class ReplyHolder
{
public:
    ReplyHolder() = default;
    ReplyHolder(const ReplyHolder &) = delete;
    ReplyHolder &operator=(const ReplyHolder &) = delete;
    // The exchange resumes from the reply's own finished signal, so deleting the reply here
    // directly could destroy it while it is still emitting.
    ~ReplyHolder()
    {
        if (m_reply)
            m_reply->deleteLater();
    }
    // Does not release a reply held before; execute() calls it once for each holder.
    void reset(QNetworkReply *reply) { m_reply = reply; }
    QNetworkReply *get() const { return m_reply.data(); }
    QNetworkReply *operator->() const { return m_reply.data(); }

private:
    QPointer<QNetworkReply> m_reply;
};

// Watches one reply: keeps the connect, send and receive time-outs by the phase the exchange is
// in, and aborts the reply on a time-out or a cancel, remembering which it was (Qt reports both
// as OperationCanceledError).
class ExchangeMonitor final : public QObject
{
public:
    // Keeps a reference to options, which must outlive the monitor; execute() passes its local
    // copy, declared earlier and so destroyed later.
    ExchangeMonitor(QNetworkReply *reply, const HttpClientOptions &options,
                    const HttpRequest &request, bool hasBody)
        : m_reply(reply)
        , m_options(options)
        , m_hasBody(hasBody)
    {
        m_timer.setSingleShot(true);
        connect(&m_timer, &QTimer::timeout, this, [this] { abort(timeoutKind()); });
        // A reply deleted with its manager while the exchange waits is never aborted later.
        connect(reply, &QObject::destroyed, this, [this] {
            m_timer.stop();
            m_deadline.stop();
        });
        connect(reply, &QNetworkReply::encrypted, this, [this] { connected(); });
        // Only noted, to tell a certificate problem from other handshake failures later. The
        // errors are not ignored, so Qt still fails the handshake.
        connect(reply, &QNetworkReply::sslErrors, this, [this] { m_sslErrors = true; });
        connect(reply, &QNetworkReply::uploadProgress, this,
                [this, progress = request.onSendProgress](qint64 sent, qint64 total) {
                    // Bytes sent prove that the connection is up; a plain http exchange has no
                    // encrypted signal to say so.
                    if (sent > 0)
                        connected();
                    if (progress && total > 0)
                        report(progress, sent, total);
                    // Each step restarts the send limit. With a body of 1000 bytes, 400 sent
                    // rearms the timer, and 1000 sent moves on to receiving.
                    if (m_phase == Phase::sending) {
                        if (total > 0 && sent >= total)
                            enter(Phase::receiving);
                        else
                            arm();
                    }
                });
        // Qt reports the request as sent once its head is out; a body ends with its progress.
        connect(reply, &QNetworkReply::requestSent, this, [this] { connected(); });
        // A server may answer before the whole body is out; any sign of the answer therefore ends
        // the sending phase. Later signs restart the receive limit, which makes it a limit on
        // pauses and not on the whole download.
        auto answerActivity = [this] {
            connected();
            if (m_phase != Phase::receiving)
                enter(Phase::receiving);
            else
                arm();
        };
        connect(reply, &QNetworkReply::metaDataChanged, this, answerActivity);
        connect(reply, &QNetworkReply::downloadProgress, this, answerActivity);
        connect(reply, &QIODevice::readyRead, this, answerActivity);
        if (request.cancelToken) {
            // The monitor is the context object, so the connection ends with it and a token shared
            // by many requests never calls a finished one.
            connect(request.cancelToken.get(), &HttpCancelToken::cancelled, this,
                    [this] { abort(HttpErrorKind::cancel); });
        }
        if (options.maxResponseBytes > 0) {
            // Qt stops reading once this much waits unread: the body cannot run far past the
            // limit before the check below has aborted it.
            reply->setReadBufferSize(2 * options.maxResponseBytes);
            connect(reply, &QNetworkReply::downloadProgress, this,
                    [this](qint64 received, qint64 total) {
                        // With a limit of 1000, an announced total of 5000 aborts at once. An
                        // unknown total is reported as -1 and passes, so the bytes received are
                        // checked too.
                        if (received > m_options.maxResponseBytes ||
                            total > m_options.maxResponseBytes) {
                            // Kept apart from the abort reason, so that execute() can name the
                            // limit. It also fails the request if the reply has already finished
                            // and abort() does nothing.
                            m_tooLarge = true;
                            abort(HttpErrorKind::unknown);
                        }
                    });
        }
        if (options.totalTimeout.count() > 0) {
            // Started once and not touched by phase changes, unlike m_timer, so progress cannot
            // extend it.
            m_deadline.setSingleShot(true);
            connect(&m_deadline, &QTimer::timeout, this, [this] { abort(timeoutKind()); });
            m_deadline.start(options.totalTimeout);
        }
        // Starts the connect limit, after all the signals have been wired.
        enter(Phase::connecting);
    }

    std::optional<HttpErrorKind> abortReason() const { return m_abortReason; }
    // Whether the answer was cut off for being larger than the options allow.
    bool wasTooLarge() const { return m_tooLarge; }
    bool sawCertificateErrors() const { return m_sslErrors; }

private:
    // The phase only moves forward, and sending is skipped without a body. Late upload progress
    // does not bring sending back.
    enum class Phase { connecting, sending, receiving };

    void connected()
    {
        if (m_phase == Phase::connecting)
            enter(m_hasBody ? Phase::sending : Phase::receiving);
    }

    void enter(Phase phase)
    {
        m_phase = phase;
        arm();
    }

    // Restarts the one phase timer with the current limit. With connect 5000 ms and send 0,
    // entering the sending phase stops the timer, as otherwise the connect limit would run on into
    // the upload.
    void arm()
    {
        const auto limit = m_phase == Phase::connecting ? m_options.connectTimeout
                           : m_phase == Phase::sending  ? m_options.sendTimeout
                                                        : m_options.receiveTimeout;
        if (limit.count() > 0)
            m_timer.start(limit);
        else
            m_timer.stop();
    }

    // Serves the total time-out as well, which is why that one too is reported under the current
    // phase.
    HttpErrorKind timeoutKind() const
    {
        switch (m_phase) {
        case Phase::connecting:
            return HttpErrorKind::connectionTimeout;
        case Phase::sending:
            return HttpErrorKind::sendTimeout;
        case Phase::receiving:
            return HttpErrorKind::receiveTimeout;
        }
        return HttpErrorKind::unknown;
    }

    void abort(HttpErrorKind reason)
    {
        // The first reason wins: a cancel that comes after a time-out does not change the error. A
        // finished reply is left alone.
        if (m_abortReason || !m_reply || m_reply->isFinished())
            return;
        // Noted now although the abort itself is queued. Should the reply finish by itself in
        // between, execute() still fails the request with this reason.
        m_abortReason = reason;
        m_timer.stop();
        m_deadline.stop();
        // Queued: aborting finishes the reply at once, which resumes the waiting request and
        // ends this monitor; that must not happen inside the monitor's own signal handler.
        QMetaObject::invokeMethod(m_reply, &QNetworkReply::abort, Qt::QueuedConnection);
    }

    static void report(const std::function<void(qint64, qint64)> &progress, qint64 sent,
                       qint64 total)
    {
        // An exception must not pass through Qt's signal delivery; it is reported and the upload
        // goes on.
        try {
            progress(sent, total);
        } catch (...) {
            GuardedZone::report(std::current_exception(), QStringLiteral("upload progress"));
        }
    }

    QPointer<QNetworkReply> m_reply;
    const HttpClientOptions &m_options;
    bool m_hasBody;
    Phase m_phase = Phase::connecting;
    QTimer m_timer;
    QTimer m_deadline;
    std::optional<HttpErrorKind> m_abortReason;
    bool m_sslErrors = false;
    bool m_tooLarge = false;
};

// Makes a name fit for a quoted header parameter: a"b becomes "a%22b". A raw quote would end the
// value early, and a raw line break would end the header line.
QByteArray quoted(const QString &text)
{
    QByteArray out = text.toUtf8();
    out.replace('\\', "%5C").replace('"', "%22").replace('\r', "%0D").replace('\n', "%0A");
    return '"' + out + '"';
}

// Returns a multipart without a parent, which the caller must take over. Until then the unique_ptr
// frees it, with the files opened so far, if a part fails.
QHttpMultiPart *buildMultipart(const MultipartForm &form, const HttpRequest &request)
{
    auto multipart = std::make_unique<QHttpMultiPart>(QHttpMultiPart::FormDataType);
    for (const MultipartForm::Part &part : form.orderedParts()) {
        QHttpPart http;
        QByteArray disposition = "form-data; name=" + quoted(part.name);
        if (part.isFile) {
            disposition += "; filename=" + quoted(part.fileName);
            http.setHeader(QNetworkRequest::ContentTypeHeader, part.contentType);
        }
        http.setHeader(QNetworkRequest::ContentDispositionHeader, disposition);
        if (!part.isFile) {
            http.setBody(part.value.toUtf8());
        } else if (!part.filePath.isEmpty()) {
            // A child of the multipart, because setBodyDevice() takes no ownership and the file
            // must stay open until the upload has read it.
            auto *file = new QFile(part.filePath, multipart.get());
            if (!file->open(QIODevice::ReadOnly)) {
                throw HttpError(HttpErrorKind::unknown,
                                QStringLiteral("Cannot read the file %1").arg(part.filePath),
                                request);
            }
            http.setBodyDevice(file);
        } else {
            http.setBody(part.data);
        }
        multipart->append(http);
    }
    return multipart.release();
}

nlohmann::json decode(const QByteArray &body, ResponseType type)
{
    switch (type) {
    case ResponseType::bytes:
        return nullptr;
    case ResponseType::text:
        // Going through QString replaces invalid UTF-8, so the JSON string holds valid text
        // whatever the server sent.
        return QString::fromUtf8(body).toStdString();
    case ResponseType::json:
        break;
    }
    // Tested before parsing: an empty body would otherwise count as invalid JSON and give an empty
    // string, not null.
    if (body.trimmed().isEmpty())
        return nullptr;
    // The last argument turns exceptions off, so bad input gives a discarded value. The body 12
    // becomes a number, while a bare word such as hello falls back to its text.
    nlohmann::json value =
        nlohmann::json::parse(body.constData(), body.constData() + body.size(), nullptr, false);
    if (value.is_discarded())
        return QString::fromUtf8(body).toStdString();
    return value;
}

HttpErrorKind classifyNetworkError(QNetworkReply::NetworkError error, bool certificateErrors)
{
    switch (error) {
    case QNetworkReply::TimeoutError:
        return HttpErrorKind::connectionTimeout;
    case QNetworkReply::SslHandshakeFailedError:
        // Qt uses the same code for an untrusted certificate and for other handshake failures; the
        // noted sslErrors signal tells them apart.
        return certificateErrors ? HttpErrorKind::badCertificate : HttpErrorKind::connectionError;
    case QNetworkReply::TooManyRedirectsError:
    case QNetworkReply::InsecureRedirectError:
        return HttpErrorKind::unknown;
    default:
        return HttpErrorKind::connectionError;
    }
}

HttpHeaders mergedHeaders(const HttpHeaders &defaults, const HttpHeaders &own)
{
    HttpHeaders merged = defaults;
    // All removals come before the first addition. In a single loop, a request's second value of a
    // name would remove its first, so X: 1 and X: 2 would end as X: 2 alone.
    for (const auto &[name, value] : own.entries())
        merged.remove(name);
    for (const auto &[name, value] : own.entries())
        merged.add(name, value);
    return merged;
}

} // namespace

HttpTransport::HttpTransport(QObject *parent)
    : QObject(parent)
{
}

QUrl HttpTransport::composeUrl(const HttpClientOptions &options, const HttpRequest &request)
{
    QString address;
    const QUrl pathUrl(request.path);
    // Both tests are needed: "items:7" parses as having a scheme but is a plain path, and a
    // relative path may carry "://" inside its query.
    if (!pathUrl.isRelative() && request.path.contains(QStringLiteral("://"))) {
        address = request.path;
    } else {
        // Base and path are joined as text, not resolved, so a base ending in "/api" keeps that
        // part before the path "/v1". No slash is added when both lack one.
        QString base = request.baseUrl.trimmed();
        if (base.isEmpty())
            base = options.baseUrl;
        else if (QUrl(base).isRelative() && !options.baseUrl.isEmpty())
            base = QUrl(options.baseUrl).resolved(QUrl(base)).toString();
        // One slash where a base ending in "/" meets a path starting with "/".
        if (base.endsWith(u'/') && request.path.startsWith(u'/'))
            address = base + request.path.mid(1);
        else
            address = base + request.path;
    }

    QUrl url(address, QUrl::TolerantMode);
    QueryParams query = options.queryParameters;
    query.merge(request.query);
    const QString encoded = query.encode();
    // Parameters already in the address stay in front: a=1 there and b=2 here give a=1&b=2. With
    // nothing to add, the address is left as it is.
    if (!encoded.isEmpty()) {
        const QString present = url.query(QUrl::FullyEncoded);
        url.setQuery(present.isEmpty() ? encoded : present + u'&' + encoded, QUrl::TolerantMode);
    }
    return url;
}

// Holds the request by reference across the wait, so the caller must keep it alive until the task
// ends, as HttpClient::send() does.
QCoro::Task<HttpResponse> HttpTransport::execute(const HttpRequest &request,
                                                 const HttpClientOptions &clientOptions)
{
    const HttpClientOptions options = clientOptions; // the caller may change its own meanwhile
    const QUrl &url = request.url;
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        throw HttpError(HttpErrorKind::unknown,
                        QStringLiteral("Only http and https addresses can be requested"), request);
    }
    // Needed besides the monitor's connection: a token cancelled earlier has already emitted its
    // signal and will not do so again.
    if (request.cancelToken && request.cancelToken->isCancelled())
        throw HttpError(HttpErrorKind::cancel, QStringLiteral("The request was cancelled"),
                        request);
    QNetworkAccessManager *manager = m_network.manager();
    if (!manager)
        throw HttpError(HttpErrorKind::cancel, QStringLiteral("The application is closing"),
                        request);

    QNetworkRequest wire(url);
    RedirectGuard::prepare(wire);
    wire.setTransferTimeout(0); // the monitor keeps the time-outs
    QSslConfiguration tls = trustedTlsConfiguration();
    if (!options.caCertificates.isEmpty())
        tls.addCaCertificates(options.caCertificates);
    wire.setSslConfiguration(tls);
    const HttpHeaders headers = mergedHeaders(options.headers, request.headers);
    for (const auto &[name, value] : headers.entries()) {
        // setRawHeader() replaces the value set before, so repeated names are joined into one. X:
        // 1 and X: 2 give "1, 2", written twice with the same result.
        const QList<QByteArray> all = headers.values(name);
        wire.setRawHeader(name, all.join(", "));
    }

    ReplyHolder reply;
    bool hasBody = true;
    if (const auto *json = std::get_if<nlohmann::json>(&request.body)) {
        // Compact output; invalid UTF-8 in a string is replaced, where the default handler would
        // throw.
        const std::string text =
            json->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        reply.reset(
            manager->sendCustomRequest(wire, request.method, QByteArray::fromStdString(text)));
    } else if (const auto *ordered = std::get_if<nlohmann::ordered_json>(&request.body)) {
        const std::string text =
            ordered->dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
        reply.reset(
            manager->sendCustomRequest(wire, request.method, QByteArray::fromStdString(text)));
    } else if (const auto *form = std::get_if<MultipartForm>(&request.body)) {
        QHttpMultiPart *multipart = buildMultipart(*form, request);
        reply.reset(manager->sendCustomRequest(wire, request.method, multipart));
        // The upload reads from the multipart until it ends, so the reply owns it and both go
        // together.
        multipart->setParent(reply.get());
    } else {
        // Lets the monitor go from connecting straight to receiving.
        hasBody = false;
        reply.reset(manager->sendCustomRequest(wire, request.method));
    }

    RedirectGuard::watch(reply.get());
    // Declared after the reply holder, so it is destroyed before the holder lets go of the reply.
    ExchangeMonitor monitor(reply.get(), options, request, hasBody);
    if (!reply->isFinished())
        co_await qCoro(reply.get(), &QNetworkReply::finished);

    // Comes before the abort reason, which is "unknown" in this case and would be worded as a
    // time-out below.
    if (monitor.wasTooLarge()) {
        throw HttpError(
            HttpErrorKind::unknown,
            QStringLiteral("The answer is larger than %1 bytes").arg(options.maxResponseBytes),
            request);
    }
    if (const auto reason = monitor.abortReason()) {
        const QString text =
            *reason == HttpErrorKind::cancel
                ? QStringLiteral("The request was cancelled")
                : QStringLiteral("The request timed out (%1)").arg(toString(*reason));
        throw HttpError(*reason, text, request);
    }
    if (const QUrl refused = RedirectGuard::refusedTarget(reply.get()); !refused.isEmpty()) {
        throw HttpError(HttpErrorKind::unknown,
                        QStringLiteral("The server redirected to another origin (%1); the "
                                       "redirect was not followed")
                            .arg(refused.toString()),
                        request);
    }
    const QNetworkReply::NetworkError error = reply->error();
    // closeAll() aborts replies without the monitor and closes the network first, so a missing
    // manager shows that the application's end was the cause.
    if (error == QNetworkReply::OperationCanceledError && !m_network.manager())
        throw HttpError(HttpErrorKind::cancel, QStringLiteral("The application is closing"),
                        request);
    if (error == QNetworkReply::OperationCanceledError)
        throw HttpError(HttpErrorKind::unknown, QStringLiteral("The transfer was aborted"),
                        request);
    // This range covers connection and proxy failures. Qt's codes for HTTP statuses such as 404
    // lie above it and go on to the status check, so their answer can be read. A cancelled
    // operation lies inside it and is therefore handled before.
    if (error >= QNetworkReply::ConnectionRefusedError &&
        error <= QNetworkReply::UnknownProxyError) {
        throw HttpError(classifyNetworkError(error, monitor.sawCertificateErrors()),
                        reply->errorString(), request);
    }

    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // Without a status there was no HTTP answer to hand over, whatever the error code says.
    if (!status.isValid())
        throw HttpError(HttpErrorKind::unknown, reply->errorString(), request);

    HttpResponse response;
    response.status = status.toInt();
    for (const auto &[name, value] : reply->rawHeaderPairs())
        response.headers.add(name, value);
    response.body = reply->readAll();
    response.data = decode(response.body, request.responseType);
    response.url = reply->url();
    // Checked after decoding, so the error for a 404 with a JSON body carries the parsed value in
    // its response.
    if (response.status < 200 || response.status > 299) {
        throw HttpError(HttpErrorKind::badResponse,
                        QStringLiteral("The server answered with status %1").arg(response.status),
                        request, std::move(response));
    }
    co_return response;
}

} // namespace zara
