#pragma once

#include "core/modules/base_modules.h"

namespace zara {

class App;
class AuthController;
class CoreController;

// The module registry of this build: the shell controllers and the nine features, in the order
// core, auth, calling, chatting, customers, dashboard, menu, notifications, orders, tasks,
// tickets. Each feature comes with its shell folder's ShellFeature: its module, its logout
// resets and screens by name (at initEnv) and its screens' wiring (at installScreens). Its text
// tables are the modules' (a module without a table yet adds none), then the UI kit's.
class AppModules final : public BaseModules
{
public:
    void initEnv() override;
    QCoro::Task<> inject() override;
    const std::vector<std::shared_ptr<BaseModule>> &modules() const override { return m_modules; }
    LocalizationsDelegates localizationsDelegates() const override;

    // Installs every feature's screens wiring on the root screen, once it stands.
    static void installScreens(App *app);

private:
    std::vector<std::shared_ptr<BaseModule>> m_modules;
    std::shared_ptr<CoreController> m_coreController;
    std::shared_ptr<AuthController> m_authController;
};

} // namespace zara
