#pragma once

#include "platform/http/http_headers.h"
#include "platform/http/query_params.h"

#include <QList>
#include <QSslCertificate>
#include <QString>
#include <chrono>

namespace zara {

// Settings of an HTTP client. A time-out of zero means none.
struct HttpClientOptions
{
    // Taken when a request's own base URL is blank; a relative one is resolved against it.
    QString baseUrl;
    // From the start of a request until the connection (TLS handshake included) is up.
    std::chrono::milliseconds connectTimeout{0};
    // The longest pause allowed while the request body is being sent.
    std::chrono::milliseconds sendTimeout{0};
    // The longest pause allowed while waiting for the answer and while receiving it.
    std::chrono::milliseconds receiveTimeout{0};
    // The longest a whole request may take, from its start to the end of the answer; a
    // request over it fails with the time-out of the phase it is in.
    std::chrono::milliseconds totalTimeout{0};
    // The most bytes an answer's body may have (zero: no limit); a larger answer fails as soon
    // as it announces or passes the limit, and what came of it is dropped.
    qint64 maxResponseBytes = 0;
    // Headers of every request; a request's own header of the same name wins.
    HttpHeaders headers;
    // Query parameters placed before each request's own (a request's own value wins).
    QueryParams queryParameters;
    // Certificate authorities trusted besides the system's.
    QList<QSslCertificate> caCertificates;
};

} // namespace zara
