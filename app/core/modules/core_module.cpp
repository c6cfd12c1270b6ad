#include "core/modules/core_module.h"

#include "core/controllers/core_controller.h"
#include "core/localization/module_localization.h"
#include "data/local/core_injection.h"
#include "platform/service_locator.h"

namespace zara {

namespace {

class CoreModuleImp final : public CoreModule
{
public:
    QString name() const override { return QStringLiteral("core"); }

    // The persisted state storage, the shared local store and the global repository.
    QCoro::Task<> inject() override { co_await CoreInjection::instance().inject(); }

    // The app-wide state machines, each made on first lookup.
    std::vector<Provider> blocProviders() const override { return {}; }

    // The shared repositories; state machines above look them up.
    std::vector<Provider> repositoryProviders() const override { return {}; }

    std::shared_ptr<LocalizationsDelegate> localizationsDelegate() const override
    {
        return ModuleLocalization::delegate();
    }
};

} // namespace

std::shared_ptr<CoreModule> CoreModule::newInstance(std::shared_ptr<CoreController> controller)
{
    ServiceLocator::instance().registerSingleton<CoreController>(std::move(controller));
    return instance();
}

std::shared_ptr<CoreModule> CoreModule::instance()
{
    if (!ServiceLocator::instance().isRegistered<CoreController>())
        throw CoreControllerNotSet();
    static const auto module = std::make_shared<CoreModuleImp>();
    return module;
}

} // namespace zara
