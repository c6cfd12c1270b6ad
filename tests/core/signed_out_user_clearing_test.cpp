// A logout through the sign-in repository leaves nothing of the previous user in the app-wide
// state: no SIP account, presets or call setting, no real-time configuration, no stored copies.
#include "core/controllers/core_controller.h"
#include "core/modules/core_module.h"
#include "core/preloads/dashboard_old_bloc.h"
#include "core/preloads/preloads_bloc.h"
#include "core/preloads/signed_out_user_clearing.h"
#include "core/realtime/mqtt_bloc.h"
#include "data/preloads_fixture.h"
#include "support/sign_in_fixture.h"

#include <QObject>

using namespace zara;
using namespace zara::test;

namespace {

// Adds the core module's providers to the sign-in fixture, so that a login, the loads that follow
// and the logout all run against one scripted backend. The test fills each state machine, checks
// that it is full, logs out, and checks the same places again.
class SignedOutUserClearing : public SignInFixture
{
protected:
    void SetUp() override
    {
        SignInFixture::SetUp();
        // Has to precede inject(), which asks for this registration; the null pointer is never
        // dereferenced here.
        ServiceLocator::instance().registerSingleton<CoreController>(
            std::shared_ptr<CoreController>());
        await(CoreModule::instance()->inject());
        const auto module = CoreModule::instance();
        m_repositories->add(module->repositoryProviders());
        m_blocs->add(module->blocProviders());
    }
    void TearDown() override
    {
        // The state machines hold the run's state storage: they go before its boxes close.
        m_blocs.reset();
        // Goes second because m_blocs holds a plain pointer to this scope as its parent.
        m_repositories.reset();
        SignInFixture::TearDown();
    }

    // S is named by the caller and B deduced. A timeout comes back as false instead of failing by
    // itself, so calls are wrapped in ASSERT_TRUE.
    template <typename S, typename B> bool reaches(const std::shared_ptr<B> &bloc)
    {
        return waitUntil([&] { return std::holds_alternative<S>(bloc->state()); }, 15000);
    }

    // The order of these two members matters: the initialiser of m_blocs calls get() on
    // m_repositories, which must already be built.
    std::unique_ptr<ProviderScope> m_repositories = std::make_unique<ProviderScope>();
    std::unique_ptr<ProviderScope> m_blocs = std::make_unique<ProviderScope>(m_repositories.get());
};

} // namespace

TEST_F(SignedOutUserClearing, LogoutClearsTheAccountAndRealTimeConfiguration)
{
    backend.on("GET", "/apiv2/auth/zara", FakeResponse::json(agentAnswer()));
    backend.on("GET", path::sip, FakeResponse::json(sipAccountJson()));
    backend.on("POST", path::token, FakeResponse::json({{"success", true}}));
    backend.on("GET", path::presets, FakeResponse::json(ok(presetsJson())));
    backend.on("GET", path::setting, FakeResponse::json(ok(settingJson())));
    backend.on("GET", path::summary, FakeResponse::json(ok({{"new_ticket", 4}})));
    backend.on("GET", path::daily, FakeResponse::json(ok({{"total", 1}})));
    // Carries credentials but no server. The success flag is what later tells a filled
    // configuration from an empty one.
    backend.on(
        "GET", path::mqtt,
        FakeResponse::json(
            {{"success", true}, {"data", {{"username", "agent01"}, {"password", "mqtt-secret"}}}}));
    backend.on("POST", "/apiv2/account/logout", FakeResponse::json({{"success", true}}));

    // A local, so it is destroyed when the body ends, before TearDown drops the scopes.
    QObject owner;
    // Hooked up before the login and handed the scope, not the state machines, which the test
    // itself first reads further down.
    clearSignedOutUserDataOnLogout(*repository(), *m_blocs, &owner);
    awaitReply(repository()->login("agent01", "pw", backend.address()));

    // The pointers are kept across the logout, so the checks at the end look at the very instances
    // that held the user's data.
    auto preloads = m_blocs->read<PreloadsBloc>();
    auto dashboard = m_blocs->read<DashboardOldBloc>();
    auto mqtt = m_blocs->read<MQTTBloc>();
    preloads->add(GetInformationEvent{});
    dashboard->add(FetchDashboardOld{});
    ASSERT_TRUE(reaches<InformationLoaded>(preloads));
    ASSERT_TRUE(reaches<DashboardOldLoaded>(dashboard));
    // These checks give the later ones their meaning: had nothing been loaded, the expectations
    // after the logout would hold without any clearing.
    ASSERT_TRUE(preloads->values().sip.has_value());
    ASSERT_TRUE(dashboard->values().mqttModel.success);
    // A connection attempt with the user's configuration (no broker here: it ends in an error
    // state that still carries the configuration).
    mqtt->add(MQTTConnect{dashboard->values().mqttModel});
    // Waits on the configuration carried by the state and not on a state type, since the attempt
    // may pass through several.
    ASSERT_TRUE(waitUntil([&] { return mqttModelOf(mqtt->state()).success; }));
    auto &storage = *StateStorage::global();
    // Stored copies are keyed by the state machine's name; both must exist now for their absence
    // below to prove anything.
    ASSERT_TRUE(storage.read(QStringLiteral("PreloadsBloc")).has_value());
    ASSERT_TRUE(storage.read(QStringLiteral("DashboardOldBloc")).has_value());

    await(repository()->logout());

    // The logout reply does not promise that the state machines have already handled their reset,
    // hence a wait for each.
    ASSERT_TRUE(reaches<PreloadsInitial>(preloads));
    ASSERT_TRUE(reaches<DashboardOldInitial>(dashboard));
    ASSERT_TRUE(reaches<MQTTInitial>(mqtt));
    // An initial state alone would not show that the values kept beside it were emptied, so they
    // are checked too.
    EXPECT_FALSE(preloads->values().sip.has_value());
    EXPECT_FALSE(dashboard->values().mqttModel.success);
    // Compared with a default-made model, and not just by its success flag.
    EXPECT_EQ(mqttModelOf(mqtt->state()), MqttModel{});
    // No value at all means that the entry is gone, not overwritten with an empty copy.
    EXPECT_FALSE(storage.read(QStringLiteral("PreloadsBloc")).has_value());
    EXPECT_FALSE(storage.read(QStringLiteral("DashboardOldBloc")).has_value());
}
