// The home screen's start-up order, its language rule, the launch link and its reactions to the
// app-wide states and opened push messages.
#include "dashboard/home/home_startup.h"
#include "dashboard/home/quick_create.h"
#include "dashboard/home_shell_recorder.h"
#include "dashboard/localization/dashboard_texts.h"
#include "platform/state_storage.h"
#include "platform/store/preferences.h"
#include "support/async.h"

#include <QLoggingCategory>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zara;
using namespace zara::dashboard;
using namespace zara::test;

namespace {

// Global because a Qt message handler is a plain function pointer and cannot carry a reference to
// the fixture.
QStringList g_homeLogLines;

// Takes messages of every type and category and passes none on to the earlier handler, so log
// output is collected here instead of printed while a test runs.
void collectHomeLogLine(QtMsgType, const QMessageLogContext &, const QString &text)
{
    g_homeLogLines << text;
}

// Gives each test a recorder, preferences in a fresh directory and the collected log. Since
// refused links make no call at all, the log is often the one visible sign that something was
// handled.
class HomeStartupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_homeLogLines.clear();
        m_previous = qInstallMessageHandler(collectHomeLogLine);
        // What Home logs at start-up is off unless asked for.
        QLoggingCategory::setFilterRules(QStringLiteral("zara.home.startup=true"));
    }
    void TearDown() override
    {
        // The filter rules and the handler are process-wide, so both are put back for the tests
        // that follow.
        QLoggingCategory::setFilterRules({});
        qInstallMessageHandler(m_previous);
    }

    // Builds the home screen for user 7 without starting it, so a test can check single reactions
    // free of start-up calls.
    std::unique_ptr<HomeStartup> make(HomeStartup::LaunchLinkSource link = {},
                                      QString locale = QStringLiteral("vi-VN"))
    {
        return std::make_unique<HomeStartup>(shell, shell, std::move(link), preferences,
                                             HomeStartup::SignedInUser{7, std::move(locale)});
    }

    QTemporaryDir dir;
    // Takes its path from dir, so it must stay declared after it.
    Preferences preferences{dir.path() + "/preferences.json"};
    HomeShellRecorder shell;
    QtMessageHandler m_previous = nullptr;
};

} // namespace

TEST_F(HomeStartupTest, StartUpAsksInItsFixedOrderAndTheLinkComesAfter)
{
    auto home = make([] { return QUrl(QStringLiteral("sip:/101")); });
    home->start();
    // Compared straight after start(), with no event loop turn between: these seven calls are made
    // synchronously, while the link is answered later.
    EXPECT_EQ(shell.calls,
              (QStringList{"LoadFontSize", "FetchPersonalDashboard", "GetTicketItemsEvent",
                           "FetchConfirmUserList", "GetTaskItemsEvent", "FetchCampaignsNew",
                           "SetLanguageEvent LanguageType.vi"}));
    // Seven start-up calls plus one dial make 8.
    ASSERT_TRUE(waitUntil([&] { return shell.calls.size() == 8; }));
    EXPECT_EQ(shell.calls.last(), "dial 101");
    EXPECT_TRUE(g_homeLogLines.contains("Số điện thoại từ Deep Link: 101"));

    shell.calls.clear();
    home->pullToRefresh();
    // A refresh repeats three of the loads in an order of its own and leaves font size, language,
    // tickets and tasks alone.
    EXPECT_EQ(shell.calls,
              (QStringList{"FetchConfirmUserList", "FetchCampaignsNew", "FetchPersonalDashboard"}));
}

// The match is on the whole text and case-sensitive: en-US gives English, while en, en_US and
// EN-US all fall back to Vietnamese, as does an empty locale.
TEST_F(HomeStartupTest, OnlyTheExactEnglishLocaleGivesEnglish)
{
    const std::pair<const char *, LanguageType> cases[] = {
        {"vi-VN", LanguageType::vi}, {"en-US", LanguageType::en}, {"en-GB", LanguageType::vi},
        {"en", LanguageType::vi},    {"vi", LanguageType::vi},    {"", LanguageType::vi},
        {"en_US", LanguageType::vi}, {"EN-US", LanguageType::vi},
    };
    for (const auto &[locale, language] : cases)
        EXPECT_EQ(HomeStartup::languageFor(QString::fromLatin1(locale)), language) << locale;
}

// The language picked on the login page holds after sign-in; without a pick (or with one that
// cannot be read) the account's locale decides.
TEST_F(HomeStartupTest, ThePersonsLanguageChoiceWinsOverTheLocale)
{
    const struct
    {
        const char *chosen; // nullptr: no choice stored
        const char *locale;
        const char *applied;
    } cases[] = {
        {nullptr, "en-US", "SetLanguageEvent LanguageType.en"},
        {"en", "vi-VN", "SetLanguageEvent LanguageType.en"},
        {"vi", "en-US", "SetLanguageEvent LanguageType.vi"},
        {"fr", "vi-VN", "SetLanguageEvent LanguageType.vi"},
    };
    for (const auto &c : cases) {
        const QString key = QString::fromLatin1(HomeStartup::chosenLanguageKey);
        // All rows share one preferences store, so a row without a choice must remove the key or
        // it could inherit the pick of an earlier row.
        if (c.chosen)
            ASSERT_TRUE(await(preferences.setString(key, QString::fromLatin1(c.chosen))));
        else
            ASSERT_TRUE(await(preferences.remove(key)));
        shell.calls.clear();
        // The home screen is a temporary that dies at the end of this statement, so the language
        // has to be set inside start() itself. With no launch link given, that is also the last
        // call recorded.
        make({}, QString::fromLatin1(c.locale))->start();
        EXPECT_EQ(shell.calls.last(), c.applied) << (c.chosen ? c.chosen : "none") << c.locale;
    }
}

TEST_F(HomeStartupTest, LaunchLinksDialOnlySipNumbers)
{
    // Each case pairs the dial calls expected with the log line that marks the link as dealt with.
    struct Case
    {
        const char *name;
        HomeStartup::LaunchLinkSource link;
        QStringList dialled;
        QString logged;
    };
    // Spaces, dashes and dots are dropped, so +84 90-123.4567 dials +84901234567. Anything else
    // that is not part of a number refuses the link as a whole: 1o1 does not become 11. A refused
    // link is logged as it was given, and a source that throws ends in a log line, not in an
    // exception leaving start().
    const Case cases[] = {
        {"sip with a slash",
         [] { return QUrl(QStringLiteral("sip:/101")); },
         {"dial 101"},
         "Số điện thoại từ Deep Link: 101"},
        {"sip plain",
         [] { return QUrl(QStringLiteral("sip:0901234567")); },
         {"dial 0901234567"},
         "Số điện thoại từ Deep Link: 0901234567"},
        {"sip with spacing the shell drops",
         [] { return QUrl(QStringLiteral("sip:+84 90-123.4567")); },
         {"dial +84901234567"},
         "Số điện thoại từ Deep Link: +84901234567"},
        // More than a number is refused whole, as the shell refuses it.
        {"sip with what cannot be dialled",
         [] { return QUrl(QStringLiteral("sip:/10;1%0A@x")); },
         {},
         "URI không phải sip: sip:/10;1%0A@x"},
        {"sip with letters",
         [] { return QUrl(QStringLiteral("sip:1o1")); },
         {},
         "URI không phải sip: sip:1o1"},
        {"sip with a host",
         [] { return QUrl(QStringLiteral("sip:101@evil.example")); },
         {},
         "URI không phải sip: sip:101@evil.example"},
        {"sip too long",
         [] { return QUrl(QStringLiteral("sip:") + QString(40, QLatin1Char('1'))); },
         {},
         QStringLiteral("URI không phải sip: sip:") + QString(40, QLatin1Char('1'))},
        {"tel only logs",
         [] { return QUrl(QStringLiteral("tel:101")); },
         {},
         "URI không phải sip: tel:101"},
        {"no link",
         [] { return std::optional<QUrl>(); },
         {},
         "Không có initial URI trong SplashPage"},
        {"unreadable",
         []() -> std::optional<QUrl> { throw std::runtime_error("no launch arguments"); },
         {},
         "Lỗi khi lấy initial URI trong SplashPage: no launch arguments"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        shell.calls.clear();
        g_homeLogLines.clear();
        auto home = make(c.link);
        home->start();
        // Waits for the log line and not for a dial, because most of these links never dial. The
        // comparison below relies on the dial being recorded by the time the line is seen.
        ASSERT_TRUE(waitUntil([&] { return g_homeLogLines.contains(c.logged); }));
        // start() also records its usual loads; dropping whatever does not begin with dial leaves
        // an empty list for a refused link.
        shell.calls.erase(
            std::remove_if(shell.calls.begin(), shell.calls.end(),
                           [](const QString &call) { return !call.startsWith("dial"); }),
            shell.calls.end());
        EXPECT_EQ(shell.calls, c.dialled);
    }
}

TEST_F(HomeStartupTest, AppWideStatesReachTheirTargets)
{
    auto home = make();
    MqttModel good;
    good.success = true;
    good.data.topic = QStringLiteral("t");
    good.data.password = QStringLiteral("broker-secret");
    // A copy that differs in the success flag alone, so nothing else can explain why it is not
    // connected.
    MqttModel refused = good;
    refused.success = false;

    // Covers both halves of the condition: a good configuration that is not loaded, then a loaded
    // one that reports failure.
    home->onDashboardConfig(false, good);
    home->onDashboardConfig(true, refused);
    EXPECT_TRUE(shell.calls.isEmpty()) << "only a loaded configuration with success connects";
    home->onDashboardConfig(true, good);
    // The same configuration again gives a second connect request: the home screen does not filter
    // repeats.
    home->onDashboardConfig(true, good);
    EXPECT_EQ(shell.calls, (QStringList{"MQTTConnect t", "MQTTConnect t"}));
    // The configuration carries the broker password, which must not reach the log.
    for (const QString &line : g_homeLogLines)
        EXPECT_FALSE(line.contains("broker-secret")) << line.toStdString();

    shell.calls.clear();
    home->onCampaignMessage(8, 0);
    EXPECT_TRUE(shell.calls.isEmpty()) << "another user's message";
    // Object id 0 names no campaign and reloads the plain list; a real id such as 57 takes the
    // load meant for messages. Confirm requests are fetched first in both cases.
    home->onCampaignMessage(7, 0);
    home->onCampaignMessage(7, 57);
    EXPECT_EQ(shell.calls, (QStringList{"FetchConfirmUserList", "FetchCampaignsNew",
                                        "FetchConfirmUserList", "FetchCampaignsFormMqtt"}));

    shell.calls.clear();
    home->onCampaignOpened(12);
    EXPECT_EQ(shell.calls, QStringList{"openCampaign 12"});
}

TEST_F(HomeStartupTest, OpenedPushMessagesAndSignOut)
{
    auto home = make();
    struct Case
    {
        QVariantMap data;
        QStringList calls;
    };
    // An internal chat id wins over a conversation id when both are present. Ids arrive as text:
    // an unreadable conversation id still leads to the chat page but opens no conversation,
    // whereas an unreadable internal chat id does nothing.
    const Case cases[] = {
        {{{"internal_chat_id", "15"}, {"conversation_id", "9"}},
         {"goToInternalChat 15", "changeIndex 1"}},
        {{{"conversation_id", "9"}}, {"goToChat", "openSocialConversation 9"}},
        {{{"conversation_id", "nine"}}, {"goToChat"}},
        {{{"internal_chat_id", "x"}}, {}},
        {{{"title", "Hello"}}, {}},
    };
    for (const Case &c : cases) {
        shell.calls.clear();
        g_homeLogLines.clear();
        home->onMessageOpened(c.data);
        EXPECT_EQ(shell.calls, c.calls);
        for (const QString &line : g_homeLogLines)
            EXPECT_FALSE(line.contains("Hello")) << "message contents are not logged";
    }

    ASSERT_TRUE(await(preferences.setDouble(HomeStartup::lastPageIndexKey, 2)));
    ASSERT_TRUE(await(preferences.setString("campaigns", "[{\"id\": 5}]")));
    auto storage = std::make_shared<MemoryStateStorage>();
    // One entry belongs to the user and must go at sign-out; the font size is a setting that must
    // survive it.
    storage->write("GetConfirmUserBloc", nlohmann::json::object({{"customer_detail", {}}}));
    storage->write("FontSizeBloc", 16);
    // onSignedOut takes no storage argument and reaches it through this global. It is reset at the
    // end so later tests do not find this one's entries.
    StateStorage::setGlobal(storage);
    home->onSignedOut();
    // The removals from preferences may finish after onSignedOut returns, so they are waited for.
    EXPECT_TRUE(waitUntil([&] {
        return !preferences.value(HomeStartup::lastPageIndexKey) && !preferences.value("campaigns");
    })) << "the user's page and cached campaigns go at logout";
    EXPECT_FALSE(storage->read("GetConfirmUserBloc")) << "so do their exception requests";
    EXPECT_TRUE(storage->read("FontSizeBloc"));
    StateStorage::setGlobal(nullptr);
}

TEST(DashboardQuickCreate, EntriesFollowTheCreatePermissions)
{
    const DashboardTextTableVi vi;
    const DashboardTextTableEn en;
    // Reduces entries to their labels, which lets one list comparison check presence, order and
    // language together.
    auto labels = [](const std::vector<QuickCreateEntry> &entries) {
        QStringList list;
        for (const auto &e : entries)
            list << e.label;
        return list;
    };
    struct Case
    {
        const char *name;
        PermissionsChecker permissions;
        QStringList vietnamese;
    };
    // Takes pointers to members, so a case names the flags it turns on and leaves the others at
    // their defaults; the empty case shows that the defaults offer no entry.
    auto with = [](std::initializer_list<bool PermissionsChecker::*> flags) {
        PermissionsChecker p;
        for (auto flag : flags)
            p.*flag = true;
        return p;
    };
    // Order entries come with either the customer or the ticket permission, and appear once when
    // both are held. The task permission alone gives an empty list, although its entry does appear
    // beside the others in the last case.
    const Case cases[] = {
        {"nothing", with({}), {}},
        {"only tasks: no button", with({&PermissionsChecker::createTask}), {}},
        {"only customers",
         with({&PermissionsChecker::createCustomer}),
         {"Tạo đơn hàng", "Danh sách Đơn hàng", "Tạo khách hàng"}},
        {"tickets",
         with({&PermissionsChecker::createTicket}),
         {"Tạo yêu cầu", "Tạo đơn hàng", "Danh sách Đơn hàng", "Đặt lịch Spa",
          "Chương trình tặng quà"}},
        {"everything",
         with({&PermissionsChecker::createCampaign, &PermissionsChecker::createTicket,
               &PermissionsChecker::createTask, &PermissionsChecker::createCustomer}),
         {"Tạo chiến dịch", "Tạo yêu cầu", "Tạo đơn hàng", "Danh sách Đơn hàng", "Đặt lịch Spa",
          "Chương trình tặng quà", "Tạo công việc", "Tạo khách hàng"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(labels(quickCreateEntries(c.permissions, vi)), c.vietnamese) << c.name;

    // Index 4 is the row with all four permissions; a row inserted before it would shift this. The
    // indexes below follow its label order: 0 campaign, 6 task, 7 customer.
    const auto all = quickCreateEntries(cases[4].permissions, en);
    EXPECT_EQ(labels(all),
              (QStringList{"Campaign creating", "Ticket creating", "Order creating", "Order List",
                           "Booking Spa", "Gift campaign", "Task creating", "Customer creating"}));
    EXPECT_EQ(all[0].screen, "ComingSoon");
    EXPECT_EQ(all[0].icon, "assets/icons/solar_broken_line_icons/add_campaign.png");
    EXPECT_EQ(all[6].icon, "assets/icons/solar_broken_line_icons/add_task.png");
    EXPECT_EQ(all[7].icon, "assets/icons/solar_broken_line_icons/add_customer.png");
}
