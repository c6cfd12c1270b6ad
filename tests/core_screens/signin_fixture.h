#pragma once

// The sign-in screens as the shell shows them, against the fake company backend and the fake
// provisioning service: a window with the root navigator, whose page holds the main navigator
// (keyed, toasts bound to it), the sign-in and core modules' state machines over the real
// repositories, the session-expiry handler on the real interceptor, and a shell controller that
// opens a page named "home" as the main navigator's only route.
#include "auth/auth_controller.h"
#include "auth/auth_module.h"
#include "auth/bloc/authentication_bloc.h"
#include "auth/bloc/saved_accounts_bloc.h"
#include "auth/sign_in_fixture.h"
#include "core/controllers/core_controller.h"
#include "core/display/language_bloc.h"
#include "core/modules/core_module.h"
#include "core/screens/signin/login_page.h"
#include "core/screens/signin/login_view.h"
#include "core/screens/signin/sign_in_pages.h"
#include "core/screens/signin/splash_page.h"
#include "data/preloads_fixture.h"
#include "platform/localization/localization_scope.h"
#include "platform/provider_scope.h"
#include "support/fake_connectivity_checker.h"
#include "ui/dialogs/dialog_frame.h"
#include "ui/dialogs/error_dialog.h"
#include "ui/dialogs/loading_dialog.h"
#include "ui/dialogs/success_dialog.h"
#include "ui/l10n/ui_kit_texts.h"
#include "ui/navigation/dialog_route.h"
#include "ui/navigation/navigator.h"
#include "ui/navigation/navigator_key.h"
#include "ui/navigation/navigator_observer.h"
#include "ui/navigation/page_route.h"
#include "ui/sheets/modal_sheet_route.h"
#include "ui/toast/my_toast.h"

#include <QLabel>
#include <QVBoxLayout>

namespace zara::test {

// Records what the sign-in screens ask of the shell and opens "home" as the shell does.
class RecordingAuthController final : public AuthController
{
public:
    void onPreloadSuccess(QWidget *context) override
    {
        journal << QStringLiteral("success");
        goHome(context);
    }
    void onPreloadFail(QWidget *context, const SipAccount *account) override
    {
        journal << (account ? QStringLiteral("fail with account") : QStringLiteral("fail"));
        goHome(context);
    }
    void onGetSipAccountSuccess(const SipAccount *account) override
    {
        journal << (account ? QStringLiteral("sip") : QStringLiteral("sip none"));
    }

    QStringList journal;

private:
    static void goHome(QWidget *context)
    {
        if (Navigator *navigator = Navigator::of(context))
            navigator->pushAndRemoveUntil(new PageRoute(new QLabel(QStringLiteral("Home")),
                                                        RouteSettings{QStringLiteral("home"), {}}),
                                          [](const Route *) { return false; });
    }
};

// Notes every route pushed on a navigator: pages and sheets by name, dialogs by what they say.
class RouteJournal final : public NavigatorObserver
{
public:
    explicit RouteJournal(std::shared_ptr<QStringList> both)
        : m_both(std::move(both))
    {
    }

    void didPush(Route *route, Route *) override
    {
        pushed << describe(route);
        *m_both << pushed.last();
    }

    static QString describe(Route *route)
    {
        if (auto *dialog = qobject_cast<DialogRoute *>(route)) {
            QWidget *w = dialog->dialog();
            if (auto *loading = qobject_cast<LoadingDialog *>(w))
                return QStringLiteral("loading: ") +
                       (loading->messageLabel() ? loading->messageLabel()->text() : QString());
            if (auto *error = qobject_cast<ErrorDialog *>(w))
                return QStringLiteral("error: ") + error->messageLabel()->text();
            if (qobject_cast<SuccessDialog *>(w))
                return QStringLiteral("success dialog");
            return QStringLiteral("dialog");
        }
        if (auto *sheet = qobject_cast<ModalSheetRoute *>(route))
            return QStringLiteral("sheet: ") + sheet->content()->objectName();
        return route->name();
    }

    QStringList pushed;

private:
    std::shared_ptr<QStringList> m_both;
};

// Runs the event loop until a task has ended; rethrows what it threw. (Waits on the test's own
// loop rather than a nested one, so that writes of the session cache resume where they began.)
inline void settle(QCoro::Task<> task)
{
    std::exception_ptr error;
    bool done = false;
    auto run = [&]() -> QCoro::Task<> {
        try {
            co_await std::move(task);
        } catch (...) {
            error = std::current_exception();
        }
        done = true;
    };
    auto running = run();
    if (!waitUntil([&] { return done; }))
        throw std::runtime_error("the task did not end in time");
    if (error)
        std::rethrow_exception(error);
}

inline nlohmann::json agentLoginAnswer()
{
    nlohmann::json answer = agentAnswer("token-1");
    answer["password"] = "";
    return answer;
}

class SignInScreens : public ::testing::Test
{
protected:
    void SetUp() override
    {
        endRun();
        // A fresh machine: no session cache, no shared cache (the splash picture index).
        for (const char *box : {"/Documents/authcache", "/Documents/globalcache"})
            QFile::remove(homeDir() + QLatin1String(box) + Box::dataExtension);
        qputenv("ZARA_PROVISIONING_URL", provisioning.serviceUrl().toUtf8());
        StateStorage::setGlobal(std::make_shared<MemoryStateStorage>());
        HttpClientOptions provisioningOptions;
        provisioningOptions.caCertificates = backend.caCertificates();
        settle(AuthInjection(ServiceLocator::instance(), SecretProtector::instance(),
                             std::make_shared<PlainHttpClient>(provisioningOptions),
                             AESDecryption(FakeProvisioning::testKey, FakeProvisioning::testIv))
                   .inject());
        client()->options().caCertificates = backend.caCertificates();
        client()->options().connectTimeout = std::chrono::seconds(5);

        Navigator::setInstantTransitions(true);
        MyToast::reset();
        auto &locator = ServiceLocator::instance();
        locator.registerSingleton<CoreController>(std::shared_ptr<CoreController>());
        settle(CoreModule::instance()->inject());
        // Nothing of an earlier test's persisted state: every test starts on a fresh machine.
        StateStorage::setGlobal(std::make_shared<MemoryStateStorage>());
        auto authModule = AuthModule::newInstance(controller);
        repositories.add(authModule->repositoryProviders());
        repositories.add(CoreModule::instance()->repositoryProviders());
        blocs.add(authModule->blocProviders());
        blocs.add(CoreModule::instance()->blocProviders());
    }

    void TearDown() override
    {
        window.reset();
        MyToast::reset();
        Navigator::setInstantTransitions(false);
        spin(50);
        endRun();
        qunsetenv("ZARA_PROVISIONING_URL");
    }

    static void endRun()
    {
        ServiceLocator::instance().reset();
        BoxStore::global().closeAll();
        StateStorage::setGlobal(nullptr);
    }

    static std::shared_ptr<HttpClient> client()
    {
        return ServiceLocator::instance().get<HttpClient>();
    }
    static std::shared_ptr<AuthRepository> repository()
    {
        return ServiceLocator::instance().get<AuthRepository>();
    }
    static std::shared_ptr<AuthInterceptor> interceptor()
    {
        return ServiceLocator::instance().get<AuthInterceptor>();
    }
    static std::shared_ptr<AuthLocalService> cache()
    {
        return ServiceLocator::instance().get<AuthLocalService>();
    }

    // Caches a signed-in session on the fake backend, as a login leaves it.
    void cacheSession(const QString &token = QStringLiteral("token-1"))
    {
        settle(cache()->saveUrl(backend.address()));
        settle(cache()->saveLoginModel(nlohmann::json{
            {"username", "agent01"}, {"password", "pw"}, {"appVersion", ""}, {"buildNumber", ""}}));
        settle(cache()->saveAccessToken(token));
    }

    FakeBackend backend;
    FakeProvisioning provisioning;

    // The dependencies as the shell hands them over.
    SignInDependencies deps()
    {
        SignInDependencies d;
        d.scope = &blocs;
        d.repository = repository();
        d.controller = controller;
        d.connectivity = connectivity;
        d.mainNavigator = &mainKey;
        d.qrUsesCamera = false;
        d.pickQrImage = [] { return QString(); };
        return d;
    }

    // Opens the window with the main navigator starting at the named sign-in page.
    void open(const QString &first)
    {
        window = std::make_unique<QWidget>();
        window->resize(500, 700);
        installLanguage(english);
        auto *layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        Navigator::Options rootOptions;
        rootOptions.observers = {rootJournal};
        rootOptions.onGenerateRoute = [this, first](const RouteSettings &settings) -> Route * {
            auto *holder = new QWidget;
            auto *inner = new QVBoxLayout(holder);
            inner->setContentsMargins(0, 0, 0, 0);
            Navigator::Options mainOptions;
            mainOptions.key = &mainKey;
            mainOptions.observers = {mainJournal};
            mainOptions.initialRoute = first;
            mainOptions.onGenerateRoute = [this](const RouteSettings &s) -> Route * {
                QWidget *page = nullptr;
                registerSignInPages(
                    [&](const QString &name, std::function<QWidget *()> make) {
                        if (name == s.name)
                            page = make();
                    },
                    deps());
                return page ? new PageRoute(page, s) : nullptr;
            };
            inner->addWidget(new Navigator(mainOptions));
            return new PageRoute(holder, settings);
        };
        layout->addWidget(new Navigator(rootOptions));
        installSessionExpiredHandler(*interceptor(), deps());
        window->show();
        spin(30);
    }

    // The shell's part of a language change: the text tables of the chosen language.
    void installLanguage(bool inEnglish)
    {
        english = inEnglish;
        LocalizationScope::install(window.get(),
                                   QLocale(inEnglish ? QLocale::English : QLocale::Vietnamese),
                                   {ui::UiKitTexts::delegate()});
    }

    Navigator *main() const { return mainKey.currentState(); }
    Navigator *root() const { return main() ? Navigator::rootOf(main()) : nullptr; }

    QStringList mainRoutes() const
    {
        QStringList names;
        if (main())
            for (Route *route : main()->routes())
                names << route->name();
        return names;
    }

    // What the root navigator shows above its page (dialogs), bottom to top.
    QStringList dialogs() const
    {
        QStringList shown;
        if (root())
            for (Route *route : root()->routes())
                if (qobject_cast<DialogRoute *>(route))
                    shown << RouteJournal::describe(route);
        return shown;
    }

    template <typename T> T *topDialog() const
    {
        auto *route = root() ? qobject_cast<DialogRoute *>(root()->topRoute()) : nullptr;
        return route ? qobject_cast<T *>(route->dialog()) : nullptr;
    }

    LoginPage *loginPage() const
    {
        if (!main())
            return nullptr;
        for (Route *route : main()->routes())
            if (auto *page = qobject_cast<PageRoute *>(route))
                if (auto *login = qobject_cast<LoginPage *>(page->page()))
                    return login;
        return nullptr;
    }
    LoginView *view() const { return loginPage() ? loginPage()->view() : nullptr; }

    // The answers of a signed-in user's login and preloads.
    void answerLoginAndPreloads(nlohmann::json login = agentLoginAnswer())
    {
        backend.on("GET", QStringLiteral("/apiv2/auth/zara"), FakeResponse::json(login));
        backend.on("GET", path::sip, FakeResponse::json(sipAccountJson()));
        backend.on("POST", path::token, FakeResponse::json({{"success", true}}));
        backend.on("GET", path::presets, FakeResponse::json(ok(presetsJson())));
        backend.on("GET", path::setting, FakeResponse::json(ok(settingJson())));
    }

    int requestsTo(const QString &path) const
    {
        int n = 0;
        for (const auto &request : backend.requests())
            n += request.path == path ? 1 : 0;
        return n;
    }

    std::shared_ptr<AuthenticationBloc> auth() { return blocs.read<AuthenticationBloc>(); }
    std::shared_ptr<SavedAccountsBloc> saved() { return blocs.read<SavedAccountsBloc>(); }
    QList<SavedAccount> savedFor(const QString &server)
    {
        return savedAccountsOf(saved()->state()).savedAccounts.value(server);
    }

    static inline NavigatorKey mainKey{QStringLiteral("_MAIN_NAV_")};
    std::shared_ptr<RecordingAuthController> controller =
        std::make_shared<RecordingAuthController>();
    std::shared_ptr<FakeConnectivityChecker> connectivity =
        std::make_shared<FakeConnectivityChecker>(true);
    // Everything pushed on either navigator, in order.
    std::shared_ptr<QStringList> pushed = std::make_shared<QStringList>();
    std::shared_ptr<RouteJournal> rootJournal = std::make_shared<RouteJournal>(pushed);
    std::shared_ptr<RouteJournal> mainJournal = std::make_shared<RouteJournal>(pushed);
    ProviderScope repositories;
    ProviderScope blocs{&repositories};
    std::unique_ptr<QWidget> window;
    bool english = true;
};

} // namespace zara::test
