// A social conversation following live CHAT messages from the real broker through the real-time
// client: the signed-in user's message for the conversation reloads it from page 1, another
// user's or another conversation's does nothing.
#include "chatting/social_chat/social_chat_bloc.h"
#include "chatting/social_chat/social_chat_calls.h"
#include "chatting/social_chat_detail/social_chat_detail_model.h"
#include "chatting/social_chat_detail_fake_shell.h"
#include "chatting/social_chat_fixture.h"
#include "core/realtime/mqtt_bloc.h"
#include "platform/mqtt/mqtt_client.h"
#include "support/broker_process.h"

using namespace zara;
using namespace zara::chatting;
using namespace zara::test;

namespace {

// One real-time client connects as the agent, BrokerShell turns its chat states into callbacks for
// the conversation model, and a second client publishes in the role of the server. The fake
// backend counts page 1 requests, which is how a reload is seen. The agent's connection and the
// first load must be complete before anything is published. Subscriber and publisher share this
// topic; with two different ones no message would arrive.
const QString kLiveTopic = QStringLiteral("zara/realtime/agent");

// The shell's live messages as the real-time client delivers them.
class BrokerShell final : public SocialChatDetailShell
{
public:
    // Keeps a reference, so the real-time client must outlive the shell; the test declares it
    // first.
    explicit BrokerShell(MQTTBloc &realtime)
        : m_realtime(realtime)
    {
    }
    // A fixed user 42, against whom the ids 42 and 43 in the published messages are told apart.
    std::optional<SocialChatDetailUser> currentUser() const override
    {
        return SocialChatDetailUser{42, QStringLiteral("Lan"), {}};
    }
    QMetaObject::Connection
    listenSocialChatMessages(QObject *context,
                             std::function<void(const SocialChatModel &)> onMessage) override
    {
        // Other real-time states are dropped here, but neither user nor conversation is checked,
        // so this shell hides no wrong message from the test. The payload belongs to the state and
        // is passed by reference.
        return m_realtime.listen(context, [onMessage](const MQTTState &state) {
            if (const auto *message = std::get_if<MQTTMessageSocialChat>(&state))
                onMessage(message->payload);
        });
    }
    void conversationShown(qint64) override {}
    void conversationLeft() override {}
    void showConversationDate(const ConversationDetail &, bool) override {}
    // Returns an empty connection: this callback is never called.
    QMetaObject::Connection
    listenConversationShownDate(QObject *,
                                std::function<void(const ConversationDetail &, bool)>) override
    {
        return {};
    }
    void openUrl(const QUrl &) override {}
    void restoreTabBar() override {}
    QWidget *customerDetailPage(qint64, const QString &) override { return nullptr; }
    QWidget *znsCustomerPage(qint64, const QString &) override { return nullptr; }
    LinkCustomerList customerList() const override { return {}; }
    QMetaObject::Connection
    listenCustomerList(QObject *, std::function<void(const LinkCustomerList &)>) override
    {
        return {};
    }
    void refreshCustomers() override {}
    void getCustomers() override {}
    void searchCustomers(const QString &, bool) override {}

private:
    MQTTBloc &m_realtime;
};

class SocialChatLiveReload : public SocialChatFixture
{
protected:
    // The inner detail is dumped to text first, so `data.data` is a JSON string inside the JSON
    // and has to be parsed twice. chatMessage(42, 5) gives `userId` 42 outside and
    // `conversation_id` 5 inside that string.
    static QByteArray chatMessage(int userId, int conversationId)
    {
        const nlohmann::json detail = {{"conversation_id", conversationId},
                                       {"content", "Xin chào"}};
        const nlohmann::json message = {
            {"eventName", "new-message"},
            {"message", "m"},
            {"userId", userId},
            {"data", {{"action", "new"}, {"object", "CHAT"}, {"data", detail.dump()}}}};
        return QByteArray::fromStdString(message.dump());
    }
};

TEST_F(SocialChatLiveReload, OnlyTheUsersMessageForTheConversationReloadsIt)
{
    BrokerProcess broker;
    ASSERT_TRUE(broker.start()) << broker.error().toStdString();
    MQTTBloc realtime([] { return QStringLiteral("agent01"); }, broker.clientTls());
    MqttModel model;
    model.success = true;
    model.data.server = QStringLiteral("127.0.0.1");
    // The model holds the port as text; it is asked for after start().
    model.data.servicePort = QString::number(broker.port());
    model.data.username = broker.options().user;
    model.data.password = broker.options().password;
    model.data.topic = kLiveTopic;
    realtime.add(MQTTConnect{model});
    // A broker hands a plain message to those subscribed at the time, so publishing before the
    // connection is up could lose it.
    ASSERT_TRUE(waitUntil([&] { return std::holds_alternative<MQTTConnected>(realtime.state()); }));

    int pageOnes = 0;
    backend.on("GET", "/apiv2/conversation-detail", [&](const CapturedRequest &request) {
        // An exact match on the raw query, parameter order included; a request for another page or
        // conversation is answered but not counted.
        const bool first = request.rawQuery == "page=1&conversation_id=5";
        pageOnes += first ? 1 : 0;
        // The id tells which load an answer belongs to: 101 for the first, 102 for the reload.
        const qint64 id = 100 + pageOnes;
        return FakeResponse::json(
            {{"meta", {{"totalPage", 1}}},
             {"data", {{{"conversation_detail_id", id}, {"conversation_id", 5}, {"type", 1}}}}});
    });
    // Shell and list are declared before the model that uses them, so they are destroyed after it.
    BrokerShell shell(realtime);
    auto list = std::make_shared<SocialChatBloc>(social);
    ConversationInfo conversation;
    conversation.id = 5;
    SocialChatDetailModel detail(conversation, RepositorySocialChatCalls::over(social), list,
                                 &shell);
    detail.open();
    detail.shown();
    // Both conditions are needed: `loading` may still be false before the load starts, and the
    // count rises before the answer has been taken in.
    ASSERT_TRUE(waitUntil([&] { return !detail.data().loading && pageOnes == 1; }));

    auto publisher = std::make_unique<MqttClient>(broker.clientTls());
    MqttConnectOptions options;
    options.url = QUrl(QStringLiteral("wss://127.0.0.1:%1").arg(broker.port()));
    // A client id of its own, because a broker drops the older of two connections that share one.
    options.clientId = QStringLiteral("backend");
    options.username = broker.options().user;
    options.password = broker.options().password;
    ASSERT_TRUE(await(publisher->connectToBroker(options)));

    // The two messages that must be ignored go first on the same connection and topic, so they are
    // ahead of the one whose reload is awaited.
    publisher->publish(kLiveTopic, chatMessage(43, 5)); // another user's
    publisher->publish(kLiveTopic, chatMessage(42, 6)); // another conversation
    publisher->publish(kLiveTopic, chatMessage(42, 5));
    ASSERT_TRUE(waitUntil([&] { return pageOnes == 2 && !detail.data().loading; }));
    // Leaves time for a late reload caused by an ignored message, which would raise the count to
    // 3.
    spin(300);
    EXPECT_EQ(pageOnes, 2);
    // One message and not two: the reload replaced 101 with 102 instead of appending to it.
    ASSERT_EQ(detail.data().messages.size(), 1);
    EXPECT_EQ(detail.data().messages.first().id, 102);
    EXPECT_EQ(detail.data().page, 1);
}

} // namespace
