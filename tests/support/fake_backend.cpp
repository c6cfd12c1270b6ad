/*
 * Runs an HTTPS server on the event loop that parses requests, records them and answers from a
 * route table. Bytes go from accept to readFrom, which cuts one complete request out of the
 * connection's buffer and hands it to respond; answerFor picks the handler, and the answer is
 * written at once or after its delay. Writing it leads back to readFrom, so that requests queued
 * on a kept-alive connection are taken in turn. The wait functions watch the captured requests and
 * the count of unanswered ones while the event loop runs.
 */
#include "support/fake_backend.h"

#include "support/async.h"

#include <QElapsedTimer>
#include <QHostAddress>
#include <QSslConfiguration>
#include <QSslServer>
#include <QSslSocket>
#include <QStringList>
#include <QTimer>
#include <algorithm>
#include <stdexcept>

namespace zara::test {

namespace {

// Statuses not listed get a placeholder: 429 goes out as "HTTP/1.1 429 Status".
QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 201:
        return "Created";
    case 204:
        return "No Content";
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    case 502:
        return "Bad Gateway";
    case 503:
        return "Service Unavailable";
    default:
        return "Status";
    }
}

const QByteArray kHeaderEnd = "\r\n\r\n";

} // namespace

QByteArray CapturedRequest::header(const QByteArray &name) const
{
    for (const auto &[key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

// Tells a missing header from one sent with an empty value; header() returns empty for both.
bool CapturedRequest::hasHeader(const QByteArray &name) const
{
    for (const auto &entry : headers) {
        if (entry.first.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// An empty body is not JSON either, so it throws too.
nlohmann::json CapturedRequest::json() const
{
    return nlohmann::json::parse(body.constData(), body.constData() + body.size());
}

FakeResponse FakeResponse::json(const nlohmann::json &body, int status)
{
    FakeResponse response;
    response.status = status;
    response.body = QByteArray::fromStdString(body.dump());
    response.headers.emplaceBack("Content-Type", "application/json; charset=utf-8");
    return response;
}

FakeResponse FakeResponse::text(const QByteArray &body, int status, const QByteArray &contentType)
{
    FakeResponse response;
    response.status = status;
    response.body = body;
    response.headers.emplaceBack("Content-Type", contentType);
    return response;
}

FakeResponse FakeResponse::empty(int status)
{
    FakeResponse response;
    response.status = status;
    return response;
}

FakeResponse &FakeResponse::withHeader(const QByteArray &name, const QByteArray &value)
{
    headers.emplaceBack(name, value);
    return *this;
}

FakeResponse &FakeResponse::after(int ms)
{
    delayMs = ms;
    return *this;
}

// What is known of one client connection: bytes not parsed yet, and whether an answer is due
// (requests on one connection are answered in order, one at a time).
struct FakeBackend::Connection
{
    QByteArray buffer;
    bool answering = false;
};

FakeBackend::FakeBackend(QObject *parent)
    : QObject(parent)
{
    start(TestCertificateAuthority::shared());
}

FakeBackend::FakeBackend(const TestCertificateAuthority &authority, QObject *parent)
    : QObject(parent)
{
    start(authority);
}

FakeBackend::~FakeBackend()
{
    for (auto &[socket, connection] : m_connections) {
        // Disconnected first: abort() emits disconnected, whose handler would erase the entry from
        // m_connections in the middle of this loop.
        socket->disconnect(this);
        socket->abort();
        socket->deleteLater();
    }
}

void FakeBackend::start(const TestCertificateAuthority &authority)
{
    m_trusted = {authority.certificate()};
    const TlsIdentity identity = authority.issueServerIdentity();

    QSslConfiguration config = QSslConfiguration::defaultConfiguration();
    config.setLocalCertificate(identity.certificate);
    config.setPrivateKey(identity.privateKey);
    config.setPeerVerifyMode(QSslSocket::VerifyNone); // clients present no certificate

    m_server = new QSslServer(this);
    m_server->setSslConfiguration(config);
    // This signal comes once a connection is in the pending queue, which for a TLS server is after
    // the handshake; newConnection does not promise that.
    connect(m_server, &QTcpServer::pendingConnectionAvailable, this, &FakeBackend::accept);
    if (!m_server->listen(QHostAddress::LocalHost, 0))
        throw std::runtime_error("fake backend: cannot listen on 127.0.0.1");

    m_fallback = [](const CapturedRequest &) {
        return FakeResponse::json({{"code", "NOT_FOUND"}, {"message", "No route"}}, 404);
    };
}

quint16 FakeBackend::port() const
{
    return m_server->serverPort();
}

// Only the listening socket moves; connections already accepted stay open. The old port is
// released before the new one is tried, so a failed move has to take it again, and throws if that
// fails too.
bool FakeBackend::moveTo(quint16 port)
{
    if (port == m_server->serverPort())
        return true;
    const quint16 before = m_server->serverPort();
    m_server->close();
    if (m_server->listen(QHostAddress::LocalHost, port))
        return true;
    if (!m_server->listen(QHostAddress::LocalHost, before))
        throw std::runtime_error("fake backend: cannot listen on 127.0.0.1 again");
    return false;
}

QString FakeBackend::address() const
{
    return QStringLiteral("127.0.0.1:%1").arg(port());
}

QString FakeBackend::url(const QString &path) const
{
    return QStringLiteral("https://") + address() + path;
}

QList<QSslCertificate> FakeBackend::caCertificates() const
{
    return m_trusted;
}

void FakeBackend::on(const QByteArray &method, const QString &path, FakeResponse response)
{
    on(method, path, [response](const CapturedRequest &) { return response; });
}

void FakeBackend::on(const QByteArray &method, const QString &path, Handler handler)
{
    // Methods are stored in upper case, as answerFor looks them up. An empty method stays empty
    // and becomes the key of the route for every method.
    m_routes[{method.toUpper(), path}] = std::move(handler);
}

void FakeBackend::setFallback(Handler handler)
{
    m_fallback = std::move(handler);
}

CapturedRequest FakeBackend::lastRequest() const
{
    return m_requests.isEmpty() ? CapturedRequest{} : m_requests.last();
}

// The count covers all requests captured since the last clearRequests, not just those that arrive
// during the wait.
bool FakeBackend::waitForRequests(int count, int timeoutMs) const
{
    return waitUntil([&] { return m_requests.size() >= count; }, timeoutMs);
}

bool FakeBackend::waitUntilAnswered(int timeoutMs) const
{
    return waitUntil([&] { return m_unanswered == 0; }, timeoutMs);
}

// Each round notes the request count, waits for the answers, then lets quietMs pass. If 3 requests
// were seen and an answer leads to a fourth, the counts differ and another round starts. The
// deadline is checked after the quiet period, so the call can outlast timeoutMs by about quietMs.
bool FakeBackend::waitUntilQuiet(int quietMs, int timeoutMs) const
{
    QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        const qsizetype seen = m_requests.size();
        if (!waitUntilAnswered(int(std::max<qint64>(deadline.remainingTime(), 0))))
            return false;
        spin(quietMs);
        if (m_requests.size() == seen && m_unanswered == 0)
            return true;
        if (deadline.hasExpired())
            return false;
    }
}

QString FakeBackend::describeRequests() const
{
    QStringList lines;
    for (const CapturedRequest &request : m_requests)
        lines << QString::fromLatin1(request.method) + QLatin1Char(' ') + request.path +
                     (request.rawQuery.isEmpty()
                          ? QString()
                          : QLatin1Char('?') + QString::fromLatin1(request.rawQuery));
    return lines.join(QLatin1Char('\n'));
}

void FakeBackend::accept()
{
    while (m_server->hasPendingConnections()) {
        auto *socket = qobject_cast<QSslSocket *>(m_server->nextPendingConnection());
        if (!socket)
            continue;
        // Shared, so that a pending answer can still use the state after a disconnect has erased
        // this entry.
        m_connections[socket] = std::make_shared<Connection>();
        connect(socket, &QIODevice::readyRead, this, [this, socket] { readFrom(socket); });
        connect(socket, &QAbstractSocket::disconnected, this, [this, socket] {
            m_connections.erase(socket);
            socket->deleteLater();
        });
        // Bytes that arrived before readyRead was connected would raise no signal of their own.
        readFrom(socket);
    }
}

void FakeBackend::readFrom(QSslSocket *socket)
{
    auto it = m_connections.find(socket);
    if (it == m_connections.end())
        return;
    std::shared_ptr<Connection> connection = it->second;
    connection->buffer += socket->readAll();
    // Bytes that come during an answer are only collected; the send step in respond calls readFrom
    // again to parse them.
    if (connection->answering)
        return;

    const qsizetype headerEnd = connection->buffer.indexOf(kHeaderEnd);
    if (headerEnd < 0)
        return;

    CapturedRequest request;
    // Splitting at the line feed leaves a carriage return on each line, which trimmed() removes.
    // "GET /a?b=1 HTTP/1.1" gives method "GET", path "/a" and rawQuery "b=1"; percent-encoding is
    // left as sent.
    const QList<QByteArray> lines = connection->buffer.left(headerEnd).split('\n');
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    request.method = requestLine.value(0);
    const QByteArray target = requestLine.value(1);
    const qsizetype question = target.indexOf('?');
    request.path = QString::fromUtf8(question < 0 ? target : target.left(question));
    request.rawQuery = question < 0 ? QByteArray() : target.mid(question + 1);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        const qsizetype colon = line.indexOf(':');
        if (colon > 0)
            request.headers.emplaceBack(line.left(colon).trimmed(), line.mid(colon + 1).trimmed());
    }

    // Without a Content-Length this is 0 and the request ends with its head. With the head ending
    // at 100 and a length of 20, the total is 100 + 4 + 20 = 124 bytes. Until they are all there
    // the buffer stays untouched, and the next read parses the head afresh.
    const qsizetype length = request.header("Content-Length").toLongLong();
    const qsizetype total = headerEnd + kHeaderEnd.size() + length;
    if (connection->buffer.size() < total)
        return;
    request.body = connection->buffer.mid(headerEnd + kHeaderEnd.size(), length);
    connection->buffer.remove(0, total);

    // Recorded before the handler runs, so a handler already finds its own request in requests().
    m_requests.append(request);
    respond(socket, request);
}

// The socket must still be in m_connections. The handler runs as soon as the request is complete;
// a delay holds back only the sending of its answer.
void FakeBackend::respond(QSslSocket *socket, const CapturedRequest &request)
{
    auto connection = m_connections.at(socket);
    // Set before the handler is called, so that bytes read while it runs do not start a second
    // answer.
    connection->answering = true;
    const FakeResponse response = answerFor(request);
    const bool close = request.header("Connection").toLower() == "close";

    // The client may leave during the delay and the socket be deleted; the guard then turns null.
    QPointer<QSslSocket> guard(socket);
    ++m_unanswered;
    auto send = [this, guard, response, close, connection] {
        // Counted down even when the client has gone, or waitUntilAnswered would run into its
        // time-out.
        --m_unanswered;
        if (!guard || guard->state() != QAbstractSocket::ConnectedState)
            return;
        QByteArray out = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' +
                         reasonPhrase(response.status) + "\r\n";
        for (const auto &[name, value] : response.headers)
            out += name + ": " + value + "\r\n";
        // Added to every answer from the actual body size; a handler that sets this header itself
        // would send it twice.
        out += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
        out += close ? "Connection: close\r\n" : "Connection: keep-alive\r\n";
        out += "\r\n" + response.body;
        guard->write(out);
        connection->answering = false;
        if (close) {
            // Closes only after the bytes just written have gone out.
            guard->disconnectFromHost();
            return;
        }
        readFrom(guard.data()); // a next request may already be waiting
    };
    if (response.delayMs > 0) {
        // Tied to the backend, so a delayed answer is dropped when the backend is destroyed first.
        QTimer::singleShot(response.delayMs, this, send);
    } else {
        send();
    }
}

// A route for the exact method wins over one for every method, and the fallback comes last. Paths
// must match exactly, case included.
FakeResponse FakeBackend::answerFor(const CapturedRequest &request) const
{
    auto it = m_routes.find({request.method.toUpper(), request.path});
    if (it == m_routes.end())
        it = m_routes.find({QByteArray(), request.path});
    return it != m_routes.end() ? it->second(request) : m_fallback(request);
}

} // namespace zara::test
