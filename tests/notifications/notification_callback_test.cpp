// Call-notification reports through the process's sign-in services, against the fake backend
// over real HTTPS: the request for each action, the session-cache notes, and that every failure
// answers false.
#include "notifications/static_notification_repository.h"
#include "support/sign_in_fixture.h"

using namespace zara;
using namespace zara::notifications;
using namespace zara::test;
using nlohmann::json;

namespace {

class NotificationCallbackTest : public SignInFixture
{
};

} // namespace

TEST_F(NotificationCallbackTest, NotificationCallbackPostsTheActionAndAnswersSuccess)
{
    cacheSession();
    int cleared = 0;
    StaticNotificationRepository::clearCallRejectedFromNotification = [&] { ++cleared; };
    await(cache()->saveCallState(true));
    backend.on("POST", "/apiv2/user/notification/callback",
               FakeResponse::json({{"success", true}}));

    const struct
    {
        NotificationCallAction action;
        const char *wire;
    } cases[] = {{NotificationCallAction::notified, "notified"},
                 {NotificationCallAction::answered, "answered"},
                 {NotificationCallAction::good, "rated-good"},
                 {NotificationCallAction::bad, "rated-bad"}};
    for (const auto &c : cases) {
        EXPECT_TRUE(
            awaitReply(StaticNotificationRepository::notificationCallback(c.action, "n-17")));
        const CapturedRequest request = backend.lastRequest();
        EXPECT_EQ(request.json(), (json{{"id_notification", "n-17"}, {"action", c.wire}}));
        EXPECT_EQ(request.header("Content-Type"), "application/json");
        EXPECT_EQ(request.header("Authorization"), "Bearer token-1");
    }
    EXPECT_EQ(cleared, 1);
    EXPECT_EQ(repository()->callState(), std::nullopt);
    EXPECT_EQ(repository()->currentIdNotification(), QStringLiteral("n-17"));
    StaticNotificationRepository::clearCallRejectedFromNotification = nullptr;
}

TEST_F(NotificationCallbackTest, NotificationCallbackAnswersFalseOnEveryFailure)
{
    cacheSession();
    const FakeResponse answers[] = {
        FakeResponse::json(json::object()),         // no "success"
        FakeResponse::json({{"success", false}}),   // refused
        FakeResponse::json(json::array()),          // not an object
        FakeResponse::json({{"success", "yes"}}),   // wrong kind
        FakeResponse::text("<html>oops</html>"),    // not JSON
        FakeResponse::json({{"code", "ERR"}}, 500), // server failure
    };
    for (const auto &answer : answers) {
        backend.on("POST", "/apiv2/user/notification/callback", answer);
        EXPECT_FALSE(awaitReply(StaticNotificationRepository::notificationCallback(
            NotificationCallAction::good, "n-1")))
            << answer.body.toStdString();
    }
    // No server address cached: nothing is sent.
    await(cache()->saveUrl(std::nullopt));
    backend.clearRequests();
    EXPECT_FALSE(awaitReply(
        StaticNotificationRepository::notificationCallback(NotificationCallAction::good, "n-1")));
    EXPECT_TRUE(backend.requests().isEmpty());
}

TEST_F(NotificationCallbackTest, NotificationCallbackRegistersTheSignInServicesWhenNoneAre)
{
    cacheSession();
    backend.on("POST", "/apiv2/user/notification/callback",
               FakeResponse::json({{"success", true}}));
    // A fresh background process: nothing registered. The trust of the fake backend's
    // authority comes through the system store in production; here the registration made by
    // the callback cannot trust it, so the request fails and the answer is false, but the
    // services are registered and the session cache is read from the same box.
    endRun();
    StateStorage::setGlobal(std::make_shared<MemoryStateStorage>());
    EXPECT_FALSE(awaitReply(StaticNotificationRepository::notificationCallback(
        NotificationCallAction::answered, "n-2")));
    ASSERT_TRUE(ServiceLocator::instance().isRegistered<AuthRepository>());
    EXPECT_EQ(repository()->cacheUrl(), backend.address());
    EXPECT_EQ(repository()->currentIdNotification(), QStringLiteral("n-2"));
}
