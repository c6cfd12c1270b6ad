#pragma once

#include "platform/http/app_bound_network.h"
#include "platform/http/http_client_options.h"
#include "platform/http/http_request.h"
#include "platform/http/http_response.h"

#include <QObject>
#include <qcoro/qcorotask.h>

namespace zara {

// The one exchange that both HTTP clients make: sends a prepared request over
// QNetworkAccessManager and answers the response, or throws HttpError of the right kind.
// It keeps its own time-outs (connect, send, receive) and cancellation, so that a time-out is
// never reported as a cancel; only "http" and "https" addresses are sent. Its exchanges end
// with the application object.
class HttpTransport final : public QObject
{
public:
    explicit HttpTransport(QObject *parent = nullptr);

    // The address of a request under these options (base URL, path and encoded query).
    static QUrl composeUrl(const HttpClientOptions &options, const HttpRequest &request);

    // Sends request (its url already composed). The request must outlive the call.
    QCoro::Task<HttpResponse> execute(const HttpRequest &request, const HttpClientOptions &options);

private:
    AppBoundNetwork m_network;
};

} // namespace zara
