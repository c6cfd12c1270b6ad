/*
 * Keeps the login and logout listeners of the sign-in repository and runs them in the order they
 * were added. Derived classes decide when, by calling the two notify methods.
 */
#include "auth/remote/auth_repository.h"

#include "platform/guarded_zone.h"

namespace zara {

namespace {

void notify(const QList<AuthRepository::SessionListener> &listeners, const QString &where)
{
    const auto copy = listeners; // a listener may add another
    for (const auto &listener : copy) {
        try {
            // Each call has its own try, so a listener that throws is reported and the remaining
            // ones still run.
            listener();
        } catch (...) {
            GuardedZone::report(std::current_exception(), where);
        }
    }
}

} // namespace

AuthRepository::~AuthRepository() = default;

void AuthRepository::addLoginListener(SessionListener listener)
{
    m_loginListeners.append(std::move(listener));
}

void AuthRepository::addLogoutListener(SessionListener listener)
{
    m_logoutListeners.append(std::move(listener));
}

void AuthRepository::notifyLoggedIn() const
{
    notify(m_loginListeners, QStringLiteral("AuthRepository login listener"));
}

void AuthRepository::notifyLoggedOut() const
{
    notify(m_logoutListeners, QStringLiteral("AuthRepository logout listener"));
}

} // namespace zara
