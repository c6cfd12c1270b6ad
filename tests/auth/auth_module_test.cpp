// The sign-in module: its controller gate and what its registration leaves in the locator and on
// the shared HTTP client.
#include "auth/auth_controller.h"
#include "auth/auth_module.h"
#include "auth/bloc/authentication_bloc.h"
#include "auth/bloc/saved_accounts_bloc.h"
#include "platform/http/content_type_interceptor.h"
#include "platform/provider_scope.h"
#include "support/sign_in_fixture.h"

using namespace zara;
using namespace zara::test;

namespace {

// Stands in where a test needs some controller to exist but does not expect its callbacks to do
// anything.
class NullController final : public AuthController
{
public:
    void onPreloadSuccess(QWidget *) override {}
    void onPreloadFail(QWidget *, const SipAccount *) override {}
    void onGetSipAccountSuccess(const SipAccount *) override {}
};

class AuthModuleTest : public SignInFixture
{
};

} // namespace

TEST_F(AuthModuleTest, TheModuleNeedsTheShellsController)
{
    // Ends the fixture's run first, so that instance() finds no controller and has to throw.
    // newInstance then makes the module available and puts the controller in the locator.
    endRun();
    EXPECT_THROW(AuthModule::instance(), AuthControllerNotSet);
    auto controller = std::make_shared<NullController>();
    auto module = AuthModule::newInstance(controller);
    EXPECT_EQ(AuthModule::instance(), module);
    EXPECT_EQ(ServiceLocator::instance().get<AuthController>(), controller);
}

TEST_F(AuthModuleTest, RegistrationPutsOneAuthInterceptorLastOnTheSharedClient)
{
    const auto chain = client()->interceptors();
    ASSERT_EQ(chain.size(), 2);
    EXPECT_TRUE(std::dynamic_pointer_cast<ContentTypeInterceptor>(chain.first()));
    // Cast to the common base so that the two pointers compare by identity: it must be the very
    // interceptor the fixture knows, not another of the same type.
    EXPECT_EQ(chain.last(), std::static_pointer_cast<HttpInterceptor>(interceptor()));
    EXPECT_EQ(client()->options().connectTimeout, std::chrono::seconds(5)); // set by the fixture
    // The options in the locator still hold 60 seconds while the client holds 5, so a change on
    // the client does not reach them.
    EXPECT_EQ(ServiceLocator::instance().get<HttpClientOptions>()->connectTimeout,
              std::chrono::seconds(60));
    EXPECT_EQ(ServiceLocator::instance().get<HttpClientOptions>()->baseUrl, "");
}

TEST_F(AuthModuleTest, ProvidersMakeTheStateMachinesOverTheRegisteredRepository)
{
    auto module = AuthModule::newInstance(std::make_shared<NullController>());
    ProviderScope repositories;
    repositories.add(module->repositoryProviders());
    // Looks up what it lacks in repositories, which is declared earlier and therefore destroyed
    // later.
    ProviderScope blocs(&repositories);
    blocs.add(module->blocProviders());
    EXPECT_EQ(repositories.read<AuthRepository>(), repository());
    // Has to come before the first read, because read is what creates the bloc.
    EXPECT_FALSE(blocs.isCreated<AuthenticationBloc>());
    EXPECT_TRUE(blocs.read<AuthenticationBloc>());
    EXPECT_TRUE(blocs.read<SavedAccountsBloc>());
}
