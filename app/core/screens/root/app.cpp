#include "core/screens/root/app.h"

#include "auth/remote/auth_repository.h"
#include "core/localization/app_localization.h"
#include "core/modules/base_modules.h"
#include "core/preloads/signed_out_user_clearing.h"
#include "core/screens/home/home.h"
#include "platform/localization/localization_scope.h"
#include "platform/module/base_module.h"
#include "platform/service_locator.h"

#include <QVBoxLayout>

namespace zara {

namespace {
// The sign-in module's providers stand first, then the core module's.
std::vector<std::shared_ptr<BaseModule>> shellModules(const BaseModules &modules)
{
    std::vector<std::shared_ptr<BaseModule>> found;
    for (const char *name : {"auth", "core"}) {
        for (const auto &module : modules.modules()) {
            if (module->name() == QLatin1String(name))
                found.push_back(module);
        }
    }
    return found;
}
} // namespace

App::App(const BaseModules &modules, QWidget *parent)
    : QWidget(parent)
    , m_blocs(&m_repositories)
{
    setObjectName(QStringLiteral("App"));
    const auto shell = shellModules(modules);
    for (const auto &module : shell)
        m_repositories.add(module->repositoryProviders());
    for (const auto &module : shell)
        m_blocs.add(module->blocProviders());
    m_blocs.attachTo(this);
    // What the previous user leaves behind goes at logout.
    auto &locator = ServiceLocator::instance();
    if (locator.isRegistered<AuthRepository>())
        clearSignedOutUserDataOnLogout(*locator.get<AuthRepository>(), m_blocs, this);

    LocalizationsDelegates delegates{AppLocalization::delegate()};
    for (auto &delegate : modules.localizationsDelegates())
        delegates.push_back(delegate);
    LocalizationScope::install(this, QLocale(QLocale::Vietnamese, QLocale::Vietnam),
                               std::move(delegates));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_home = new Home(modules, &m_blocs, this);
    layout->addWidget(m_home);
}

App::~App()
{
    // The shell's providers depend on the root's; they go first.
    delete m_home;
}

} // namespace zara
