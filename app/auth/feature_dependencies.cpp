/*
 * Builds the feature modules' dependencies as callables that query the service locator or the
 * shared instances only when invoked, so the set itself can be made before the services are
 * registered. The address and connectivity lookups test registration first and answer with no
 * value or null.
 */
#include "auth/feature_dependencies.h"

#include "auth/local/session_server_address.h"
#include "platform/connectivity/connectivity_checker.h"
#include "platform/http/http_client.h"
#include "platform/service_locator.h"
#include "platform/state_storage.h"
#include "platform/store/preferences.h"

namespace zara {

namespace {

// The session's server address as it is when a request is made.
std::optional<QString> featureServerAddress()
{
    auto &locator = ServiceLocator::instance();
    if (!locator.isRegistered<SessionServerAddress>())
        return std::nullopt;
    // Asked anew at each call, so an address cached after a later sign-in takes effect without
    // rebuilding the dependencies.
    return locator.get<SessionServerAddress>()->current();
}

} // namespace

FeatureDependencies FeatureDependencies::fromServices()
{
    return {
        [] { return ServiceLocator::instance().get<HttpClient>(); },
        featureServerAddress,
        []() -> std::shared_ptr<ConnectivityChecker> {
            auto &locator = ServiceLocator::instance();
            if (!locator.isRegistered<ConnectivityChecker>())
                return nullptr; // counts as offline
            return locator.get<ConnectivityChecker>();
        },
        []() -> Preferences & { return Preferences::instance(); },
        [] { return StateStorage::shared(); },
    };
}

} // namespace zara
