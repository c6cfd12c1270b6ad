#pragma once

#include "auth/models/authentication.h"
#include "auth/models/data_response.h"
#include "auth/models/login_model.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

namespace zara {

// The sign-in operations and the session cache as the rest of the program reaches them. One
// instance per run, registered in the service locator by the sign-in module; every repository
// of the program reads the server address from cacheUrl(). The sign-in operations throw the
// application errors of ExceptionMapper; the cache getters and setters forward to the session
// cache one to one.
class AuthRepository
{
public:
    using SessionListener = std::function<void()>;

    virtual ~AuthRepository();

    // Refuses an address that is not a plain host and port (InvalidServerAddress, mapped; nothing
    // is cached or sent) and clears a token still cached from an earlier session. Then caches
    // the address and the login, asks the backend for the user with Basic credentials,
    // caches the token and answers the user with the password that was typed. A failure clears
    // the session (token, login, address) and is thrown mapped.
    virtual QCoro::Task<Authentication> login(QString username, QString password, QString url) = 0;
    // Exchanges a company code for the payload address at the provisioning service.
    virtual QCoro::Task<DataResponse<QString>> provisionByCode(QString code) = 0;
    // Fetches a payload address (https links with a host only; no interceptor, no credentials)
    // and decrypts the account in it. None when the link is not fetched or its answer gives no
    // usable account; a failure of the fetch itself is thrown as the client gives it.
    virtual QCoro::Task<std::optional<Authentication>> provisionedAccount(QString link) = 0;
    virtual QCoro::Task<Authentication> getUserInfo() = 0;
    // The backend logout, then the token, the login and the address are cleared. A failure
    // clears nothing.
    virtual QCoro::Task<> logout() = 0;
    // The session expired: clears the token only.
    virtual QCoro::Task<> logout401() = 0;
    // Clears the token, the login and the address, in that order.
    virtual QCoro::Task<> reset() = 0;

    // The login name of the user signed in during this run: none at start, set by every
    // successful login (the name of the server's answer); nothing clears it.
    virtual std::optional<QString> currentUsername() const = 0;

    virtual std::optional<QString> cacheUrl() const = 0;
    virtual std::optional<QString> previousCacheUrl() const = 0;
    virtual std::optional<QString> cacheAccessToken() const = 0;
    // None when nothing is cached or the cached login cannot be read.
    virtual std::optional<LoginModel> cacheLoginModel() const = 0;
    virtual std::optional<QString> currentIdNotification() const = 0;
    virtual std::optional<bool> callState() const = 0;

    // Fails with InvalidServerAddress, caching nothing, unless the value is a plain host and port.
    virtual QCoro::Task<> saveCacheUrl(std::optional<QString> value) = 0;
    virtual QCoro::Task<> savePreviousCacheUrl(std::optional<QString> value) = 0;
    virtual QCoro::Task<> saveCacheAccessToken(std::optional<QString> value) = 0;
    virtual QCoro::Task<> saveCacheRefreshToken(std::optional<QString> value) = 0;
    virtual QCoro::Task<> saveCacheLoginModel(std::optional<LoginModel> value) = 0;
    virtual QCoro::Task<> saveCurrentIdNotification(std::optional<QString> value) = 0;
    virtual QCoro::Task<> saveCallState(std::optional<bool> value) = 0;

    // Hooks of the session's life, called on the UI thread in the order they were added: after
    // every successful login (the token is cached), and after every successful logout (the
    // session cache is cleared). The shell attaches what must be forgotten at logout here.
    void addLoginListener(SessionListener listener);
    void addLogoutListener(SessionListener listener);

protected:
    void notifyLoggedIn() const;
    void notifyLoggedOut() const;

private:
    QList<SessionListener> m_loginListeners;
    QList<SessionListener> m_logoutListeners;
};

} // namespace zara
