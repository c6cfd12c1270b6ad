#include "platform/http/http_error.h"

namespace zara {

QString toString(HttpErrorKind kind)
{
    switch (kind) {
    case HttpErrorKind::connectionTimeout:
        return QStringLiteral("connectionTimeout");
    case HttpErrorKind::sendTimeout:
        return QStringLiteral("sendTimeout");
    case HttpErrorKind::receiveTimeout:
        return QStringLiteral("receiveTimeout");
    case HttpErrorKind::badCertificate:
        return QStringLiteral("badCertificate");
    case HttpErrorKind::badResponse:
        return QStringLiteral("badResponse");
    case HttpErrorKind::cancel:
        return QStringLiteral("cancel");
    case HttpErrorKind::connectionError:
        return QStringLiteral("connectionError");
    case HttpErrorKind::unknown:
        return QStringLiteral("unknown");
    }
    return QStringLiteral("unknown");
}

HttpError::HttpError(HttpErrorKind kind, const QString &message, HttpRequest request,
                     std::optional<HttpResponse> response)
    : m_kind(kind)
    , m_message(message)
    , m_request(std::move(request))
    , m_response(std::move(response))
{
    m_request.body = std::monostate{}; // bodies can be large; no one reads them from a failure
    // The text names the request by method and address without query or credentials, so that
    // it can be logged without leaking search texts or tokens.
    const QString where =
        m_request.url.adjusted(QUrl::RemoveQuery | QUrl::RemoveUserInfo | QUrl::RemoveFragment)
            .toString();
    QString text = QStringLiteral("HttpError(%1): %2").arg(toString(kind), message);
    if (!where.isEmpty())
        text += QStringLiteral(" [%1 %2]").arg(QString::fromLatin1(m_request.method), where);
    m_what = text.toStdString();
}

} // namespace zara
