// The local workspace that scripts/run starts: the demo user's settings as the fake backend serves
// them, and the demo events of scripts/demo-event, against the program's real-time client and a
// real broker.
#include "core/realtime/mqtt_bloc.h"
#include "data/preloads_fixture.h"
#include "support/async.h"
#include "support/broker_process.h"
#include "support/demo_account.h"
#include "support/state_recorder.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace zara;
using zara::test::DemoAccount;

namespace {

// The demo events as scripts/demo-event publishes them.
nlohmann::json demoEvents()
{
    // ZARA_SOURCE_DIR has to name the source tree. When it is unset the path shrinks to
    // /scripts/workspace/events.json under the root, and the open below decides what happens.
    QFile file(qEnvironmentVariable("ZARA_SOURCE_DIR") +
               QStringLiteral("/scripts/workspace/events.json"));
    // Gives a null JSON value, which is not an object, so the caller's is_object() check reports
    // the absent file.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // The last argument turns parse exceptions off. Malformed text comes back as a discarded
    // value, which fails the same is_object() check.
    return nlohmann::json::parse(file.readAll().toStdString(), nullptr, false);
}

} // namespace

TEST(DemoWorkspace, SettingsLeadToTheWorkspaceAndEachDemoEventArrivesAsItsKind)
{
    test::BrokerProcess broker;
    test::BrokerProcess::Options options;
    options.user = QStringLiteral("demo-broker");
    options.password = QStringLiteral("run-secret");
    // Stops the test here on failure, because the port read below belongs to a running broker.
    ASSERT_TRUE(broker.start(options)) << broker.error().toStdString();

    test::PreloadsFixture fixture;
    DemoAccount::seedBackend(fixture.backend);
    // The backend hands out this broker's own port, user and password, so a client that follows
    // the served settings can only connect if they were passed on correctly.
    const DemoAccount::Workspace workspace{broker.port(), options.user, options.password,
                                           QStringLiteral("zara/demo/1"),
                                           QStringLiteral("wss://127.0.0.1:40443")};
    DemoAccount::seedWorkspace(fixture.backend, workspace);

    const auto sip = test::awaitReply(fixture.repository->getSipAccount());
    ASSERT_TRUE(sip.has_value());
    EXPECT_EQ(sip->wsServer, workspace.sipWsServer);
    EXPECT_EQ(sip->username, QString::fromLatin1(DemoAccount::sipUser));

    // The connection settings come from the repository and not from the options above; only the
    // TLS setup is given to the client directly.
    const MqttModel model = test::awaitReply(fixture.repository->getConfigMqtt());
    ASSERT_TRUE(model.success);

    MQTTBloc realtime([] { return QString::fromLatin1(DemoAccount::username); },
                      broker.clientTls());
    test::StateRecorder<MQTTBloc> recorder;
    // Following starts before the connect event is added, so no state of the connection is missed.
    recorder.follow(realtime);
    realtime.add(MQTTConnect{model});
    ASSERT_TRUE(test::waitUntil(
        [&] { return std::holds_alternative<MQTTConnected>(realtime.state()); }, 20000));
    // The connected state does not prove that the broker has handled the subscription. A message
    // published before that would not be delivered, and the first case would time out.
    ASSERT_TRUE(broker.waitForEvent(QStringLiteral("subscribe")));

    const nlohmann::json events = demoEvents();
    ASSERT_TRUE(events.is_object());
    struct Case
    {
        // Both the key of the event in events.json and the label in a failure's trace.
        const char *kind;
        // Tells whether a state is the one this event should lead to, by its variant type and, for
        // most kinds, by fields of its payload.
        std::function<bool(const MQTTState &)> arrived;
    };
    const Case cases[] = {
        {"chat",
         [](const MQTTState &s) {
             const auto *chat = std::get_if<MQTTMessageInternalChat>(&s);
             // To the demo user (id 1) from someone else: what raises a desktop notification.
             return chat && chat->payload.receivers.contains(1) &&
                    chat->payload.data.data.senderId != 1 &&
                    !chat->payload.data.data.content.isEmpty();
         }},
        {"social",
         [](const MQTTState &s) {
             // A customer's message in a conversation the demo company has.
             const auto *social = std::get_if<MQTTMessageSocialChat>(&s);
             return social && social->payload.data.object == QLatin1String("CHAT") &&
                    social->payload.data.data.conversationId == 31 &&
                    social->payload.data.data.content.is_string() &&
                    !social->payload.data.data.content.get<std::string>().empty();
         }},
        {"call", [](const MQTTState &s) { return std::holds_alternative<MQTTMessageCall>(s); }},
        {"campaign",
         [](const MQTTState &s) {
             const auto *campaign = std::get_if<MQTTMessageCampaign>(&s);
             return campaign && campaign->payload.userId == 1;
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kind);
        // The object is const, and operator[] on a const object must not be asked for a key it
        // lacks, so the key is checked before it is used.
        ASSERT_TRUE(events.contains(c.kind));
        // Drops the states of the previous event, so that only what arrives from now on can
        // satisfy this case.
        recorder.states.clear();
        broker.publish(workspace.mqttTopic, QByteArray::fromStdString(events[c.kind].dump()));
        // Searches the whole record and not just the newest state, so another state arriving after
        // the expected one does not hide it.
        EXPECT_TRUE(test::waitUntil(
            [&] {
                for (const MQTTState &s : recorder.states) {
                    if (c.arrived(s))
                        return true;
                }
                return false;
            },
            10000));
    }
}
