#include "menu/menu_module.h"

namespace zara::menu {

namespace {

class MenuModuleImp final : public MenuModule
{
public:
    QString name() const override { return QStringLiteral("menu"); }
};

} // namespace

std::shared_ptr<MenuModule> MenuModule::instance()
{
    static const auto module = std::make_shared<MenuModuleImp>();
    return module;
}

} // namespace zara::menu
