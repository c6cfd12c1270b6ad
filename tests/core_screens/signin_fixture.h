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
#include "auth/screens/login_page.h"
#include "auth/screens/login_view.h"
#include "auth/screens/sign_in_pages.h"
#include "auth/screens/splash_page.h"
#include "core/controllers/core_controller.h"
#include "core/display/language_bloc.h"
#include "core/modules/core_module.h"
#include "core/screens/startup/shell_sign_in.h"
#include "data/preloads_fixture.h"
#include "platform/localization/localization_scope.h"
#include "platform/provider_scope.h"
#include "support/fake_connectivity_checker.h"
#include "support/sign_in_window_fixture.h"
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

class SignInScreens : public SignInWindowFixture
{
protected:
    void SetUp() override
    {
        SignInWindowFixture::SetUp();
        // A fresh machine: no shared cache either (the splash picture index).
        QFile::remove(homeDir() + QStringLiteral("/Documents/globalcache") + Box::dataExtension);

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
        rootObservers = {rootJournal};
        mainObservers = {mainJournal};
    }

    // Waits on the test's own loop, so that writes of the session cache resume where they began.
    void wait(QCoro::Task<> task) override { settle(std::move(task)); }

    SignInDependencies deps() override
    {
        SignInDependencies d;
        d.scope = &blocs;
        d.shell = std::make_shared<ShellSignIn>(&blocs);
        d.controller = controller;
        d.connectivity = connectivity;
        d.mainNavigator = &mainKey;
        d.qrUsesCamera = false;
        d.pickQrImage = [] { return QString(); };
        return d;
    }

    void windowMade() override { installLanguage(english); }
    void beforeShow() override { installSessionExpiredHandler(*interceptor(), deps()); }

    // The shell's part of a language change: the text tables of the chosen language.
    void installLanguage(bool inEnglish)
    {
        english = inEnglish;
        LocalizationScope::install(window.get(),
                                   QLocale(inEnglish ? QLocale::English : QLocale::Vietnamese),
                                   {ui::UiKitTexts::delegate()});
    }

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

    std::shared_ptr<RecordingAuthController> controller =
        std::make_shared<RecordingAuthController>();
    std::shared_ptr<FakeConnectivityChecker> connectivity =
        std::make_shared<FakeConnectivityChecker>(true);
    // Everything pushed on either navigator, in order.
    std::shared_ptr<QStringList> pushed = std::make_shared<QStringList>();
    std::shared_ptr<RouteJournal> rootJournal = std::make_shared<RouteJournal>(pushed);
    std::shared_ptr<RouteJournal> mainJournal = std::make_shared<RouteJournal>(pushed);
    bool english = true;
};

} // namespace zara::test
