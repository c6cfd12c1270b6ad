/*
 * Plugs sign-in into the program's module system: inject() registers the services, and the
 * providers then hand out the repository and the two blocs. The repository provider takes its
 * object from the service locator, so inject() must have run before that provider does. The shell
 * starts with newInstance() and its controller; later callers use instance().
 */
#include "auth/auth_module.h"

#include "auth/auth_controller.h"
#include "auth/auth_injection.h"
#include "auth/bloc/authentication_bloc.h"
#include "auth/bloc/saved_accounts_bloc.h"
#include "auth/remote/auth_repository.h"
#include "platform/secure/secret_protector.h"
#include "platform/service_locator.h"
#include "platform/state_storage.h"

namespace zara {

namespace {

class AuthModuleImp final : public AuthModule
{
public:
    QString name() const override { return QStringLiteral("auth"); }

    // The session cache, the shared HTTP client with its interceptor, the sign-in repository.
    QCoro::Task<> inject() override { co_await AuthInjection::instance().inject(); }

    // The user's state machine (over the repository provided above it), then the saved accounts.
    std::vector<Provider> blocProviders() const override
    {
        // Both blocs write to the same shared storage, where their type names keep the entries
        // apart.
        return {Provider::of<AuthenticationBloc>([](ProviderScope &scope) {
                    return std::make_shared<AuthenticationBloc>(scope.read<AuthRepository>(),
                                                                SecretProtector::instance(),
                                                                StateStorage::shared());
                }),
                Provider::of<SavedAccountsBloc>([](ProviderScope &) {
                    return std::make_shared<SavedAccountsBloc>(SecretProtector::instance(),
                                                               StateStorage::shared());
                })};
    }

    std::vector<Provider> repositoryProviders() const override
    {
        return {Provider::of<AuthRepository>(
            [](ProviderScope &) { return ServiceLocator::instance().get<AuthRepository>(); })};
    }

    std::shared_ptr<LocalizationsDelegate> localizationsDelegate() const override
    {
        return nullptr;
    }
};

} // namespace

std::shared_ptr<AuthModule> AuthModule::newInstance(std::shared_ptr<AuthController> controller)
{
    // The registration has to come first, because instance() throws while the locator holds no
    // controller.
    ServiceLocator::instance().registerSingleton<AuthController>(std::move(controller));
    return instance();
}

std::shared_ptr<AuthModule> AuthModule::instance()
{
    // This check runs on each call, while the module below is made once, on the first call that
    // passes. A throw here leaves the static untouched, so a call after newInstance() still
    // succeeds.
    if (!ServiceLocator::instance().isRegistered<AuthController>())
        throw AuthControllerNotSet();
    static const auto module = std::make_shared<AuthModuleImp>();
    return module;
}

} // namespace zara
