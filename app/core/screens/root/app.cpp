#include "core/screens/root/app.h"

#include "auth/remote/auth_repository.h"
#include "core/bus/app_bloc.h"
#include "core/display/language_bloc.h"
#include "core/localization/app_localization.h"
#include "core/modules/base_modules.h"
#include "core/preloads/signed_out_user_clearing.h"
#include "core/screens/navigation/navigation_keys.h"
#include "core/screens/navigation/screen_registry.h"
#include "core/screens/root/app_audio_stop_bus.h"
#include "platform/images/image_disk_cache.h"
#include "platform/localization/localization_scope.h"
#include "platform/module/base_module.h"
#include "platform/service_locator.h"
#include "platform/widgets/images/image_cache.h"
#include "ui/navigation/navigator.h"
#include "ui/navigation/page_route.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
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
    , m_modules(modules)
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
    if (locator.isRegistered<AuthRepository>()) {
        auto auth = locator.get<AuthRepository>();
        clearSignedOutUserDataOnLogout(*auth, m_blocs, this);
        // Each user's pictures live in a folder of their own, from sign-in to logout.
        QPointer<App> self(this);
        std::weak_ptr<AuthRepository> weakAuth = auth;
        auth->addLoginListener([self, weakAuth] {
            auto repository = weakAuth.lock();
            if (self && repository)
                self->bindUserImages(repository->currentUsername().value_or(QString()));
        });
        auth->addLogoutListener([self] {
            if (self)
                self->bindUserImages(QString());
        });
        bindUserImages(auth->currentUsername().value_or(QString()));
    }
    // The recordings of the kit play one at a time through the app-wide event bus.
    try {
        m_audioStopBus = std::make_unique<AppAudioStopBus>(m_blocs.read<AppBloc>());
        AudioStopBus::setGlobal(m_audioStopBus.get());
    } catch (const ProviderNotFound &) {
    }

    std::shared_ptr<LanguageBloc> language;
    try {
        language = m_blocs.read<LanguageBloc>();
    } catch (const ProviderNotFound &) {
    }
    if (language)
        connect(language.get(), &BlocBase::stateChanged, this, &App::applyLanguage);
    applyLanguage();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    Navigator::Options options;
    options.key = &NavigationKeys::navState();
    options.onGenerateRoute = [this](const RouteSettings &settings) -> Route * {
        auto *route = new PageRoute(makeFrame(), settings);
        // The frame itself is never popped: a pop that reaches it goes to the main navigator.
        route->setCanUserPop(false);
        route->setOnPopInvoked([this](bool didPop) {
            if (!didPop && m_mainNavigator)
                m_mainNavigator->maybePop();
        });
        return route;
    };
    m_rootNavigator = new Navigator(std::move(options), this);
    layout->addWidget(m_rootNavigator);
}

App::~App()
{
    // The screens use the root's providers; they go first.
    delete m_rootNavigator;
    if (m_userImages)
        ImageCache::setGlobal(nullptr);
}

void App::bindUserImages(const QString &username)
{
    if (username.isEmpty()) {
        ImageCache::setGlobal(nullptr);
        m_userImages.reset();
        return;
    }
    auto cache = ImageCache::inFolder(ImageDiskCache::defaultFolder() + QLatin1Char('/') +
                                      ImageDiskCache::keyOf(username));
    ImageCache::setGlobal(cache.get());
    m_userImages = std::move(cache);
}

QWidget *App::makeFrame()
{
    auto *frame = new QWidget;
    frame->setObjectName(QStringLiteral("AppFrame"));
    auto *layout = new QVBoxLayout(frame);
    layout->setContentsMargins(0, 0, 0, 0);
    Navigator::Options options;
    options.key = &NavigationKeys::mainNavState();
    // Every route asked of the main navigator shows the splash page, the first one included.
    // The page is made in the root's providers (the frame is not in the tree yet).
    options.onGenerateRoute = [this](const RouteSettings &settings) -> Route * {
        return new PageRoute(
            ScreenRegistry::global().create(QLatin1String(screen_names::splash), this), settings);
    };
    m_mainNavigator = new Navigator(std::move(options), frame);
    layout->addWidget(m_mainNavigator);
    return frame;
}

void App::applyLanguage()
{
    QLocale locale(QLocale::Vietnamese, QLocale::Vietnam);
    try {
        if (languageOf(m_blocs.read<LanguageBloc>()->state()).type == LanguageType::en)
            locale = QLocale(QLocale::English, QLocale::UnitedStates);
    } catch (const ProviderNotFound &) {
    }
    const bool changed = locale != m_locale || !LocalizationScope::nearest(this);
    m_locale = locale;
    LocalizationsDelegates delegates{AppLocalization::delegate()};
    for (auto &delegate : m_modules.localizationsDelegates())
        delegates.push_back(delegate);
    LocalizationScope::setFallback(
        LocalizationScope::install(this, m_locale, std::move(delegates)));
    // Every screen reads its texts again; the kit's confirmations close on it.
    if (changed && window()) {
        QEvent event(QEvent::LanguageChange);
        QCoreApplication::sendEvent(window(), &event);
    }
}

} // namespace zara
