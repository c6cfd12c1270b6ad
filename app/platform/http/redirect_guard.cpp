/*
 * Judges each redirect of a reply against the address and headers of its first request. prepare()
 * has to run before sending, since it makes the reply wait for a verdict, and watch() as soon as
 * the reply exists. A refusal is kept as a property on the reply itself, where refusedTarget()
 * finds it once the reply has finished.
 */
#include "platform/http/redirect_guard.h"

#include <QNetworkReply>
#include <QNetworkRequest>

namespace zara {

namespace {

constexpr const char *refusedProperty = "zaraRefusedRedirect";

// Fills in the default port, so that an https address without a port equals one with port 443.
// Another scheme without a port gives -1.
int effectivePort(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.port(scheme == QLatin1String("https")  ? 443
                    : scheme == QLatin1String("http") ? 80
                                                      : -1);
}

// Copies scheme, host and port only; the path, query and user information of a target stay out of
// the reply's property.
QUrl originOf(const QUrl &url)
{
    QUrl origin;
    origin.setScheme(url.scheme());
    origin.setHost(url.host());
    origin.setPort(url.port());
    return origin;
}

} // namespace

void RedirectGuard::prepare(QNetworkRequest &request)
{
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::UserVerifiedRedirectPolicy);
}

bool RedirectGuard::sameOrigin(const QUrl &a, const QUrl &b)
{
    return a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0 &&
           a.host().compare(b.host(), Qt::CaseInsensitive) == 0 &&
           effectivePort(a) == effectivePort(b);
}

bool RedirectGuard::carriesCredentials(const QNetworkRequest &request)
{
    if (!request.url().userInfo().isEmpty())
        return true;
    for (const QByteArray &name : request.rawHeaderList()) {
        const QByteArray lower = name.toLower();
        if (lower == "authorization" || lower == "proxy-authorization" || lower == "cookie")
            return true;
        // Matches parts of names, so it leans towards refusal: X-Api-Key counts through "key", and
        // so does X-Author through "auth".
        for (const char *part : {"auth", "token", "key", "secret", "password", "session"}) {
            if (lower.contains(part))
                return true;
        }
    }
    return false;
}

void RedirectGuard::watch(QNetworkReply *reply)
{
    // Taken once, before any redirect, so that every hop of a chain is compared with the first
    // request and not with the hop before it.
    const QUrl origin = reply->request().url();
    const bool credentials = carriesCredentials(reply->request());
    QObject::connect(
        reply, &QNetworkReply::redirected, reply, [reply, origin, credentials](const QUrl &target) {
            const QString scheme = target.scheme().toLower();
            const bool secure =
                scheme == QLatin1String("https") ||
                (scheme == QLatin1String("http") &&
                 origin.scheme().compare(QLatin1String("http"), Qt::CaseInsensitive) == 0);
            // With credentials even a step from http to https on the same host is refused, because
            // the scheme and port differ.
            if (sameOrigin(origin, target) || (!credentials && secure)) {
                Q_EMIT reply->redirectAllowed();
                return;
            }
            // Set before the abort, so that the target can already be read when the reply reports
            // that it has finished.
            reply->setProperty(refusedProperty, originOf(target));
            // Queued: aborting finishes the reply, which must not happen inside its own signal.
            QMetaObject::invokeMethod(reply, &QNetworkReply::abort, Qt::QueuedConnection);
        });
}

QUrl RedirectGuard::refusedTarget(const QNetworkReply *reply)
{
    return reply->property(refusedProperty).toUrl();
}

} // namespace zara
