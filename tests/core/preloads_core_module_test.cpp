// The core module's providers as the root screen installs them: made on first lookup, shared
// below the scope, and wired to the session's server, the shared HTTP client and the
// connectivity check registered by the module.
#include "auth/local/auth_rozo_service_imp.h"
#include "auth/local/session_server_address.h"
#include "core/bus/app_bloc.h"
#include "core/controllers/core_controller.h"
#include "core/modules/core_module.h"
#include "core/preloads/dashboard_old_bloc.h"
#include "core/preloads/preloads_bloc.h"
#include "core/realtime/mqtt_bloc.h"
#include "data/common/common_repository.h"
#include "data/preloads_fixture.h"
#include "platform/connectivity/connectivity_checker.h"
#include "platform/secure/secret_protector.h"
#include "platform/service_locator.h"
#include "platform/state_storage.h"
#include "platform/store/box_store.h"
#include "support/async.h"

#include <gtest/gtest.h>

using namespace zara;
using namespace zara::test;

namespace {

// Each test rebuilds the process-wide state: SetUp clears the locator, boxes and state storage,
// registers what the shell would, and lets the module inject itself last. The tests then stack two
// provider scopes, repositories below and state machines above, and look things up from the upper
// one. The controller is registered as a null pointer, which is enough while nothing here
// dereferences it.
class CoreModuleProvidersTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        endRun();
        auto &locator = ServiceLocator::instance();
        // The module only asks that the shell has registered its controller.
        locator.registerSingleton<CoreController>(std::shared_ptr<CoreController>());
        // One session object serves both as the registered service and as the source of
        // SessionServerAddress, so the address saved on it below is the one requests are sent to.
        auto session =
            std::make_shared<AuthRozoServiceImp>(BoxStore::global(), SecretProtector::instance());
        locator.registerSingleton<AuthLocalService>(session);
        locator.registerSingleton<SessionServerAddress>(
            std::make_shared<SessionServerAddress>(session));
        await(session->initialize());
        await(session->saveUrl(f.backend.address()));
        locator.registerSingleton<HttpClient>(f.http);
        await(CoreModule::instance()->inject());
    }
    void TearDown() override { endRun(); }

    // Run before and after each test, because the locator, the box store and the state storage
    // outlive a single test. The locator goes first, dropping its hold on the session before the
    // boxes the session was built over are closed.
    static void endRun()
    {
        ServiceLocator::instance().reset();
        BoxStore::global().closeAll();
        StateStorage::setGlobal(nullptr);
    }

    // As a fixture member it outlives the scopes, which are locals of the test bodies.
    PreloadsFixture f;
};

} // namespace

TEST_F(CoreModuleProvidersTest, StateMachinesAreMadeOnFirstLookupAndShared)
{
    const auto module = CoreModule::instance();
    ASSERT_TRUE(ServiceLocator::instance().isRegistered<ConnectivityChecker>());
    ProviderScope repositories;
    repositories.add(module->repositoryProviders());
    // Keeps a plain pointer to its parent, so `repositories` has to be declared first and thereby
    // destroyed last.
    ProviderScope blocs(&repositories);
    blocs.add(module->blocProviders());

    EXPECT_FALSE(blocs.isCreated<PreloadsBloc>());
    EXPECT_FALSE(blocs.isCreated<AppBloc>());
    EXPECT_FALSE(repositories.isCreated<PreloadsRepository>());

    // This one lookup makes the state machine and, through the parent scope, the repository it
    // needs.
    auto preloads = blocs.read<PreloadsBloc>();
    EXPECT_EQ(blocs.read<PreloadsBloc>(), preloads);
    EXPECT_TRUE(repositories.isCreated<PreloadsRepository>());
    // A sibling provider in the same scope stays unmade: a lookup builds its own dependencies and
    // not the whole list.
    EXPECT_FALSE(repositories.isCreated<CommonRepository>());
    EXPECT_NE(blocs.read<MQTTBloc>(), nullptr);
    EXPECT_FALSE(blocs.isCreated<DashboardOldBloc>());
}

TEST_F(CoreModuleProvidersTest, PreloadsReachTheSessionsServerAndTheConnectivityCheck)
{
    f.answerPreloads();
    f.backend.on("GET", path::summary, FakeResponse::json(ok({{"new_ticket", 4}})));
    f.backend.on("GET", path::daily, FakeResponse::json(ok({{"total", 1}})));
    f.backend.on("GET", path::mqtt, FakeResponse::json({{"success", true}}));

    const auto module = CoreModule::instance();
    ProviderScope repositories;
    repositories.add(module->repositoryProviders());
    ProviderScope blocs(&repositories);
    blocs.add(module->blocProviders());

    // Both are made before either event is added, so their loads may overlap; the wait below asks
    // for both final states at once.
    auto preloads = blocs.read<PreloadsBloc>();
    auto dashboard = blocs.read<DashboardOldBloc>();
    preloads->add(GetInformationEvent{});
    dashboard->add(FetchDashboardOld{});
    ASSERT_TRUE(waitUntil(
        [&] {
            return std::holds_alternative<InformationLoaded>(preloads->state()) &&
                   std::holds_alternative<DashboardOldLoaded>(dashboard->state());
        },
        15000));
    EXPECT_TRUE(preloads->values().sip.has_value());
    // The 4 is the `new_ticket` scripted above, which shows that the body was parsed and not only
    // that a request was made.
    EXPECT_EQ(dashboard->values().dashboardSummary.newTicket, 4);
    EXPECT_TRUE(dashboard->values().mqttModel.success);
    // The four preload requests and the three of the summary, all to the session's server.
    EXPECT_EQ(f.backend.requests().size(), 7);
}
