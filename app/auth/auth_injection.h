#pragma once

#include <qcoro/qcorotask.h>

namespace zara {

class SecretProtector;
class ServiceLocator;

// Registers the sign-in services and the one HTTP client that the whole program shares, in
// this order: the session cache (opened before anything else is made), the client's options and
// the client, then the sign-in repository and the request interceptor, which is appended to the
// client's interceptors. Run once per process, where AuthRepository is
// not registered yet.
class AuthInjection
{
public:
    // The session cache's secrets are sealed under `protector`.
    AuthInjection(ServiceLocator &locator, SecretProtector &protector);

    // The injection over the process-wide service locator and the current user's protector.
    static AuthInjection &instance();

    QCoro::Task<> inject();

private:
    QCoro::Task<> injectLocalService();
    void injectApiService();
    void injectRemoteService();

    ServiceLocator &m_getIt;
    SecretProtector &m_protector;
};

} // namespace zara
