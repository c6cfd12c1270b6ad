/*
 * Passes a request through a chain of interceptors and the transport, and ends a failure on that
 * way as one HttpError. send() composes the address, runs the request steps and executes the
 * exchange; when that fails, it runs the error steps over the same chain and then throws. A chain
 * entry has separate queues for requests and errors, so waiting for a turn in one does not hold up
 * the other.
 */
#include "platform/http/http_client.h"

#include "platform/guarded_zone.h"
#include "platform/http/content_type_interceptor.h"
#include "platform/http/http_transport.h"
#include "platform/http/serial_queue.h"

#include <optional>

namespace zara {

struct HttpClient::Entry
{
    std::shared_ptr<HttpInterceptor> interceptor;
    SerialQueue requests; // turns of a queued interceptor
    SerialQueue errors;
};

HttpClient::HttpClient(HttpClientOptions options, QObject *parent)
    : QObject(parent)
    , m_options(std::move(options))
    , m_transport(new HttpTransport(this))
{
    // Added first, so that interceptors added later already see the Content-Type header.
    addInterceptor(std::make_shared<ContentTypeInterceptor>());
}

HttpClient::~HttpClient() = default;

void HttpClient::addInterceptor(std::shared_ptr<HttpInterceptor> interceptor)
{
    auto entry = std::make_shared<Entry>();
    entry->interceptor = std::move(interceptor);
    m_chain.append(std::move(entry));
}

QList<std::shared_ptr<HttpInterceptor>> HttpClient::interceptors() const
{
    QList<std::shared_ptr<HttpInterceptor>> list;
    for (const auto &entry : m_chain)
        list.append(entry->interceptor);
    return list;
}

QCoro::Task<> HttpClient::runRequestInterceptors(HttpRequest &request)
{
    const auto chain = m_chain; // an interceptor added meanwhile joins from the next request
    for (const auto &entry : chain) {
        // Lives until the end of the loop body, so the turn is held while onRequest runs, even
        // across its waits.
        SerialQueue::Ticket turn;
        if (entry->interceptor->isQueued())
            turn = co_await entry->requests.acquire();
        co_await entry->interceptor->onRequest(request);
    }
}

QCoro::Task<> HttpClient::runErrorInterceptors(const HttpError &error)
{
    // The error reference stays valid across the waits below because send() keeps the error in its
    // own frame.
    const auto chain = m_chain;
    for (const auto &entry : chain) {
        SerialQueue::Ticket turn;
        if (entry->interceptor->isQueued())
            turn = co_await entry->errors.acquire();
        try {
            co_await entry->interceptor->onError(error);
        } catch (...) {
            // The caller still gets the original failure; the interceptor's own is reported.
            GuardedZone::report(std::current_exception(), QStringLiteral("HTTP error interceptor"));
        }
    }
}

QCoro::Task<HttpResponse> HttpClient::send(HttpRequest request)
{
    request.url = HttpTransport::composeUrl(m_options, request);
    // Filled by the handlers and used after them, because C++ allows no co_await inside a catch
    // block.
    std::optional<HttpError> failure;
    try {
        co_await runRequestInterceptors(request);
        co_return co_await m_transport->execute(request, m_options);
    } catch (const HttpError &error) {
        failure = error;
    } catch (const std::exception &error) {
        failure.emplace(HttpErrorKind::unknown, QString::fromUtf8(error.what()), request);
    } catch (...) {
        failure.emplace(HttpErrorKind::unknown, QStringLiteral("Unknown failure"), request);
    }
    co_await runErrorInterceptors(*failure);
    throw *failure;
}

} // namespace zara
