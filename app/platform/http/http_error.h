#pragma once

#include "platform/http/http_request.h"
#include "platform/http/http_response.h"

#include <QString>
#include <exception>
#include <optional>
#include <string>

namespace zara {

// The kinds of failure of a request, in this order.
enum class HttpErrorKind {
    connectionTimeout, // no connection (TLS included) came about in time
    sendTimeout,       // sending the body stalled too long
    receiveTimeout,    // waiting for, or receiving, the answer stalled too long
    badCertificate,    // the server's certificate was not trusted
    badResponse,       // the server answered with a status outside 200..299
    cancel,            // cancelled through the request's cancel token
    connectionError,   // refused, reset, closed, host not found, failed handshake
    unknown,           // anything else (an unsupported address, an interceptor's failure, ...)
};

QString toString(HttpErrorKind kind);

// Every failure of a request made through HttpClient or PlainHttpClient: its kind, the request
// as it was sent (without its body) and, for a bad response, the answer (status, headers,
// decoded body).
class HttpError final : public std::exception
{
public:
    HttpError(HttpErrorKind kind, const QString &message, HttpRequest request,
              std::optional<HttpResponse> response = std::nullopt);

    HttpErrorKind kind() const { return m_kind; }
    const QString &message() const { return m_message; }
    const HttpRequest &request() const { return m_request; }
    const std::optional<HttpResponse> &response() const { return m_response; }

    const char *what() const noexcept override { return m_what.c_str(); }

private:
    HttpErrorKind m_kind;
    QString m_message;
    HttpRequest m_request;
    std::optional<HttpResponse> m_response;
    std::string m_what;
};

} // namespace zara
