#include "dashboard/dashboard_module.h"

#include "auth/local/session_server_address.h"
#include "dashboard/localization/dashboard_texts.h"
#include "dashboard/registry/dashboard_registry.h"
#include "platform/connectivity/connectivity_checker.h"
#include "platform/http/http_client.h"
#include "platform/service_locator.h"
#include "platform/state_storage.h"
#include "platform/store/preferences.h"

namespace zara::dashboard {

namespace {

// The session's server address as it is when a request is made.
std::optional<QString> dashboardServerAddress()
{
    auto &locator = ServiceLocator::instance();
    if (!locator.isRegistered<SessionServerAddress>())
        return std::nullopt;
    return locator.get<SessionServerAddress>()->current();
}

DashboardDependencies dashboardDependencies()
{
    return {
        [] { return ServiceLocator::instance().get<HttpClient>(); },
        dashboardServerAddress,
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

class DashboardModuleImp final : public DashboardModule
{
public:
    QString name() const override { return QStringLiteral("dashboard"); }

    std::vector<Provider> blocProviders() const override
    {
        return dashboardBlocProviders(dashboardDependencies());
    }

    std::vector<Provider> repositoryProviders() const override
    {
        return dashboardRepositoryProviders(dashboardDependencies());
    }

    std::shared_ptr<LocalizationsDelegate> localizationsDelegate() const override
    {
        return DashboardTexts::delegate();
    }
};

} // namespace

std::shared_ptr<DashboardModule> DashboardModule::instance()
{
    static const auto module = std::make_shared<DashboardModuleImp>();
    return module;
}

} // namespace zara::dashboard
