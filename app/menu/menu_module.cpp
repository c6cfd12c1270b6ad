/*
 * Connects the menu package to the app's module system: a single stateless module hands out the
 * menu's text delegate and a repository provider built from the services' feature dependencies.
 */
#include "menu/menu_module.h"

#include "menu/account/change_password_repository.h"
#include "menu/localization/menu_texts.h"

namespace zara::menu {

namespace {

class MenuModuleImp final : public MenuModule
{
public:
    QString name() const override { return QStringLiteral("menu"); }

    std::vector<Provider> repositoryProviders() const override
    {
        return menuRepositoryProviders(FeatureDependencies::fromServices());
    }

    std::shared_ptr<LocalizationsDelegate> localizationsDelegate() const override
    {
        return MenuTexts::delegate();
    }
};

} // namespace

std::shared_ptr<MenuModule> MenuModule::instance()
{
    static const auto module = std::make_shared<MenuModuleImp>();
    return module;
}

std::vector<Provider> menuRepositoryProviders(const FeatureDependencies &deps)
{
    // The factory runs after this call has returned, so it holds deps by value;
    // repositoryProviders passes in a temporary that is gone by then.
    return {
        Provider::of<ChangePasswordRepository>(
            std::function<std::shared_ptr<ChangePasswordRepository>(ProviderScope &)>(
                [deps](ProviderScope &) {
                    return std::make_shared<ChangePasswordRepositoryImp>(
                        deps.http(), ApiBaseUrl(deps.serverAddress));
                })),
    };
}

} // namespace zara::menu
