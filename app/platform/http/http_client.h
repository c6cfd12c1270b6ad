#pragma once

#include "platform/http/http_client_options.h"
#include "platform/http/http_error.h"
#include "platform/http/http_interceptor.h"
#include "platform/http/http_request.h"
#include "platform/http/http_response.h"

#include <QList>
#include <QObject>
#include <memory>
#include <qcoro/qcorotask.h>

namespace zara {

class HttpTransport;
class SerialQueue;

// The shared HTTP client through which every REST request of the program goes (one instance,
// registered in the service locator by the sign-in module). It composes the request's address,
// runs the interceptor chain (its own content-type interceptor first, then those added), sends
// the request and answers the response with its decoded JSON body; every failure is thrown as
// HttpError, after the interceptors have seen it.
class HttpClient final : public QObject
{
public:
    explicit HttpClient(HttpClientOptions options = {}, QObject *parent = nullptr);
    ~HttpClient() override;

    const HttpClientOptions &options() const { return m_options; }
    HttpClientOptions &options() { return m_options; }

    void addInterceptor(std::shared_ptr<HttpInterceptor> interceptor);
    QList<std::shared_ptr<HttpInterceptor>> interceptors() const;

    QCoro::Task<HttpResponse> send(HttpRequest request);

private:
    struct Entry;
    QCoro::Task<> runRequestInterceptors(HttpRequest &request);
    QCoro::Task<> runErrorInterceptors(const HttpError &error);

    HttpClientOptions m_options;
    HttpTransport *m_transport;
    QList<std::shared_ptr<Entry>> m_chain;
};

} // namespace zara
