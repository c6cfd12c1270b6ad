/*
 * Supplies the module named "menu", which registers no services and offers no providers or text
 * table; one stateless instance is shared by all callers.
 */
#include "core/modules/menu_module.h"

namespace zara {

namespace {

class MenuModuleImp final : public MenuModule
{
public:
    QString name() const override { return QStringLiteral("menu"); }
    // The co_return makes this a coroutine, so awaiting it completes at once.
    QCoro::Task<> inject() override { co_return; }
    std::vector<Provider> blocProviders() const override { return {}; }
    std::vector<Provider> repositoryProviders() const override { return {}; }
    std::shared_ptr<LocalizationsDelegate> localizationsDelegate() const override
    {
        return nullptr;
    }
};

} // namespace

std::shared_ptr<MenuModule> MenuModule::instance()
{
    static const auto module = std::make_shared<MenuModuleImp>();
    return module;
}

} // namespace zara
