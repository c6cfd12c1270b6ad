// The splash page deciding where a start goes: the login page without a session, Home with a
// resumed one, the login page once when the backend says the session expired, and Home after
// other preload failures (the shell's failure path when online).
#include "auth/local/auth_local_service.h"
#include "core_screens/signin_fixture.h"

#include <QElapsedTimer>

using namespace zara;
using namespace zara::test;
using nlohmann::json;

namespace {

using SplashTest = SignInScreens;

SplashPage *splashPage(Navigator *main)
{
    auto *route = main ? qobject_cast<PageRoute *>(main->topRoute()) : nullptr;
    return route ? qobject_cast<SplashPage *>(route->page()) : nullptr;
}

} // namespace

TEST_F(SplashTest, WithoutASessionTheLoginPageReplacesTheSplashAfterOneSecond)
{
    // A server address without a token is no session: it is reset.
    settle(cache()->saveUrl(backend.address()));
    QElapsedTimer clock;
    clock.start();
    open(QStringLiteral("splash"));

    ASSERT_TRUE(
        waitUntil([&] { return splashPage(main()) && splashPage(main())->pictureIndex() >= 0; }));
    EXPECT_EQ(splashPage(main())->pictureIndex(), 0); // the first start shows the first picture
    ASSERT_TRUE(waitUntil([&] { return mainRoutes() == QStringList{"login"}; }));
    EXPECT_GE(clock.elapsed(), SplashPage::kLoginDelayMs);
    EXPECT_FALSE(repository()->cacheUrl());
    EXPECT_TRUE(backend.requests().isEmpty());
    EXPECT_EQ(MyToast::current(), nullptr);
    EXPECT_TRUE(controller->journal.isEmpty());
}

TEST_F(SplashTest, ACachedSessionRunsThePreloadsAndOpensHome)
{
    cacheSession();
    answerLoginAndPreloads();
    open(QStringLiteral("splash"));

    ASSERT_TRUE(waitUntil([&] { return mainRoutes() == QStringList{"home"}; }));
    EXPECT_EQ(controller->journal, QStringList({"sip", "success"}));
    EXPECT_EQ(backend.requests().value(0).header("Authorization"), "Bearer token-1");
    EXPECT_TRUE(dialogs().isEmpty());
    EXPECT_TRUE(mainJournal->pushed.filter(QStringLiteral("login")).isEmpty());
}

// A resumed session starts the same fetches as a login, the emotes among them, without waiting
// for the preloads.
TEST_F(SplashTest, ACachedSessionFetchesTheEmotesWithTheRestAtOnce)
{
    cacheSession();
    answerLoginAndPreloads();
    backend.on("GET", path::sip, FakeResponse::json(sipAccountJson()).after(1500));
    const QString reacts = QStringLiteral("/apiv2/internal-chat/get-reacts");
    backend.on("GET", reacts, FakeResponse::json({{"success", true}, {"data", json::array()}}));
    open(QStringLiteral("splash"));

    ASSERT_TRUE(waitUntil([&] { return requestsTo(reacts) == 1; }, 1200));
    EXPECT_TRUE(controller->journal.isEmpty()) << "the preloads have not answered yet";
}

// Failures of the preloads other than an expired session still open Home: offline as a success
// with the kept data, online through the shell's failure path.
TEST_F(SplashTest, OtherPreloadFailuresStillOpenHome)
{
    struct Case
    {
        const char *name;
        int status;
        bool online;
        QStringList journal;
    };
    const Case cases[] = {
        {"server error online", 500, true, {"fail"}},
        {"server error offline", 500, false, {"success"}},
        {"not found online", 404, true, {"fail"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        window.reset();
        controller->journal.clear();
        cacheSession();
        backend.on("GET", path::sip, FakeResponse::json({{"code", "BROKEN"}}, c.status));
        connectivity->connected = c.online;
        open(QStringLiteral("splash"));

        ASSERT_TRUE(waitUntil([&] { return mainRoutes() == QStringList{"home"}; }));
        EXPECT_EQ(controller->journal, c.journal);
        // The session goes on.
        EXPECT_EQ(repository()->cacheAccessToken(), std::optional<QString>("token-1"));
        EXPECT_EQ(MyToast::current(), nullptr);
    }
}

TEST_F(SplashTest, AnExpiredSessionGivesOneToastAndTheLoginPageAndForgetsTheSession)
{
    cacheSession();
    backend.on("GET", path::sip, FakeResponse::json({{"code", "EXPIRED"}}, 401));
    // The logout itself is refused: the session is forgotten all the same.
    backend.on("POST", QStringLiteral("/apiv2/account/logout"),
               FakeResponse::json({{"code", "EXPIRED"}}, 401));
    open(QStringLiteral("splash"));

    ASSERT_TRUE(waitUntil([&] { return mainRoutes() == QStringList{"login"}; }));
    ASSERT_TRUE(waitUntil([&] { return !repository()->cacheUrl(); }));
    EXPECT_FALSE(repository()->cacheAccessToken());
    EXPECT_FALSE(repository()->cacheLoginModel());
    // Past the splash's own wait: still one login page and one toast.
    spin(SplashPage::kLoginDelayMs + 300);
    EXPECT_EQ(mainRoutes(), QStringList{"login"});
    EXPECT_EQ(mainJournal->pushed.filter(QStringLiteral("login")).size(), 1);
    ASSERT_NE(MyToast::current(), nullptr);
    EXPECT_EQ(MyToast::waiting(), 0);
    const auto texts = MyToast::current()->findChildren<QLabel *>();
    QStringList shown;
    for (auto *label : texts)
        shown << label->text();
    EXPECT_TRUE(
        shown.contains(QStringLiteral("Phiên đăng nhập đã hết hạn. Vui lòng đăng nhập lại.")))
        << shown.join(" | ").toStdString();
    EXPECT_TRUE(controller->journal.isEmpty());
}
