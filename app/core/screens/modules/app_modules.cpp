#include "core/screens/modules/app_modules.h"

#include "auth/auth_module.h"
#include "calling/calling_module.h"
#include "chatting/chatting_module.h"
#include "core/modules/core_module.h"
#include "core/modules/inject_all.h"
#include "core/screens/controllers/app_auth_controller.h"
#include "core/screens/controllers/app_core_controller.h"
#include "dashboard/dashboard_module.h"
#include "menu/menu_module.h"
#include "notifications/notifications_module.h"
#include "ui/l10n/module_localization.h"

namespace zara {

void AppModules::initEnv()
{
    if (!m_modules.empty())
        return;
    auto coreController = std::make_shared<AppCoreController>(true);
    auto core = CoreModule::newInstance(std::move(coreController));
    auto auth = AuthModule::newInstance(std::make_shared<AppAuthController>());
    m_modules = {core,
                 auth,
                 CallingModule::instance(),
                 ChattingModule::instance(),
                 DashboardModule::instance(),
                 MenuModule::instance(),
                 NotificationsModule::instance()};
}

QCoro::Task<> AppModules::inject()
{
    co_await injectAll(m_modules);
}

LocalizationsDelegates AppModules::localizationsDelegates() const
{
    LocalizationsDelegates delegates;
    for (const auto &module : m_modules) {
        if (auto delegate = module->localizationsDelegate())
            delegates.push_back(std::move(delegate));
    }
    delegates.push_back(ui::ModuleLocalization::delegate());
    return delegates;
}

} // namespace zara
