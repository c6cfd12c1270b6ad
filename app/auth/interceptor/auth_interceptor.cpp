/*
 * Attaches the session's credentials to outgoing requests and turns the first 401 from the
 * session's server into one sign-out. onRequest and onError both compare the request's URL with
 * the server address read at that moment. The expiry flag, raised in onError and lowered by the
 * repository's login listener, keeps further 401 answers from signing out again.
 */
#include "auth/interceptor/auth_interceptor.h"

#include "auth/remote/auth_repository.h"
#include "auth/remote/authentication_client.h"
#include "auth/remote/server_address.h"
#include "platform/guarded_zone.h"
#include "platform/http/http_error.h"
#include "platform/http/http_request.h"

namespace zara {

AuthInterceptor::AuthInterceptor(std::shared_ptr<AuthRepository> repository,
                                 ApiBaseUrl::ServerAddressSource serverAddress,
                                 QString provisioningServiceUrl)
    : m_repository(std::move(repository))
    , m_serverAddress(std::move(serverAddress))
    , m_provisioningService(provisioningServiceUrl.trimmed())
{
    // A new session may expire again and must then be handled again.
    std::weak_ptr<bool> handled = m_expiryHandled;
    // The listener holds a weak reference to the flag, not this, so a login reported after the
    // interceptor is gone does nothing.
    m_repository->addLoginListener([handled] {
        if (auto flag = handled.lock())
            *flag = false;
    });
}

void AuthInterceptor::setSessionExpiredHandler(std::function<void()> handler)
{
    m_sessionExpired = std::move(handler);
}

bool AuthInterceptor::isProvisioningRequest(const HttpRequest &request) const
{
    // A service URL without a host matches no request; otherwise scheme, host, port and the path's
    // ending must all agree.
    return !m_provisioningService.host().isEmpty() &&
           request.url.scheme() == m_provisioningService.scheme() &&
           sameHostAndPort(request.url, m_provisioningService) &&
           request.url.path().endsWith(AuthenticationClient::provisionPath());
}

bool AuthInterceptor::isLoginRequest(const HttpRequest &request)
{
    return request.url.path().endsWith(AuthenticationClient::loginPath());
}

QCoro::Task<> AuthInterceptor::onRequest(HttpRequest &request)
{
    if (isProvisioningRequest(request) || !isSessionServer(request.url, m_serverAddress()))
        co_return;
    if (isLoginRequest(request))
        co_return;
    if (const auto token = m_repository->cacheAccessToken()) {
        request.headers.set("Authorization", "Bearer " + token->toUtf8());
        co_return;
    }
    if (const auto login = m_repository->cacheLoginModel()) {
        // User "a" with password "b" gives the pair "a:b" and so the header "Basic YTpi".
        const QByteArray pair = (login->username + QLatin1Char(':') + login->password).toUtf8();
        request.headers.set("Authorization", "Basic " + pair.toBase64());
    }
}

QCoro::Task<> AuthInterceptor::onError(const HttpError &error)
{
    const auto &response = error.response();
    if (!response || response->status != 401)
        co_return;
    const QUrl &url = error.request().url;
    if (url.path().contains(QStringLiteral("/auth")))
        co_return;
    // Only the session's server can say that the session expired; a foreign host never got
    // its credentials.
    if (!isSessionServer(url, m_serverAddress()))
        co_return;
    // The flag is raised before the logout starts, so a 401 looked at while the logout is still
    // running stops here.
    if (*m_expiryHandled)
        co_return;
    *m_expiryHandled = true;
    // Captures the shared repository pointer rather than this, so the callable does not depend on
    // the interceptor's lifetime.
    spawn([repository = m_repository] { return repository->logout401(); },
          QStringLiteral("AuthInterceptor logout401"));
    if (m_sessionExpired)
        m_sessionExpired();
}

} // namespace zara
