// The sign-in screens over their port to the shell, with a recording shell in place of the real
// one: the splash and the login page ask for the same fetches after a sign-in, follow the
// preloads that the shell reports, and reach the session cache only through the port.
#include "auth/auth_controller.h"
#include "auth/auth_module.h"
#include "auth/bloc/saved_accounts_bloc.h"
#include "auth/screens/login_page.h"
#include "auth/screens/login_view.h"
#include "auth/screens/sign_in_preloads.h"
#include "auth/screens/sign_in_shell.h"
#include "data/errors/network_exception.h"
#include "data/errors/no_connection_exception.h"
#include "support/fake_connectivity_checker.h"
#include "support/sign_in_window_fixture.h"
#include "ui/navigation/page_route.h"
#include "ui/text_fields/text_controller.h"

#include <QPointer>

using namespace zara;
using namespace zara::test;

namespace {

// Notes what the screens ask of the shell; the preloads move only when the test reports them.
class RecordingSignInShell final : public SignInShell
{
public:
    explicit RecordingSignInShell(std::shared_ptr<AuthRepository> repository)
        : m_repository(std::move(repository))
    {
    }

    void fetchAfterSignIn() override { calls << QStringLiteral("fetch after sign-in"); }
    void fetchEmotes() override { calls << QStringLiteral("fetch emotes"); }

    SignInPreloads preloads() const override { return m_preloads; }
    void listenPreloads(QObject *receiver, std::function<void()> changed) override
    {
        m_listeners.push_back({receiver, std::move(changed)});
    }
    void report(SignInPreloads::Stage stage, std::exception_ptr error = {})
    {
        m_preloads.stage = stage;
        m_preloads.error = std::move(error);
        for (const auto &[receiver, changed] : m_listeners)
            if (receiver)
                changed();
    }

    void showNextSplashPicture() override {}
    void listenSplashPicture(QObject *, std::function<void(std::optional<int>)>) override {}

    std::optional<QString> previousServerAddress() const override
    {
        return m_repository->previousCacheUrl();
    }
    bool hasCachedSession() const override
    {
        return m_repository->cacheUrl() && m_repository->cacheAccessToken();
    }

    LanguageType language() const override { return LanguageType::en; }
    void setLanguage(LanguageType) override {}
    void listenLanguage(QObject *, std::function<void()>) override {}

    QStringList calls;

private:
    std::shared_ptr<AuthRepository> m_repository;
    SignInPreloads m_preloads;
    std::vector<std::pair<QPointer<QObject>, std::function<void()>>> m_listeners;
};

class JournalAuthController final : public AuthController
{
public:
    void onPreloadSuccess(QWidget *) override { journal << QStringLiteral("success"); }
    void onPreloadFail(QWidget *, const SipAccount *) override
    {
        journal << QStringLiteral("fail");
    }
    void onGetSipAccountSuccess(const SipAccount *) override { journal << QStringLiteral("sip"); }
    void onServerUnreachable() override { journal << QStringLiteral("unreachable"); }

    QStringList journal;
};

class SignInShellPort : public SignInWindowFixture
{
protected:
    void SetUp() override
    {
        SignInWindowFixture::SetUp();
        auto module = AuthModule::newInstance(controller);
        repositories.add(module->repositoryProviders());
        blocs.add(module->blocProviders());
        shell = std::make_shared<RecordingSignInShell>(repository());
    }

    SignInDependencies deps() override
    {
        SignInDependencies deps;
        deps.scope = &blocs;
        deps.shell = shell;
        deps.controller = controller;
        deps.connectivity = std::make_shared<FakeConnectivityChecker>(true);
        deps.mainNavigator = &mainKey;
        deps.qrUsesCamera = false;
        return deps;
    }

    LoginView *view() const
    {
        auto *route = main() ? qobject_cast<PageRoute *>(main()->topRoute()) : nullptr;
        auto *page = route ? qobject_cast<LoginPage *>(route->page()) : nullptr;
        return page ? page->view() : nullptr;
    }

    std::shared_ptr<JournalAuthController> controller = std::make_shared<JournalAuthController>();
    std::shared_ptr<RecordingSignInShell> shell;
};

} // namespace

// A resumed session and a login both ask the shell for its one list of fetches, once, and then
// follow the preloads it reports: the splash fetches the emotes again as they advance.
TEST_F(SignInShellPort, TheSplashAndTheLoginAskForTheSameFetchesAfterASignIn)
{
    cacheSession();
    open(QStringLiteral("splash"));
    ASSERT_TRUE(waitUntil([&] { return !shell->calls.isEmpty(); }));
    EXPECT_EQ(shell->calls, QStringList{"fetch after sign-in"});
    shell->report(SignInPreloads::Stage::sipAccountLoaded);
    shell->report(SignInPreloads::Stage::informationLoaded);
    EXPECT_EQ(shell->calls, QStringList({"fetch after sign-in", "fetch emotes", "fetch emotes"}));
    EXPECT_EQ(controller->journal, QStringList({"sip", "success"}));
    EXPECT_TRUE(backend.requests().isEmpty()) << "the splash itself sends nothing";

    // A login of an account saved with this password goes straight to the fetches.
    window.reset();
    shell->calls.clear();
    controller->journal.clear();
    wait(repository()->reset());
    backend.on("GET", "/apiv2/auth/zara", FakeResponse::json(agentAnswer()));
    blocs.read<SavedAccountsBloc>()->add(SaveAnAccount{SavedAccount{"agent01", "pw", {}},
                                                       SavedAccountType::none, backend.address(),
                                                       QStringLiteral("Agent One")});
    open(QStringLiteral("login"));
    ASSERT_NE(view(), nullptr);
    view()->serverController()->setText(backend.address());
    view()->usernameController()->setText(QStringLiteral("agent01"));
    view()->passwordController()->setText(QStringLiteral("pw"));
    view()->submit();
    ASSERT_TRUE(waitUntil([&] { return !shell->calls.isEmpty(); }));
    EXPECT_EQ(shell->calls, QStringList{"fetch after sign-in"});
    shell->report(SignInPreloads::Stage::informationLoaded);
    EXPECT_EQ(controller->journal, QStringList{"success"});
    EXPECT_EQ(shell->calls, QStringList{"fetch after sign-in"}) << "no second list";
}

// Preloads that got no answer from the session's server say so before Home opens: it then tells
// the person; a server that answered with an error is not unreachable.
TEST_F(SignInShellPort, PreloadsWithoutAnAnswerFromTheServerAreToldAsUnreachable)
{
    struct Case
    {
        const char *name;
        std::exception_ptr error;
        QStringList journal;
    };
    const Case cases[] = {
        {"no answer", std::make_exception_ptr(NoConnectionException()), {"unreachable", "fail"}},
        {"an error answered",
         std::make_exception_ptr(NetworkException(NetworkExceptionType::moduleError, "busy")),
         {"fail"}},
    };
    cacheSession();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        window.reset();
        shell->calls.clear();
        controller->journal.clear();
        open(QStringLiteral("splash"));
        ASSERT_TRUE(waitUntil([&] { return !shell->calls.isEmpty(); }));
        shell->report(SignInPreloads::Stage::informationFailed, c.error);
        ASSERT_TRUE(waitUntil([&] { return !controller->journal.isEmpty(); }));
        spin(30);
        EXPECT_EQ(controller->journal, c.journal);
    }
}

// Without a cached token the splash fetches nothing and leaves for the login page, whose server
// field starts at the address of the last login, read through the port.
TEST_F(SignInShellPort, WithoutASessionNothingIsFetched)
{
    wait(cache()->savePreviousUrl(backend.address()));
    wait(cache()->saveUrl(backend.address()));
    open(QStringLiteral("splash"));
    ASSERT_TRUE(waitUntil([&] { return view() != nullptr; }));
    EXPECT_TRUE(shell->calls.isEmpty());
    EXPECT_EQ(view()->serverController()->text(), backend.address());
    EXPECT_FALSE(repository()->cacheUrl()) << "the half session is reset";
}
