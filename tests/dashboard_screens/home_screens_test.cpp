// The home screen and its app bar as a person sees them: the bell's count, the switchboard
// badge, the statistics cards for each combination of flags, the body for each configuration
// state, and a screenshot of Home with its app bar.
#include "campaigns/campaigns_module.h"
#include "campaigns/exceptions/get_confirm_user_bloc.h"
#include "dashboard/campaigns/campaign_new_bloc.h"
#include "dashboard/dashboard_test_support.h"
#include "dashboard/home/quick_create.h"
#include "dashboard/home_shell_recorder.h"
#include "dashboard/localization/dashboard_texts.h"
#include "dashboard/screens/campaign_widget.h"
#include "dashboard/screens/dashboard_call_and_chat.h"
#include "dashboard/screens/home_screen.h"
#include "dashboard/screens/home_tab.h"
#include "shared_screens/appbar_main1.h"
#include "shared_screens/feature_screens.h"
#include "shared_screens/top_right_badge.h"
#include "support/screenshots.h"
#include "tasks/screens/todo_list_screen.h"
#include "tasks/tasks_module.h"
#include "ui/assets/kit_assets.h"
#include "ui/call_buttons/utils_button.h"
#include "ui/motion/pull_to_refresh.h"
#include "ui/navigation/navigator.h"
#include "ui/navigation/route.h"
#include "ui/theme/app_fonts.h"
#include "ui/ui_test_support.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QtMath>
#include <cmath>

using namespace zara;
using namespace zara::dashboard;
using namespace zara::test;
using nlohmann::json;

namespace {

// The figures of the call cards and of the chat card come from two separate requests, so a test
// answers each path on its own and can let one fail while the other succeeds.
const QString kCallPath = QStringLiteral("/apiv2/dashboard/user-call-statistic");
const QString kChatPath = QStringLiteral("/apiv2/dashboard/personal-chat-statistic");

QString labelText(const QWidget *root, const QString &name)
{
    const auto *label = root->findChild<QLabel *>(name);
    return label ? label->text() : QStringLiteral("<none>");
}

// Only the protocol and the alias differ between the cases; the server and the login stay the same
// and filled in. Both arguments are read as Latin-1, so a UTF-8 alias with Vietnamese letters
// would come out garbled.
SipAccount accountWith(const char *protocol, const char *alias)
{
    SipAccount account;
    account.sipServer = QStringLiteral("sip.example.test");
    account.authUsername = QStringLiteral("1001");
    account.username = QStringLiteral("1001");
    account.password = QStringLiteral("sip-secret");
    account.alias = QString::fromLatin1(alias);
    account.protocol = QString::fromLatin1(protocol);
    return account;
}

// The flags are passed on as the exact strings given, without trimming or conversion, because the
// tests feed in near misses such as "true" and " 1" to show that they don't count as on. The last
// two default to empty, which is off.
PersonalDashboardData flags(const char *callin, const char *callout, const char *socialChat,
                            const char *todoList = "", const char *feedback = "")
{
    PersonalDashboardData data;
    data.callin = QString::fromLatin1(callin);
    data.callout = QString::fromLatin1(callout);
    data.socialChat = QString::fromLatin1(socialChat);
    data.todoList = QString::fromLatin1(todoList);
    data.feedback = QString::fromLatin1(feedback);
    return data;
}

// The registry of the signed-in frame above a Home tab, over the fake backend.
class HomeScreensTest : public DashboardBackendTest
{
protected:
    // The base fixture is set up first, then the providers are added, and the filled scope is
    // attached to the frame. Widgets made under the frame are given no bloc directly; the frame
    // they are parented to is their link to this scope. The campaign entries are needed by the
    // pull test, which reads GetConfirmUserBloc from here.
    void SetUp() override
    {
        DashboardBackendTest::SetUp();
        AppFonts::load();
        repositories.add(dashboardRepositoryProviders(dependencies()));
        blocs.add(dashboardBlocProviders(dependencies()));
        // The to-do card reads the task module's entries, which the shell's frame holds beside
        // the dashboard's.
        repositories.add(tasks::taskRepositoryProviders(dependencies()));
        blocs.add(tasks::taskBlocProviders(dependencies()));
        repositories.add(campaigns::campaignRepositoryProviders(dependencies()));
        blocs.add(campaigns::campaignBlocProviders(dependencies()));
        blocs.attachTo(&frame);
        frame.resize(500, 760);
        // The shell gives the home page its to-do card by name.
        FeatureScreens::registerFactory(QStringLiteral("TodoListScreen"),
                                        [](const FeatureScreenArgs &) -> QWidget * {
                                            return new tasks::TodoListScreen({}, {});
                                        });
    }
    // The factory registry is static and outlives the fixture, so the entry must go after each
    // test. One test registers a factory that captures a local counter by reference, and that
    // reference must not stay registered once the test body has returned.
    void TearDown() override
    {
        FeatureScreens::unregisterFactory(QStringLiteral("TodoListScreen"));
        DashboardBackendTest::TearDown();
    }

    // Builds the tab with the recorder as both shell and dial port, and with a fixed day so that
    // nothing hangs on the clock. The default locale gives the Vietnamese texts the tests compare
    // against. The tab belongs to the frame and is not shown here: the tests decide when the first
    // show happens, since that is what triggers the start-up loads.
    HomeTab *makeTab(const char *locale = "vi-VN")
    {
        HomeTabSetup setup;
        setup.shell = &shell;
        setup.dialPort = &shell;
        setup.preferences = preferences.get();
        setup.user = {7, QString::fromLatin1(locale)};
        setup.delegates = {DashboardTexts::delegate()};
        setup.today = QDate(2024, 3, 5);
        // The cast is unchecked, so createHomeTab must go on returning a HomeTab; any other widget
        // type would make every later use of the tab undefined behaviour.
        auto *tab = static_cast<HomeTab *>(createHomeTab(setup, &frame));
        tab->resize(frame.size());
        return tab;
    }

    // Members are destroyed in reverse order of declaration: the frame and the widgets parented to
    // it go before the blocs, and the blocs before the repositories scope they have as parent.
    // Keep this order when adding members.
    ProviderScope repositories;
    ProviderScope blocs{&repositories};
    QWidget frame;
    HomeShellRecorder shell;
};

} // namespace

// The cases sit on both sides of each limit: zero and a negative count give no text and no bubble,
// 99 is the last count shown as it is, and 100 is the first to become "99+".
TEST(DashboardTopRightBadge, BubbleShowsTheCountUpTo99)
{
    const std::pair<int, const char *> cases[] = {{0, ""},    {-3, ""},     {1, "1"},
                                                  {99, "99"}, {100, "99+"}, {5000, "99+"}};
    for (const auto &[count, text] : cases) {
        TopRightBadge badge(new QWidget, count, 0xFFF44336);
        badge.resize(40, 40);
        // isVisible() is true only when all ancestors are shown too, so without this call the
        // bubble would count as invisible for every count.
        badge.show();
        EXPECT_EQ(TopRightBadge::bubbleText(count), QString::fromLatin1(text)) << count;
        EXPECT_EQ(badge.bubble()->isVisible(), *text != '\0') << count;
        // The bubble's geometry is in the badge's own coordinates, so equal corners mean it sits
        // flush in the top right: (39, 0) for a badge of 40 by 40. A hidden bubble has no position
        // worth checking.
        if (*text)
            EXPECT_EQ(badge.bubble()->geometry().topRight(), badge.rect().topRight()) << count;
    }
}

// One bar goes through all the accounts in turn, so each step also checks that the badge of the
// previous account was replaced or taken away. The udp account leaves a badge that the account
// with an empty alias must then remove. Unlike the older home page, which shows no badge for udp,
// this bar gives udp the same badge as tls.
TEST(DashboardAppbarMain1, SwitchboardBadgeFollowsTheAccountAndTheBellOpensNotifications)
{
    AppbarMain1 bar;
    bar.resize(480, 56);
    bar.show();
    struct Case
    {
        SipAccount account;
        const char *badge; // nullptr: no badge
    };
    const Case cases[] = {
        {accountWith("wss", "Agent 1001"), "SipStatusWss"},
        {accountWith("tls", "Agent 1001"), "SipStatusTLS"},
        {accountWith("udp", "Agent 1001"), "SipStatusTLS"},
        {accountWith("wss", ""), nullptr},
        {SipAccount{}, nullptr},
    };
    for (const Case &c : cases) {
        bar.setSipAccount(c.account);
        if (c.badge) {
            ASSERT_TRUE(bar.sipBadge()) << c.badge;
            EXPECT_EQ(bar.sipBadge()->objectName(), c.badge);
        } else {
            EXPECT_EQ(bar.sipBadge(), nullptr) << c.account.protocol.toStdString();
        }
    }

    // No tab has index -1, so the value shows whether the callback ran at all. The later
    // comparison uses the literal 4 rather than the constant, so a change of the notifications
    // tab's index is noticed here.
    int opened = -1;
    bar.setOnBellTapped([&] { opened = AppbarMain1::notificationsTabIndex; });
    bar.setUnreadCount(100);
    // The bell reacts to the press alone; no release is sent. sendEvent delivers the event before
    // it returns, so the result can be read on the next line without waiting.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(bar.bell(), &press);
    EXPECT_EQ(opened, 4);
    EXPECT_TRUE(bar.bellBadge()->bubble()->isVisible());
}

// The outgoing card must show the missed calls, 2, and not the 9 answered ones, which is why the
// answer holds both. Talk times are shown as whole minutes with the seconds dropped: 00:12:30
// gives 12, and 01:30:59 gives 60 + 30 = 90.
TEST_F(HomeScreensTest, StatisticsCardsFollowTheFlagsAndShowTheFigures)
{
    backend.on("GET", kCallPath,
               FakeResponse::json({{"data",
                                    {{"cdr-in-ans", 5},
                                     {"cdr-in-talktime", "00:12:30"},
                                     {"cdr-out-ans", 9},
                                     {"cdr-out-miss", 2},
                                     {"cdr-out-talktime", "01:30:59"}}}}));
    backend.on(
        "GET", kChatPath,
        FakeResponse::json({{"data", {{"total_page", 11}, {"replied", 8}, {"total_rt", 340}}}}));
    struct Case
    {
        const char *name;
        PersonalDashboardData data;
        bool callIn, callOut, chat;
    };
    // The last case uses "true", " 1" and "1 ", all close to "1" but not equal to it, and expects
    // no card at all. A reader that trims the flags or treats them as booleans would fail here.
    const Case cases[] = {
        {"all on", flags("1", "1", "1"), true, true, true},
        {"call in and chat", flags("1", "0", "1"), true, false, true},
        {"call out only", flags("", "1", ""), false, true, false},
        {"only exactly 1 is on", flags("true", " 1", "1 "), false, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto *view = new DashboardCallAndChat(c.data, QDate(2024, 3, 5), &frame);
        view->resize(480, 160);
        frame.show();
        view->show();
        // With a call card on show, the figures are ready once the progress widget is gone. The
        // chat card is awaited by its own figure instead, as its answer comes from the other
        // request and may arrive earlier or later.
        if (c.callIn || c.callOut)
            ASSERT_TRUE(
                waitUntil([&] { return view->findChild<QWidget *>("CallProgress") == nullptr; }));
        if (c.chat)
            ASSERT_TRUE(waitUntil([&] { return labelText(view, "ChatReceived") == "11"; }));
        EXPECT_EQ(view->findChild<QWidget *>("CallInCard") != nullptr, c.callIn);
        EXPECT_EQ(view->findChild<QWidget *>("CallOutCard") != nullptr, c.callOut);
        EXPECT_EQ(view->findChild<QWidget *>("ChatCard") != nullptr, c.chat);
        if (c.callIn) {
            EXPECT_EQ(labelText(view, "CallInCount"), "5");
            EXPECT_EQ(labelText(view, "CallInMinutes"), "12");
        }
        if (c.callOut) {
            EXPECT_EQ(labelText(view, "CallOutCount"), "2") << "the missed outgoing calls";
            EXPECT_EQ(labelText(view, "CallOutMinutes"), "90");
        }
        // The inequality holds when exactly one of the two call cards is on. That card must then
        // be as high as the whole column that otherwise holds both.
        if (c.callIn != c.callOut) {
            auto *card = view->findChild<QWidget *>(c.callIn ? "CallInCard" : "CallOutCard");
            EXPECT_EQ(card->height(), view->findChild<QWidget *>("CallColumn")->height())
                << "a single card takes the height of two";
        }
        if (c.chat) {
            EXPECT_EQ(labelText(view, "ChatReplied"), "8");
            EXPECT_EQ(labelText(view, "ChatResponseTime"), "Response time: 340");
        }
        // The view was resized to a height of 160 above, so a height of 0 shows that it folds
        // itself away when no flag is on and leaves no gap on Home.
        if (!c.callIn && !c.callOut && !c.chat)
            EXPECT_EQ(view->height(), 0);
        // Removes the view before the next case, so that views don't pile up in the frame. If an
        // ASSERT leaves the loop early, the frame still owns the view and deletes it.
        delete view;
    }
}

// Two kinds of missing data: a valid answer without "data" for the calls, and a status 500 whose
// body is not JSON for the chat. Both must end in zeros, not in empty labels or a progress widget
// that never goes away.
TEST_F(HomeScreensTest, ADayWithoutDataShowsZeros)
{
    backend.on("GET", kCallPath, FakeResponse::json({{"success", true}}));
    backend.on("GET", kChatPath, FakeResponse::text("not json", 500));
    auto *view = new DashboardCallAndChat(flags("1", "1", "1"), QDate(2024, 3, 5), &frame);
    frame.show();
    view->show();
    ASSERT_TRUE(waitUntil([&] { return view->findChild<QWidget *>("CallProgress") == nullptr; }));
    // A captured request only shows that the question was sent. The short spin after it gives the
    // chat's failed answer time to be handled, since a label that stays at zero gives no change to
    // wait for.
    ASSERT_TRUE(waitUntil([&] { return backend.requests().size() == 2; }));
    spin(100);
    for (const char *name : {"CallInCount", "CallInMinutes", "CallOutCount", "CallOutMinutes",
                             "ChatReceived", "ChatReplied"})
        EXPECT_EQ(labelText(view, name), "0") << name;
}

TEST_F(HomeScreensTest, BodyFollowsTheConfigurationAndStartUpRunsOnFirstShow)
{
    backend.setFallback([](const CapturedRequest &) {
        return FakeResponse::json({{"success", true}});
    });
    HomeTab *tab = makeTab();
    HomeScreen *home = tab->homeScreen();
    // Building the tab must not start any load. The start-up runs on the first show below, with
    // the font size first, and until a configuration is set the body is the progress view.
    EXPECT_TRUE(shell.calls.isEmpty());
    frame.show();
    ASSERT_TRUE(waitUntil([&] { return shell.calls.contains("FetchCampaignsNew"); }));
    EXPECT_EQ(shell.calls.first(), "LoadFontSize");
    EXPECT_EQ(home->body()->objectName(), "HomeProgress");

    home->setConfiguration({HomeConfiguration::Kind::Error, std::nullopt});
    EXPECT_EQ(labelText(home, "HomeErrorText"), "Không thể lấy cấu hình Trang chủ");

    // Cleared so that the comparison after the press covers the whole list: the bell must cause
    // one tab change and nothing else.
    shell.calls.clear();
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(home->appBar()->bell(), &press);
    EXPECT_EQ(shell.calls, QStringList{"changeIndex 4"}) << "the bell opens the notifications";
    home->setConfiguration({HomeConfiguration::Kind::Loaded, std::nullopt});
    EXPECT_EQ(home->body()->objectName(), "HomeError") << "a configuration without data";
    // The language is changed first and the error set again after it, so the English text is
    // checked on a body built after the change.
    tab->setLanguage(LanguageType::en);
    home->setConfiguration({HomeConfiguration::Kind::Error, std::nullopt});
    EXPECT_EQ(labelText(home, "HomeErrorText"), "Unable to retrieve homepage configuration");

    struct Case
    {
        PersonalDashboardData data;
        QStringList sections;
    };
    // The chat section is there in every case, even with its flag empty, while the to-do card
    // needs exactly "1". The ticket list shows only in the third case; a feedback flag of "0" or "
    // 1" doesn't bring it up.
    const Case cases[] = {
        {flags("", "", "", "1", "0"), {"TodoListScreen", "TabChatSocial"}},
        {flags("", "", "", "", ""), {"TabChatSocial"}},
        {flags("", "", "1", "1", "1"), {"TodoListScreen", "TicketList", "TabChatSocial"}},
        {flags("", "", "", "true", " 1"), {"TabChatSocial"}},
    };
    for (const Case &c : cases) {
        home->setConfiguration({HomeConfiguration::Kind::Loaded, c.data});
        // Names are collected in the order of this fixed list, not in the order on screen, so the
        // comparison proves which sections exist but says nothing about their layout.
        QStringList shown;
        for (const char *name : {"TodoListScreen", "TicketList", "TabChatSocial"})
            if (home->body()->findChild<QWidget *>(name))
                shown << name;
        EXPECT_EQ(shown, c.sections);
    }
}

// While the screen is hidden, setting a configuration only remembers it; the body is built when
// somebody asks for it through body() or when the screen is first shown. Sections of a
// configuration that was replaced in the meantime must never be made, as building them would cost
// work for nothing.
TEST_F(HomeScreensTest, AHiddenScreenBuildsOnlyTheBodyOfItsLastConfiguration)
{
    backend.setFallback([](const CapturedRequest &) {
        return FakeResponse::json({{"success", true}});
    });
    // Counts how often the card is built. This registration takes the place of the one from SetUp
    // under the same name, and TearDown removes it.
    int todoCards = 0;
    FeatureScreens::registerFactory(QStringLiteral("TodoListScreen"),
                                    [&todoCards](const FeatureScreenArgs &) -> QWidget * {
                                        ++todoCards;
                                        return new tasks::TodoListScreen({}, {});
                                    });
    HomeTab *tab = makeTab();
    HomeScreen *home = tab->homeScreen();
    // A kept copy, then the load that replaces it, both before the screen is first shown.
    home->setConfiguration({HomeConfiguration::Kind::Loaded, flags("", "", "", "1", "0")});
    home->setConfiguration({HomeConfiguration::Kind::Error, std::nullopt});
    EXPECT_EQ(home->body()->objectName(), "HomeError") << "asked for, the body is made at once";
    home->setConfiguration({HomeConfiguration::Kind::Loaded, flags("", "", "", "1", "0")});
    home->setConfiguration({HomeConfiguration::Kind::Loading, std::nullopt});
    frame.show();
    ASSERT_TRUE(waitUntil([&] { return shell.calls.contains("FetchCampaignsNew"); }));
    // Gives any delayed building a chance to run, so that the zero count below means the card was
    // never made and not just that it was not made yet.
    spin(20);
    EXPECT_EQ(home->body()->objectName(), "HomeProgress");
    EXPECT_EQ(todoCards, 0) << "no section of a configuration replaced before it was shown";

    // Shown, every configuration is built when it is set.
    home->setConfiguration({HomeConfiguration::Kind::Loaded, flags("", "", "", "1", "0")});
    // The counter stood at zero until now, so 1 means that this configuration built its card once,
    // and that neither of the two earlier ones with the same flags did.
    EXPECT_EQ(todoCards, 1);
    EXPECT_TRUE(home->body()->findChild<QWidget *>("TodoListScreen"));
}

TEST_F(HomeScreensTest, ScreenshotOfHomeWithItsAppBar)
{
    backend.on("GET", kCallPath,
               FakeResponse::json({{"data",
                                    {{"cdr-in-ans", 14},
                                     {"cdr-in-talktime", "01:02:10"},
                                     {"cdr-out-miss", 6},
                                     {"cdr-out-talktime", "00:40:00"}}}}));
    backend.on(
        "GET", kChatPath,
        FakeResponse::json({{"data", {{"total_page", 23}, {"replied", 19}, {"total_rt", 125}}}}));
    HomeTab *tab = makeTab();
    HomeScreen *home = tab->homeScreen();
    home->appBar()->setSipAccount(accountWith("wss", "Agent 1001"));
    home->appBar()->setUnreadCount(120);
    home->setConfiguration({HomeConfiguration::Kind::Loaded, flags("1", "1", "1", "1", "1")});
    frame.show();
    // Both figures are awaited before the picture is taken, because they arrive from separate
    // requests and the image would otherwise catch a card still loading. The talk times here come
    // to 62 and 40 whole minutes.
    ASSERT_TRUE(waitUntil([&] { return labelText(home, "ChatReceived") == "23"; }));
    ASSERT_TRUE(waitUntil([&] { return labelText(home, "CallInCount") == "14"; }));
    saveScreenshot(&frame, QStringLiteral("dashboard_home"), 50);
}

TEST_F(HomeScreensTest, QuickCreateMenuFollowsPermissionsAndOpensItsScreens)
{
    // This switch is static and so shared by all tests in the process; it is turned off again at
    // the end of the test.
    Navigator::setInstantTransitions(true);
    backend.setFallback([](const CapturedRequest &) { return FakeResponse::json({}); });
    HomeTab *tab = makeTab();
    HomeScreen *home = tab->homeScreen();
    home->setConfiguration({HomeConfiguration::Kind::Loaded, flags("", "", "", "", "")});
    frame.show();
    PermissionsChecker onlyTasks;
    onlyTasks.createTask = true;
    home->setPermissions(onlyTasks);
    // The right to create tasks does not bring up the button by itself. With all four rights below
    // there are eight rows, so the rows don't map one to one to rights.
    EXPECT_EQ(home->quickCreate(), nullptr) << "no button for tasks alone";

    PermissionsChecker all;
    all.createCampaign = all.createTicket = all.createTask = all.createCustomer = true;
    home->setPermissions(all);
    auto *button = static_cast<UtilsButton *>(home->quickCreate());
    ASSERT_TRUE(button);
    EXPECT_EQ(button->actionRows().size(), 8u);
    // Closed, the orange button shows its white "+".
    const QImage closed = button->mainButton()->grab().toImage();
    const QPoint middle = closed.rect().center();
    // The sampled square runs a quarter of the shorter side out from the centre each way. Its
    // corners are about 0.35 of the side away, inside the circle's 0.5, so neither the white rim
    // nor the area outside can be counted as part of the "+".
    const int reach = std::min(closed.width(), closed.height()) / 4; // well inside the circle
    int white = 0;
    // Each comparison adds 1 or 0 to the count. The alpha test keeps see-through pixels from
    // passing as white.
    for (int y = middle.y() - reach; y <= middle.y() + reach; ++y)
        for (int x = middle.x() - reach; x <= middle.x() + reach; ++x)
            white += qGray(closed.pixel(x, y)) > 235 && qAlpha(closed.pixel(x, y)) > 200;
    EXPECT_GT(white, 20) << "no \"+\" on the quick-create button";
    // A white rim sets the orange circle apart from Home's orange background.
    const double radius = std::min(closed.width(), closed.height()) / 2.0 - 1.3;
    int rim = 0;
    // Steps of 15 degrees make 24 samples. At least 20 must be near white, which leaves room for
    // four that fall on smoothed edge pixels.
    for (int degrees = 0; degrees < 360; degrees += 15) {
        const double a = qDegreesToRadians(double(degrees));
        const QRgb p = closed.pixel(int(closed.width() / 2.0 + radius * std::cos(a)),
                                    int(closed.height() / 2.0 + radius * std::sin(a)));
        rim += qRed(p) > 225 && qGreen(p) > 225 && qBlue(p) > 225;
    }
    EXPECT_GE(rim, 20) << "the quick-create button has no white rim";
    // Every entry shows a picture, none an empty circle.
    for (const QuickCreateEntry &entry : quickCreateEntries(all, *DashboardTexts::of(home)))
        EXPECT_TRUE(KitAssets::exists(entry.icon)) << entry.icon.toStdString();
    click(button->mainButton());
    ASSERT_TRUE(waitUntil([&] { return button->expanded(); }));
    // The menu counts as expanded before its animation has ended, so the picture waits for the
    // menu's full running time and a little more.
    saveScreenshot(&frame, QStringLiteral("dashboard_quick_create"), UtilsButton::kMenuMs + 100);

    // The customer entry pushes its screen onto the Home tab's stack.
    click(button->actionRows().back());
    // Depth 1 is the home page itself, so 2 means exactly one screen was pushed. The check below
    // looks at the view's own name as well, because findChild searches only descendants and not
    // the widget it is called on.
    ASSERT_TRUE(waitUntil([&] { return tab->depth() == 2; }));
    EXPECT_TRUE(tab->navigator()->topRoute()->view()->findChild<QWidget *>("CustomerCreating") ||
                tab->navigator()->topRoute()->view()->objectName() == "CustomerCreating");
    tab->popToFirst();
    ASSERT_TRUE(waitUntil([&] { return tab->depth() == 1; }));
    Navigator::setInstantTransitions(false);
}

// Follows one card through three reloads: the start-up, a live reload that keeps the page, and a
// full pull that goes back to the first page. A campaign offers its requests only if its own flag
// allows it and a request for it exists, so the data holds a campaign that lacks each of the two.
TEST_F(HomeScreensTest, PullingTheBodyReloadsAndTheCardOffersTheRequestsOfItsCampaign)
{
    const QString index = QStringLiteral("/apiv2/v2/ob-campaign/index");
    const QString requests = QStringLiteral("/apiv2/v2/ob-campaign/get-request-exception-campaign");
    auto campaign = [](int id, bool showExceptionList) {
        return json{{"id", id},
                    {"name", "Chiến dịch " + std::to_string(id)},
                    {"show_exception_list", showExceptionList}};
    };
    backend.setFallback([](const CapturedRequest &) { return FakeResponse::json({}); });
    backend.on(
        "GET", index,
        FakeResponse::json({{"data", {campaign(7, true), campaign(8, true), campaign(9, false)}}}));
    // Requests for campaigns 7 and 9; 9 does not show its requests.
    backend.on("GET", requests,
               FakeResponse::json({{"data",
                                    {{{"id_exception", 1}, {"id_campaign", 7}},
                                     {{"id_exception", 2}, {"id_campaign", 9}}}}}));
    // With a scope set, the recorder passes loads on to the real blocs besides noting them in
    // calls; without one it only notes them. The last part of the test relies on that difference.
    shell.dashboardScope = &blocs;
    HomeTab *tab = makeTab();
    HomeScreen *home = tab->homeScreen();
    // The exception requests come from the campaign package, loaded and relayed as the shell does.
    auto requestList = blocs.read<campaigns::GetConfirmUserBloc>();
    // Stands in for the shell's part of the relay: the load asks the campaign package's bloc for
    // the requests, and the listener below hands the campaign ids of each new state to the home
    // screen, which matches them with its cards.
    shell.onLoad = [requestList](HomeLoad load) {
        if (load == HomeLoad::ConfirmUserList)
            requestList->add(campaigns::FetchConfirmUserList{});
    };
    requestList->listen(home, [home](const campaigns::GetConfirmUserState &state) {
        home->setExceptionRequestCampaigns(campaigns::confirmUserListOf(state).campaignIds());
    });
    home->setConfiguration({HomeConfiguration::Kind::Loaded, flags("", "", "", "1", "1")});
    frame.show();

    // The start-up loads the campaigns and the requests: only campaign 7 offers its requests.
    auto exceptionsShown = [&] {
        // One value per page, in page order, and an empty list while there is no card yet, so it
        // can be polled. isHidden() is used because pages other than the current one are not
        // visible, and isVisible() would be false for them whatever their requests.
        QList<bool> shown;
        auto *card = static_cast<CampaignWidget *>(home->campaignCard());
        for (int i = 0; card && i < card->pageCount(); ++i)
            shown << !card->page(i)->findChild<QWidget *>("CampaignExceptions")->isHidden();
        return shown;
    };
    // Campaign 7 has both a request and the flag; 8 has the flag but no request; 9 has a request
    // but not the flag.
    ASSERT_TRUE(waitUntil([&] { return exceptionsShown() == QList<bool>{true, false, false}; }));

    // A live reload in place keeps the page on screen.
    QPointer<QWidget> before = home->campaignCard();
    static_cast<CampaignWidget *>(before.data())->nextPage();
    blocs.read<CampaignNewBloc>()->add(FetchCampaignsFormMqtt{});
    ASSERT_TRUE(waitUntil([&] { return before.isNull() && home->campaignCard(); }));
    EXPECT_EQ(static_cast<CampaignWidget *>(home->campaignCard())->pageNow(), 1);

    // A pull shorter than the trigger distance reloads nothing.
    backend.clearRequests();
    shell.calls.clear();
    QWidget *body = home->body();
    // Plays a drag from the upper middle of the body in five equal moves: 8 pixels each for a
    // distance of 40, 30 each for 150. The indicator is checked before the release, because
    // afterwards it starts to go back up.
    auto pull = [&](double distance, bool checkIndicator) {
        const QPointF from(body->width() / 2.0, 40);
        auto send = [&](QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
            QMouseEvent event(type, at, body->mapToGlobal(at), Qt::LeftButton, buttons,
                              Qt::NoModifier);
            QApplication::sendEvent(body, &event);
        };
        send(QEvent::MouseButtonPress, from, Qt::LeftButton);
        for (int step = 1; step <= 5; ++step)
            send(QEvent::MouseMove, from + QPointF(0, distance * step / 5), Qt::LeftButton);
        if (checkIndicator) {
            EXPECT_TRUE(home->refreshControl()->isPulling());
            EXPECT_GT(home->refreshControl()->pull(), 0);
        }
        send(QEvent::MouseButtonRelease, from + QPointF(0, distance), Qt::NoButton);
    };
    pull(40, true);
    EXPECT_TRUE(waitUntil([&] { return home->refreshControl()->pull() == 0; }))
        << "the indicator went back up";
    EXPECT_TRUE(shell.calls.isEmpty());

    // Scrolled down, a downward drag is no pull.
    auto *scroll = home->findChild<QScrollArea *>();
    ASSERT_TRUE(scroll);
    // Without enough content to scroll, setValue(50) would be clamped to 0, the body would still
    // be at its top, and the drag below would count as a real pull.
    ASSERT_GT(scroll->verticalScrollBar()->maximum(), 0);
    scroll->verticalScrollBar()->setValue(50);
    pull(150, false);
    EXPECT_FALSE(home->refreshControl()->isPulling());
    EXPECT_TRUE(shell.calls.isEmpty());
    scroll->verticalScrollBar()->setValue(0);

    // A full pull: the three reloads in order, and the requests and campaigns reach the backend.
    backend.on("GET", requests,
               FakeResponse::json({{"data", {{{"id_exception", 3}, {"id_campaign", 8}}}}}));
    // The new answer names only campaign 8, so the offer must move from the first page to the
    // second; this proves that the reloaded requests replace the old ones and are not added to
    // them.
    pull(150, true);
    EXPECT_EQ(shell.calls,
              (QStringList{"FetchConfirmUserList", "FetchCampaignsNew", "FetchPersonalDashboard"}));
    // Three loads are noted but only two requests are expected, as the personal dashboard load
    // stays with the recorder. The paths are sorted because the two may arrive in either order;
    // sorted, "get-request…" comes before "index".
    ASSERT_TRUE(backend.waitForRequests(2));
    QStringList paths;
    for (const CapturedRequest &request : backend.requests())
        paths << request.path;
    paths.sort();
    EXPECT_EQ(paths, (QStringList{requests, index}));
    ASSERT_TRUE(waitUntil([&] { return exceptionsShown() == QList<bool>{false, true, false}; }));
    EXPECT_EQ(static_cast<CampaignWidget *>(home->campaignCard())->pageNow(), 0)
        << "a full load starts again at the first campaign";

    // A screenshot while the indicator is pulled down (its reloads no longer reach the backend),
    // once the reload's indicator has gone back up: a pull starts only then.
    ASSERT_TRUE(waitUntil([&] { return home->refreshControl()->pull() == 0; }));
    shell.dashboardScope = nullptr;
    shell.onLoad = nullptr;
    const QPointF from(body->width() / 2.0, 40);
    QMouseEvent press(QEvent::MouseButtonPress, from, body->mapToGlobal(from), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    // This drag is sent by hand and not through the lambda above, since that one always ends with
    // a release, and the picture needs the indicator held down. Five moves of 20 pixels bring it
    // to 100.
    QApplication::sendEvent(home->body(), &press);
    for (int step = 1; step <= 5; ++step) {
        const QPointF at = from + QPointF(0, 20.0 * step);
        QMouseEvent move(QEvent::MouseMove, at, home->body()->mapToGlobal(at), Qt::LeftButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(home->body(), &move);
    }
    saveScreenshot(&frame, QStringLiteral("dashboard_home_pull"), 50);
    EXPECT_GT(home->refreshControl()->pull(), 0) << "the indicator shows, pulled down";
    // Ends the drag only after the picture and the check. The scope and the hook were taken away
    // before the press, so a load started from here on would be noted and go no further.
    QMouseEvent release(QEvent::MouseButtonRelease, from, home->body()->mapToGlobal(from),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(home->body(), &release);
}
