/*
 * Offers the dashboard's blocs, repositories and texts to the application through one shared
 * module object, which has no data of its own and passes each request on to the registry or the
 * text table.
 */
#include "dashboard/dashboard_module.h"

#include "dashboard/localization/dashboard_texts.h"
#include "dashboard/registry/dashboard_registry.h"

namespace zara::dashboard {

namespace {

class DashboardModuleImp final : public DashboardModule
{
public:
    QString name() const override { return QStringLiteral("dashboard"); }

    std::vector<Provider> blocProviders() const override
    {
        // The dependencies are gathered from the services at each call, not when the module is
        // created.
        return dashboardBlocProviders(FeatureDependencies::fromServices());
    }

    std::vector<Provider> repositoryProviders() const override
    {
        return dashboardRepositoryProviders(FeatureDependencies::fromServices());
    }

    std::shared_ptr<LocalizationsDelegate> localizationsDelegate() const override
    {
        return DashboardTexts::delegate();
    }
};

} // namespace

std::shared_ptr<DashboardModule> DashboardModule::instance()
{
    // Created on the first call, and only once even if threads race; later callers share the same
    // object.
    static const auto module = std::make_shared<DashboardModuleImp>();
    return module;
}

} // namespace zara::dashboard
