#pragma once

#include "platform/http/http_client_options.h"
#include "platform/http/http_request.h"
#include "platform/http/http_response.h"

#include <QObject>
#include <qcoro/qcorotask.h>

namespace zara {

class HttpTransport;

// A client without interceptors (no session credentials) for downloads, images and the few
// posts that must not go through the shared client. It sends only to http and https addresses:
// any other scheme (file, data, ftp, ...) fails with HttpError of kind unknown before anything
// is read or sent. Failures are HttpError as with HttpClient.
class PlainHttpClient final : public QObject
{
public:
    explicit PlainHttpClient(HttpClientOptions options = {}, QObject *parent = nullptr);

    const HttpClientOptions &options() const { return m_options; }
    HttpClientOptions &options() { return m_options; }

    QCoro::Task<HttpResponse> send(HttpRequest request);
    // GET of an absolute address, the answer's bytes undecoded.
    QCoro::Task<HttpResponse> download(QString url);

private:
    HttpClientOptions m_options;
    HttpTransport *m_transport;
};

} // namespace zara
