#pragma once

#include <qcoro/qcorotask.h>

namespace zara {

class SecretProtector;
class ServiceLocator;

// The core package's service registration, run once by the core module during start-up before
// any state machine exists: it opens the persisted state storage in the Documents folder and
// makes it the storage of every state machine that remembers its state, registers the shared
// local store (CoreLocalService, eager) and opens its box, then registers GlobalRepository
// (lazy, built over that store on first request). Failures pass to the caller unchanged.
class CoreInjection final
{
public:
    // The persisted state is sealed under `protector`.
    CoreInjection(ServiceLocator &locator, SecretProtector &protector);

    // The process-wide registration object, made on first use with the process-wide locator and
    // the current user's protector.
    static CoreInjection &instance();

    QCoro::Task<> inject();

private:
    QCoro::Task<> injectLocalService();
    void injectRemoteService();

    ServiceLocator &m_getIt;
    SecretProtector &m_protector;
};

} // namespace zara
