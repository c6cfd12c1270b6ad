#include "auth/auth_module.h"

#include "auth/auth_controller.h"
#include "platform/service_locator.h"

namespace zara {

namespace {

class AuthModuleImp final : public AuthModule
{
public:
    QString name() const override { return QStringLiteral("auth"); }

    // Session services are registered here.
    QCoro::Task<> inject() override { co_return; }

    std::vector<Provider> blocProviders() const override { return {}; }

    std::vector<Provider> repositoryProviders() const override { return {}; }

    std::shared_ptr<LocalizationsDelegate> localizationsDelegate() const override
    {
        return nullptr;
    }
};

} // namespace

std::shared_ptr<AuthModule> AuthModule::newInstance(std::shared_ptr<AuthController> controller)
{
    ServiceLocator::instance().registerSingleton<AuthController>(std::move(controller));
    return instance();
}

std::shared_ptr<AuthModule> AuthModule::instance()
{
    if (!ServiceLocator::instance().isRegistered<AuthController>())
        throw AuthControllerNotSet();
    static const auto module = std::make_shared<AuthModuleImp>();
    return module;
}

} // namespace zara
