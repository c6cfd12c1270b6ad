/*
 * Completes the address of each request and passes it to the one transport the client owns;
 * download() is a send() that asks for bytes.
 */
#include "platform/http/plain_http_client.h"

#include "platform/http/http_transport.h"

namespace zara {

PlainHttpClient::PlainHttpClient(HttpClientOptions options, QObject *parent)
    : QObject(parent)
    , m_options(std::move(options))
    , m_transport(new HttpTransport(this))
{
}

QCoro::Task<HttpResponse> PlainHttpClient::send(HttpRequest request)
{
    // The transport needs a composed url and a request that outlives the exchange; this by-value
    // parameter lives in the coroutine's frame until then.
    request.url = HttpTransport::composeUrl(m_options, request);
    co_return co_await m_transport->execute(request, m_options);
}

QCoro::Task<HttpResponse> PlainHttpClient::download(QString url)
{
    HttpRequest request;
    request.path = url;
    request.responseType = ResponseType::bytes;
    auto sending = send(std::move(request));
    co_return co_await sending;
}

} // namespace zara
