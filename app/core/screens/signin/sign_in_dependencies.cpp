/*
 * Collects what the sign-in pages need: the scope and navigator key come from the caller, three
 * shared services from the service locator.
 */
#include "core/screens/signin/sign_in_dependencies.h"

#include "auth/auth_controller.h"
#include "auth/remote/auth_repository.h"
#include "platform/connectivity/connectivity_checker.h"
#include "platform/service_locator.h"

namespace zara {

SignInDependencies SignInDependencies::fromServices(ProviderScope *scope,
                                                    NavigatorKey *mainNavigator)
{
    auto &locator = ServiceLocator::instance();
    SignInDependencies deps;
    deps.scope = scope;
    deps.mainNavigator = mainNavigator;
    // A service that is not registered leaves its pointer null, so users of the result must test
    // it. The QR settings keep their defaults.
    if (locator.isRegistered<AuthRepository>())
        deps.repository = locator.get<AuthRepository>();
    if (locator.isRegistered<AuthController>())
        deps.controller = locator.get<AuthController>();
    if (locator.isRegistered<ConnectivityChecker>())
        deps.connectivity = locator.get<ConnectivityChecker>();
    return deps;
}

} // namespace zara
