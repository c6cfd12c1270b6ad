#pragma once

#include "support/async.h"
#include "support/test_ca.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QSslCertificate>
#include <QString>
#include <algorithm>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <qcoro/qcorotask.h>
#include <stdexcept>
#include <vector>

class QSslServer;
class QSslSocket;

namespace zara::test {

using RawHeaders = QList<QPair<QByteArray, QByteArray>>;

// One request as the fake backend received it, before any interpretation.
struct CapturedRequest
{
    QByteArray method;
    QString path;        // as sent, without the query
    QByteArray rawQuery; // as sent, after "?" (empty when there was none)
    RawHeaders headers;  // in arrival order, names as sent
    QByteArray body;

    // The first value of a header (names compared without case); empty when absent.
    QByteArray header(const QByteArray &name) const;
    bool hasHeader(const QByteArray &name) const;
    // The body parsed as JSON (throws nlohmann::json::parse_error when it is not JSON).
    nlohmann::json json() const;
};

// A canned answer of the fake backend.
struct FakeResponse
{
    int status = 200;
    RawHeaders headers;
    QByteArray body;
    int delayMs = 0; // answer this long after the request arrived (to provoke time-outs)

    static FakeResponse json(const nlohmann::json &body, int status = 200);
    static FakeResponse text(const QByteArray &body, int status = 200,
                             const QByteArray &contentType = "text/plain; charset=utf-8");
    static FakeResponse empty(int status);

    FakeResponse &withHeader(const QByteArray &name, const QByteArray &value);
    FakeResponse &after(int ms);
};

// An HTTPS server on 127.0.0.1 (a free port) that stands in for the company's backend in tests.
// Its certificate is issued for 127.0.0.1 and localhost by a test authority; clients trust it by
// adding caCertificates() to their TLS configuration. Answers are set per route (method and
// path) or by a fallback handler; every request is captured for assertions. Speaks HTTP/1.1
// with Content-Length bodies and keep-alive; chunked request bodies are not understood.
class FakeBackend final : public QObject
{
    Q_OBJECT
public:
    using Handler = std::function<FakeResponse(const CapturedRequest &)>;

    explicit FakeBackend(QObject *parent = nullptr);
    // A backend whose certificate comes from another authority (for "untrusted" cases).
    explicit FakeBackend(const TestCertificateAuthority &authority, QObject *parent = nullptr);
    ~FakeBackend() override;

    quint16 port() const;
    // Listens on `port` of 127.0.0.1 instead of the free one it chose; false (still listening
    // where it was) when that port is taken.
    bool moveTo(quint16 port);
    // "127.0.0.1:<port>": the server address as the session cache stores it.
    QString address() const;
    // "https://127.0.0.1:<port>" followed by path.
    QString url(const QString &path = {}) const;
    // The certificates a client must trust to talk to this backend.
    QList<QSslCertificate> caCertificates() const;

    // Answers requests with this method and path (without query); a later route for the same
    // method and path replaces the earlier one. An empty method matches every method.
    void on(const QByteArray &method, const QString &path, FakeResponse response);
    void on(const QByteArray &method, const QString &path, Handler handler);
    // Answers requests that match no route (by default 404 with {"code": "NOT_FOUND"}).
    void setFallback(Handler handler);

    const QList<CapturedRequest> &requests() const { return m_requests; }
    // The raw queries of the requests so far, sorted: for requests sent at once, whose order of
    // arrival is not fixed.
    std::vector<QByteArray> sortedQueries() const
    {
        std::vector<QByteArray> queries;
        for (const CapturedRequest &request : m_requests)
            queries.push_back(request.rawQuery);
        std::sort(queries.begin(), queries.end());
        return queries;
    }
    // The most recent request (an empty one when none arrived yet).
    CapturedRequest lastRequest() const;
    // Runs the event loop until at least count requests arrived; answers whether they did.
    bool waitForRequests(int count, int timeoutMs = 20000) const;
    void clearRequests() { m_requests.clear(); }
    // Runs the event loop until every request that arrived has had its answer sent (delayed
    // answers included); answers whether that happened in time. The client may still be reading.
    bool waitUntilAnswered(int timeoutMs = 20000) const;
    // Runs the event loop until every request is answered and no new one arrived for quietMs:
    // for a screen whose answers lead to further requests. Answers whether that happened in time.
    bool waitUntilQuiet(int quietMs = 200, int timeoutMs = 20000) const;
    // "METHOD path?query" of each request so far, one a line (for failure messages).
    QString describeRequests() const;

private:
    struct Connection;
    void start(const TestCertificateAuthority &authority);
    void accept();
    void readFrom(QSslSocket *socket);
    void respond(QSslSocket *socket, const CapturedRequest &request);
    FakeResponse answerFor(const CapturedRequest &request) const;

    QSslServer *m_server = nullptr;
    QList<QSslCertificate> m_trusted;
    std::map<std::pair<QByteArray, QString>, Handler> m_routes;
    Handler m_fallback;
    QList<CapturedRequest> m_requests;
    int m_unanswered = 0; // requests whose answer is not sent yet
    std::map<QSslSocket *, std::shared_ptr<Connection>> m_connections;
};

// Runs the event loop until a request's task completes and answers its value, or rethrows what
// it threw (QCoro::waitFor never comes back from a task that throws). Gives up after timeoutMs.
template <typename T> T awaitReply(QCoro::Task<T> task, int timeoutMs = 60000)
{
    std::optional<T> value;
    std::exception_ptr error;
    bool done = false;
    auto run = [&]() -> QCoro::Task<> {
        try {
            value.emplace(co_await std::move(task));
        } catch (...) {
            error = std::current_exception();
        }
        done = true;
    };
    auto running = run();
    if (!waitUntil([&] { return done; }, timeoutMs))
        throw std::runtime_error("the request did not complete in time");
    if (error)
        std::rethrow_exception(error);
    return std::move(*value);
}

} // namespace zara::test
