// The home screen with the shell's real state machines, the fake backend and a real broker: the
// real-time client connects only for a successful configuration handed to it (the shell also hands
// over one loaded before the tab was made; see the tab bridge's test), and live campaign messages
// for the user reload the campaigns.
#include "core/preloads/dashboard_old_bloc.h"
#include "core/realtime/mqtt_bloc.h"
#include "dashboard/home/home_startup.h"
#include "dashboard/home_shell_recorder.h"
#include "data/preloads_fixture.h"
#include "platform/mqtt/mqtt_client.h"
#include "platform/state_storage.h"
#include "platform/store/preferences.h"
#include "support/async.h"
#include "support/broker_process.h"
#include "support/fake_connectivity_checker.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zara;
using namespace zara::dashboard;
using namespace zara::test;
using nlohmann::json;

namespace {

// The topic in the answered configuration and the one the second test publishes to must be the
// same, so both use this constant.
const QString kHomeTopic = QStringLiteral("zara/realtime/home");

// A configuration travels from the fake HTTP backend through dashboardOld to the listener set in
// makeHome, then to HomeStartup and shell.connectRealtime, whose onConnect hook hands it to the
// real MQTTBloc. Messages return from the broker through mqtt to the home screen, and the reloads
// they cause end up in shell.calls.
class HomeRealtimeTest : public ::testing::Test
{
protected:
    // The broker has to start first: answerMqtt writes its port into the answer and MQTTBloc takes
    // its TLS settings. A failed assertion here keeps the test body from running.
    void SetUp() override
    {
        ASSERT_TRUE(broker.start()) << broker.error().toStdString();
        f.backend.on("GET", path::summary, FakeResponse::json(ok({{"new_ticket", 1}})));
        f.backend.on("GET", path::daily, FakeResponse::json(ok({{"total", 0}})));
        answerMqtt(true);
        MQTTBloc::Timing timing;
        timing.acknowledgeTimeoutMs = 2000;
        mqtt = std::make_unique<MQTTBloc>([] { return QStringLiteral("an.nguyen"); },
                                          broker.clientTls(), timing);
        dashboardOld = std::make_unique<DashboardOldBloc>(f.repository, connectivity, storage);
        shell.onConnect = [this](const MqttModel &m) { mqtt->add(MQTTConnect{m}); };
    }

    // Address and credentials are the real ones in both cases, so a refusal can come from the
    // success flag alone.
    void answerMqtt(bool success)
    {
        f.backend.on("GET", path::mqtt,
                     FakeResponse::json({{"success", success},
                                         {"data",
                                          {{"server", "127.0.0.1"},
                                           {"service_port", std::to_string(broker.port())},
                                           {"username", broker.options().user.toStdString()},
                                           {"password", broker.options().password.toStdString()},
                                           {"topic", kHomeTopic.toStdString()}}}}));
    }

    // Listens before adding the event, so the resulting state cannot slip by. True means the
    // loaded state came, which also happens when the mqtt answer says success false. The callback
    // refers to locals, so its owner, waiter, is a local too.
    bool loadDashboardConfig()
    {
        bool done = false;
        QObject waiter;
        dashboardOld->listen(&waiter, [&](const DashboardOldState &s) {
            done = std::holds_alternative<DashboardOldLoaded>(s);
        });
        dashboardOld->add(FetchDashboardOld{});
        return waitUntil([&] { return done; });
    }

    // A home screen that hears only the states from now on.
    std::unique_ptr<HomeStartup> makeHome()
    {
        // The recorder serves both as the shell and as the dial port. start() is not called, so no
        // start-up loads mix into shell.calls.
        auto home = std::make_unique<HomeStartup>(
            shell, shell, HomeStartup::LaunchLinkSource{}, preferences,
            HomeStartup::SignedInUser{7, QStringLiteral("vi-VN")});
        // The values are passed on for each state heard, loaded or not; the flag beside them lets
        // HomeStartup decide.
        dashboardOld->listen(home.get(), [h = home.get()](const DashboardOldState &s) {
            h->onDashboardConfig(std::holds_alternative<DashboardOldLoaded>(s),
                                 dashboardOldValues(s).mqttModel);
        });
        mqtt->listen(home.get(), [h = home.get()](const MQTTState &s) {
            if (const auto *campaign = std::get_if<MQTTMessageCampaign>(&s))
                h->onCampaignMessage(campaign->payload.userId, campaign->payload.data.id_object);
        });
        return home;
    }

    bool connected() const { return std::holds_alternative<MQTTConnected>(mqtt->state()); }

    std::shared_ptr<MemoryStateStorage> storage = std::make_shared<MemoryStateStorage>();
    BrokerProcess broker;
    PreloadsFixture f;
    std::shared_ptr<FakeConnectivityChecker> connectivity =
        std::make_shared<FakeConnectivityChecker>(true);
    QTemporaryDir dir;
    // Has to be declared after dir, whose path it takes; members are destroyed in reverse, so the
    // directory also outlives it.
    Preferences preferences{dir.path() + "/preferences.json"};
    HomeShellRecorder shell;
    std::unique_ptr<MQTTBloc> mqtt;
    std::unique_ptr<DashboardOldBloc> dashboardOld;
};

} // namespace

TEST_F(HomeRealtimeTest, ConnectsOnlyAfterALaterSuccessfulConfigurationLoad)
{
    // Loaded before this home screen listened: nothing reached it.
    ASSERT_TRUE(loadDashboardConfig());
    auto home = makeHome();
    // Proving that nothing happens needs time in which it could have happened, hence a fixed spin
    // instead of a wait for a condition.
    spin(300);
    EXPECT_FALSE(shell.calls.contains("MQTTConnect " + kHomeTopic));
    EXPECT_TRUE(broker.events(QStringLiteral("connect")).isEmpty());

    // A later load whose configuration reports failure does not connect either.
    answerMqtt(false);
    // The load itself still succeeds, so what holds the connection back is the flag inside the
    // configuration.
    ASSERT_TRUE(loadDashboardConfig());
    spin(300);
    EXPECT_TRUE(broker.events(QStringLiteral("connect")).isEmpty());

    answerMqtt(true);
    ASSERT_TRUE(loadDashboardConfig());
    ASSERT_TRUE(waitUntil([&] { return connected(); }));
    EXPECT_TRUE(broker.waitForEvent(QStringLiteral("subscribe")).has_value());
}

TEST_F(HomeRealtimeTest, CampaignMessagesForTheUserReloadTheCampaigns)
{
    auto home = makeHome();
    ASSERT_TRUE(loadDashboardConfig());
    ASSERT_TRUE(waitUntil([&] { return connected(); }));
    // Being connected is not enough: a message published before the broker has the subscription
    // could miss the client.
    ASSERT_TRUE(broker.waitForEvent(QStringLiteral("subscribe")).has_value());

    // A second client plays the server side. It needs its own client id, because an MQTT broker
    // drops an existing connection when another arrives with the same id.
    MqttClient backend(broker.clientTls());
    MqttConnectOptions o;
    o.url = QUrl(QStringLiteral("wss://127.0.0.1:%1").arg(broker.port()));
    o.clientId = QStringLiteral("backend");
    o.username = broker.options().user;
    o.password = broker.options().password;
    ASSERT_TRUE(await(backend.connectToBroker(o)));

    // Removes the MQTTConnect entry, so the count below starts from zero.
    shell.calls.clear();
    // The first message is for user 8 and is ignored. The second, for user 7 with object id 0,
    // gives FetchCampaignsNew; the third carries its numbers as text, must still read as 7 and 57,
    // and gives FetchCampaignsFormMqtt.
    const QByteArray messages[] = {
        R"({"eventName":"e","userId":8,"data":{"action":"a","object":"CAMPAIGN","id_object":5}})",
        R"({"eventName":"e","userId":7,"data":{"action":"a","object":"CAMPAIGN","id_object":0}})",
        R"({"eventName":"e","userId":"7","data":{"action":"b","object":"CAMPAIGN","id_object":"57"}})",
    };
    for (const QByteArray &payload : messages)
        backend.publish(kHomeTopic, payload);
    // Two accepted messages with two loads each make 4 calls. The spin after it leaves room for a
    // surplus call to show up in the comparison.
    ASSERT_TRUE(waitUntil([&] { return shell.calls.size() >= 4; }));
    spin(200);
    EXPECT_EQ(shell.calls, (QStringList{"FetchConfirmUserList", "FetchCampaignsNew",
                                        "FetchConfirmUserList", "FetchCampaignsFormMqtt"}));
}
