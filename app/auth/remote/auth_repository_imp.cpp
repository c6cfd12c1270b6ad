/*
 * Carries out sign-in, provisioning and logout by joining the REST client, the session cache and
 * the payload cipher. A login writes the address first, because the client reads it back when it
 * composes the request, and stores the token once the backend has answered. Logins and clearings
 * share one serial queue, so their cache writes do not mix. Backend failures are caught, held as
 * an exception pointer and rethrown through ExceptionMapper, while the fetch of a provisioning
 * link lets its failure through unmapped. The remaining methods mostly forward to the cache.
 */
#include "auth/remote/auth_repository_imp.h"

#include "auth/local/auth_local_service.h"
#include "auth/remote/server_address.h"
#include "data/common/invalid_server_address.h"
#include "data/errors/exception_mapper.h"
#include "platform/device/device_information.h"
#include "platform/guarded_zone.h"
#include "platform/http/http_client.h"
#include "platform/http/plain_http_client.h"
#include "platform/http/serial_queue.h"

namespace zara {

namespace {

// Token, login, address: each write awaited before the next, in the session's turn.
QCoro::Task<> clearSession(std::shared_ptr<AuthLocalService> local,
                           std::shared_ptr<SerialQueue> turns)
{
    // The ticket lives until the coroutine ends, so all three writes fall in one turn. A caller
    // must not await this while holding a turn of the same queue, or it would wait for itself.
    // Both pointers are taken by value, which keeps cache and queue alive even if the repository
    // goes first.
    const SerialQueue::Ticket turn = co_await turns->acquire();
    // A write that throws ends the clearing here, leaving the later values as they were.
    co_await local->saveAccessToken(std::nullopt);
    co_await local->saveLoginModel(std::nullopt);
    co_await local->saveUrl(std::nullopt);
}

Authentication readAuthentication(const nlohmann::json &answer)
{
    return fromJson<Authentication>(answer);
}

// Only https links with a host are fetched.
bool isFetchableLink(const QString &link)
{
    // QUrl gives the scheme in lower case, so "HTTPS" passes the comparison below, while "http" or
    // a link without a host is refused.
    const QUrl url(link, QUrl::StrictMode);
    return url.isValid() && url.scheme() == QLatin1String("https") && !url.host().isEmpty();
}

// The account in the answer of a provisioning link; throws on anything unusable.
Authentication readProvisionedAccount(const nlohmann::json &answer, const AESDecryption &cipher)
{
    const auto response = DataResponse<QString>::fromJson(answer, &DataConverters::anyAsText);
    // An answer may report success and still carry no data, so both are checked before the payload
    // is decrypted.
    if (!response.success || !response.data)
        throw std::invalid_argument("The provisioning link gave no account");
    // The decrypted text must itself be JSON; a parse error is thrown and becomes "no account" in
    // provisionedAccount.
    const QString text = cipher.decryptAES(*response.data);
    return fromJson<Authentication>(nlohmann::json::parse(text.toStdString()));
}

} // namespace

// The client given to the REST client is the member, not the already moved-from dependency, so
// m_client must stay declared before m_api.
AuthRepositoryImp::AuthRepositoryImp(Dependencies dependencies)
    : m_localService(std::move(dependencies.localService))
    , m_client(std::move(dependencies.client))
    , m_device(std::move(dependencies.device))
    , m_provisioningClient(std::move(dependencies.provisioningClient))
    , m_cipher(std::move(dependencies.cipher))
    , m_sessionTurns(std::make_shared<SerialQueue>())
    , m_api(m_client, ApiBaseUrl(std::move(dependencies.serverAddress)),
            std::move(dependencies.provisioningServiceUrl))
{
}

AuthRepositoryImp::~AuthRepositoryImp() = default;

QCoro::Task<Authentication> AuthRepositoryImp::login(QString username, QString password,
                                                     QString url)
{
    // Held through the whole attempt, backend call included, so a second login waits until this
    // one has ended or given up its turn.
    SerialQueue::Ticket turn = co_await m_sessionTurns->acquire();
    std::exception_ptr failure;
    try {
        // Only a plain host and port is ever cached: it is where the credentials go.
        if (!isPlainHostAndPort(url))
            throw InvalidServerAddress();
        // The login carries the credentials being tried and nothing else: a token of an earlier
        // session (perhaps of another server) must not go with it.
        if (m_localService->accessToken())
            co_await m_localService->saveAccessToken(std::nullopt);
        // Must precede the request, whose base address is composed from the cached one.
        co_await m_localService->saveUrl(url);
        // The clearing of a session does not touch this copy, so the address last tried survives a
        // failed login or a logout.
        co_await m_localService->savePreviousUrl(url);
        LoginModel login;
        login.username = username;
        login.password = password;
        co_await m_localService->saveLoginModel(toJson(login));
        // Without a device service the login still goes out, with an empty device id.
        const QString deviceId = m_device ? m_device->deviceInfo().deviceId : QString();
        const nlohmann::json answer = co_await m_api.login(username, password, deviceId);
        Authentication user = readAuthentication(answer);
        m_currentUsername = user.username;
        // Stored before the listeners run, since they may count on a cached token.
        co_await m_localService->saveAccessToken(user.accessToken);
        // Whatever password the answer held is replaced by the typed one, in the returned user
        // only.
        user.password = password;
        // The turn is still held here, so a clearing started by a listener waits for this login to
        // end.
        notifyLoggedIn();
        co_return user;
    } catch (...) {
        // Kept instead of rethrown at once, so that the clearing can be started first.
        failure = std::current_exception();
    }
    // The reset runs on while the failure travels to the caller; it takes the next turn, before
    // any login that starts after this one.
    spawn([local = m_localService, turns = m_sessionTurns] { return clearSession(local, turns); },
          QStringLiteral("AuthRepository reset"));
    // The clearing needs this turn before its first write, so it is given up here, after the
    // clearing has been handed over.
    turn.reset();
    ExceptionMapper::throwMapped(failure);
}

QCoro::Task<DataResponse<QString>> AuthRepositoryImp::provisionByCode(QString code)
{
    std::exception_ptr failure;
    try {
        const nlohmann::json answer = co_await m_api.provisionByCode(code);
        co_return DataResponse<QString>::fromJson(answer, &DataConverters::text);
    } catch (...) {
        failure = std::current_exception();
    }
    ExceptionMapper::throwMapped(failure);
}

QCoro::Task<std::optional<Authentication>> AuthRepositoryImp::provisionedAccount(QString link)
{
    // Refused before a request is built, so nothing is sent for such a link.
    if (!isFetchableLink(link))
        co_return std::nullopt;
    HttpRequest request;
    request.path = link;
    // Stands outside the try on purpose of the contract: a failed fetch reaches the caller, while
    // an unusable answer below becomes none.
    const HttpResponse response = co_await m_provisioningClient->send(std::move(request));
    try {
        co_return readProvisionedAccount(response.data, m_cipher);
    } catch (...) {
        co_return std::nullopt;
    }
}

QCoro::Task<Authentication> AuthRepositoryImp::getUserInfo()
{
    std::exception_ptr failure;
    try {
        const nlohmann::json answer = co_await m_api.getUserInfo();
        co_return readAuthentication(answer);
    } catch (...) {
        failure = std::current_exception();
    }
    ExceptionMapper::throwMapped(failure);
}

QCoro::Task<> AuthRepositoryImp::logout()
{
    std::exception_ptr failure;
    try {
        co_await m_api.logout();
        // Reached only when the backend call did not throw, so a refused logout leaves the session
        // cached.
        co_await clearSession(m_localService, m_sessionTurns);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        ExceptionMapper::throwMapped(failure);
    // Runs after the failure check, so listeners hear of a logout only once the cache is cleared.
    notifyLoggedOut();
}

QCoro::Task<> AuthRepositoryImp::logout401()
{
    co_await m_localService->saveAccessToken(std::nullopt);
}

QCoro::Task<> AuthRepositoryImp::reset()
{
    co_await clearSession(m_localService, m_sessionTurns);
}

std::optional<QString> AuthRepositoryImp::cacheUrl() const
{
    return m_localService->url();
}

std::optional<QString> AuthRepositoryImp::previousCacheUrl() const
{
    return m_localService->previousUrl();
}

std::optional<QString> AuthRepositoryImp::cacheAccessToken() const
{
    return m_localService->accessToken();
}

std::optional<LoginModel> AuthRepositoryImp::cacheLoginModel() const
{
    return m_localService->loginModelAs(
        [](const nlohmann::json &json) { return fromJson<LoginModel>(json); });
}

std::optional<QString> AuthRepositoryImp::currentIdNotification() const
{
    return m_localService->currentIdNotification();
}

std::optional<bool> AuthRepositoryImp::callState() const
{
    return m_localService->callState();
}

QCoro::Task<> AuthRepositoryImp::saveCacheUrl(std::optional<QString> value)
{
    // No value passes the check and clears the address. As this is a coroutine, a refusal travels
    // in the task and shows when it is awaited.
    if (value && !isPlainHostAndPort(*value))
        throw InvalidServerAddress();
    co_await m_localService->saveUrl(std::move(value));
}

QCoro::Task<> AuthRepositoryImp::savePreviousCacheUrl(std::optional<QString> value)
{
    return m_localService->savePreviousUrl(std::move(value));
}

QCoro::Task<> AuthRepositoryImp::saveCacheAccessToken(std::optional<QString> value)
{
    return m_localService->saveAccessToken(std::move(value));
}

QCoro::Task<> AuthRepositoryImp::saveCacheRefreshToken(std::optional<QString> value)
{
    return m_localService->saveRefreshToken(std::move(value));
}

QCoro::Task<> AuthRepositoryImp::saveCacheLoginModel(std::optional<LoginModel> value)
{
    // An absent login is passed on as absent, which removes the cached one instead of storing an
    // empty record.
    if (!value)
        return m_localService->saveLoginModel(std::nullopt);
    return m_localService->saveLoginModel(toJson(*value));
}

QCoro::Task<> AuthRepositoryImp::saveCurrentIdNotification(std::optional<QString> value)
{
    return m_localService->saveCurrentIdNotification(std::move(value));
}

QCoro::Task<> AuthRepositoryImp::saveCallState(std::optional<bool> value)
{
    return m_localService->saveCallState(std::move(value));
}

} // namespace zara
