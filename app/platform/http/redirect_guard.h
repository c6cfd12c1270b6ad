#pragma once

#include <QUrl>

class QNetworkReply;
class QNetworkRequest;

namespace zara {

// Decides the redirects of one reply so that credentials reach only the origin they were meant
// for (Qt sends a request's headers, Authorization included, on to every redirect target). A
// redirect is followed when it keeps the origin (scheme, host and port) of the request; a request
// that carries no credentials may also follow one to another origin, never from https to http.
// Any other redirect is refused: the reply is aborted and refusedTarget() tells where it pointed.
class RedirectGuard final
{
public:
    // Sets the redirect policy under which watch() decides; call before the request is sent.
    static void prepare(QNetworkRequest &request);
    // Decides every redirect of reply from now on.
    static void watch(QNetworkReply *reply);
    // The origin that a refused redirect pointed to; empty when none was refused.
    static QUrl refusedTarget(const QNetworkReply *reply);

    static bool sameOrigin(const QUrl &a, const QUrl &b);
    // Whether the request holds credentials: an Authorization, Proxy-Authorization or Cookie
    // header, another header named after a token, key, secret or password, or user information
    // in its address.
    static bool carriesCredentials(const QNetworkRequest &request);
};

} // namespace zara
