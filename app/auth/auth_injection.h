#pragma once

#include <qcoro/qcorotask.h>

namespace zara {

class ServiceLocator;

// Registers the sign-in services and the one HTTP client that the whole program shares, in
// this order: the session cache (opened before anything else is made), the client's options and
// the client, then the sign-in repository and the request interceptor, which is appended to the
// client's interceptors. Run once per process, where AuthRepository is
// not registered yet.
class AuthInjection
{
public:
    explicit AuthInjection(ServiceLocator &locator);

    // The injection over the process-wide service locator.
    static AuthInjection &instance();

    QCoro::Task<> inject();

private:
    QCoro::Task<> injectLocalService();
    void injectApiService();
    void injectRemoteService();

    ServiceLocator &m_getIt;
};

} // namespace zara
