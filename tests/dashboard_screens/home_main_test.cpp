// The older home page opened from the menu: the function grid three to a row, the statistics
// tiles with their badges, today's task chart made by name and the month's KPI title; the loads
// it starts and its answer to record changes elsewhere.
#include "auth/bloc/authentication_bloc.h"
#include "dashboard/home/quick_create.h"
#include "dashboard/home_shell_recorder.h"
#include "dashboard/localization/dashboard_texts.h"
#include "dashboard/screens/home_main.h"
#include "platform/localization/localization_scope.h"
#include "platform/secure/secret_protector.h"
#include "platform/state_storage.h"
#include "shared_screens/feature_screens.h"
#include "support/screenshots.h"
#include "ui/call_buttons/utils_button.h"
#include "ui/images/my_network_avatar.h"
#include "ui/navigation/navigator.h"
#include "ui/navigation/page_route.h"
#include "ui/ui_test_support.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

using namespace zara;
using namespace zara::dashboard;
using zara::test::spin;

namespace {

class HomeMainTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        m_navigator.reset();
        for (const char *name : {"TaskChart", "TicketList", "CustomerList", "CheckInList"})
            FeatureScreens::unregisterFactory(QString::fromLatin1(name));
        Navigator::setInstantTransitions(false);
    }

    HomeMain *open(nlohmann::json permissions)
    {
        auto storage = std::make_shared<MemoryStateStorage>();
        storage->write(QStringLiteral("AuthenticationBloc"),
                       {{"information",
                         {{"id_user", 42},
                          {"username", "agent01"},
                          {"full_name", "Agent One"},
                          {"permissions", std::move(permissions)}}}});
        m_session = std::make_shared<AuthenticationBloc>(std::shared_ptr<AuthRepository>(),
                                                         SecretProtector::instance(), storage);
        for (const char *name : {"TaskChart", "TicketList", "CustomerList", "CheckInList"}) {
            const QString screen = QString::fromLatin1(name);
            FeatureScreens::registerFactory(screen, [this, screen](const FeatureScreenArgs &args) {
                opened << screen + QLatin1Char(' ') +
                              QStringList(args.values.keys()).join(QLatin1Char(','));
                openedArgs = args.values;
                auto *stand = new QLabel(screen);
                stand->setTextFormat(Qt::PlainText);
                return stand;
            });
        }
        Navigator::setInstantTransitions(true);
        Navigator::Options options;
        options.onGenerateRoute = [this](const RouteSettings &settings) -> Route * {
            HomeMainDeps deps;
            deps.shell = &shell;
            deps.session = m_session;
            deps.today = QDate(2026, 12, 17);
            m_page = new HomeMain(deps);
            LocalizationScope::install(m_page, QLocale(QStringLiteral("vi")),
                                       {DashboardTexts::delegate()});
            return new PageRoute(m_page, settings);
        };
        m_navigator = std::make_unique<Navigator>(options);
        m_navigator->resize(480, 900);
        m_navigator->show();
        spin(30);
        return m_page;
    }

    test::HomeShellRecorder shell;
    std::shared_ptr<AuthenticationBloc> m_session;
    std::unique_ptr<Navigator> m_navigator;
    HomeMain *m_page = nullptr;
    QStringList opened;
    QVariantMap openedArgs;
};

const nlohmann::json kIndex = {"index"};

} // namespace

TEST_F(HomeMainTest, SevenFunctionsMakeRowsOfThreeThreeAndOneWithTheirLabels)
{
    HomeMain *page = open({{"task", kIndex},
                           {"customer", kIndex},
                           {"campaign", kIndex},
                           {"contract", kIndex},
                           {"order", kIndex},
                           {"booking", kIndex}});
    EXPECT_EQ(page->functionRows(), (QList<QStringList>{{"Công việc", "Khách hàng", "Chương trình"},
                                                        {"Hợp đồng", "Đơn hàng", "Sản phẩm"},
                                                        {"Đặt trước", "", ""}}));
    // The option lists of the forms it opens load at once.
    EXPECT_EQ(shell.calls, (QStringList{"GetTicketItemsEvent", "GetTaskItemsEvent",
                                        "GetCustomerItemsEvent", "GetBookingItemsEvent"}));
    // The task chart is made by name with today's tasks; the KPI title names the month.
    ASSERT_TRUE(page->taskChart());
    EXPECT_TRUE(opened.contains("TaskChart daily_tasks"));
    ASSERT_TRUE(page->kpiLabel());
    EXPECT_EQ(page->kpiLabel()->text(), "Thống kê KPI cá nhân tháng 12");
    EXPECT_EQ(HomeMain::kpiTitle(QDate(2026, 3, 1), false), "March personal KPI statistics");

    // A function opens its list by name; any other name is the attendance list.
    page->openFunction("customer");
    page->openFunction("x");
    opened.removeAll("TaskChart daily_tasks");
    EXPECT_EQ(opened, (QStringList{"CustomerList ", "CheckInList "}));
    EXPECT_EQ(HomeMain::functionEntry("x", true).first, "Điểm danh");
}

TEST_F(HomeMainTest, TilesShowTheFiguresAndSectionsFollowTheRights)
{
    shell.figures.summary.newTicket = 3;
    shell.figures.summary.newTicketPresetId = 12;
    shell.figures.summary.newTask = 2;
    shell.figures.summary.incompleteTask = 5;
    shell.figures.loaded = true;
    HomeMain *page = open({{"ticket", kIndex}, {"task", kIndex}});
    ASSERT_TRUE(page->ticketTile());
    ASSERT_TRUE(page->taskTile());
    const auto text = [](QWidget *tile) { return static_cast<QPushButton *>(tile)->text(); };
    EXPECT_EQ(text(page->ticketTile()), "Yêu cầu  +3 Mới");
    EXPECT_EQ(text(page->taskTile()), "5\nLịch công việc  +2  Mới");
    zara::test::click(page->ticketTile());
    EXPECT_EQ(openedArgs.value("preset_id").toInt(), 12);

    // A ticket or task changed elsewhere reloads the user and the preloads.
    ASSERT_TRUE(shell.recordChanged);
    shell.recordChanged();
    EXPECT_TRUE(shell.calls.contains("refreshUserAndPreloads"));

    // Without the list rights: no tiles, no chart, no KPI title.
    HomeMain *plain = open({{"customer", kIndex}});
    EXPECT_FALSE(plain->ticketTile());
    EXPECT_FALSE(plain->taskChart());
    EXPECT_FALSE(plain->kpiLabel());
}

TEST_F(HomeMainTest, BadgeUtilitiesAvatarAndTheFoldingHeader)
{
    // The switchboard badge only for a TLS or WebSocket account.
    SipAccount account;
    account.alias = QStringLiteral("Demo 1001");
    account.protocol = QStringLiteral("wss");
    shell.figures.sip = account;
    HomeMain *page =
        open({{"task", kIndex}, {"order", {"index", "create"}}, {"ticket", {"index", "create"}}});
    ASSERT_TRUE(page->sipBadge());
    EXPECT_EQ(page->sipBadge()->objectName(), "SipStatusWss");
    EXPECT_EQ(static_cast<QLabel *>(page->sipBadge())->text(), "Demo 1001");
    account.protocol = QStringLiteral("udp");
    shell.figures.sip = account;
    EXPECT_FALSE(open({{"task", kIndex}})->sipBadge());

    // The utilities offer what the user may create, in their order; none, no button.
    page =
        open({{"task", kIndex}, {"order", {"index", "create"}}, {"ticket", {"index", "create"}}});
    ASSERT_TRUE(page->utilities());
    PermissionsChecker rights;
    rights.createTicket = rights.createOrder = rights.createBooking = true;
    QStringList labels;
    const auto vi = std::static_pointer_cast<DashboardTextTable>(
        DashboardTexts::delegate()->load(QLocale(QStringLiteral("vi"))));
    for (const QuickCreateEntry &entry : legacyUtilityEntries(rights, *vi))
        labels << entry.label + QLatin1Char(' ') + entry.screen;
    EXPECT_EQ(labels, (QStringList{"Tạo đơn hàng OrderCreating", "Tạo đặt trước BookingCreating",
                                   "Tạo yêu cầu TicketCreating"}));

    // The avatar opens the user's own profile.
    page->avatar()->tap();
    EXPECT_TRUE(shell.calls.contains("viewUserDetail 42 agent01"));

    // Scrolled by the header's height, the header folds to the page's title and the avatar
    // shrinks; at the end, the utilities move out of view; back at the top, all returns.
    m_navigator->resize(480, 500);
    spin(30);
    QScrollBar *bar = page->scrollArea()->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 60);
    const double wide = page->avatar()->diameter();
    EXPECT_EQ(page->headerTitle(), "Agent One");
    bar->setValue(30);
    EXPECT_DOUBLE_EQ(page->collapse(), 0.5);
    bar->setValue(bar->maximum());
    EXPECT_EQ(page->headerTitle(), "Trang chủ");
    EXPECT_LT(page->avatar()->diameter(), wide);
    spin(600);
    EXPECT_GT(page->utilities()->mainButton()->y(), page->height());
    bar->setValue(0);
    spin(600);
    EXPECT_EQ(page->headerTitle(), "Agent One");
    EXPECT_LT(page->utilities()->mainButton()->geometry().bottom(), page->height());
}

// The older home page for the screenshot run.
class Screenshots : public HomeMainTest
{
};

TEST_F(Screenshots, LegacyHome)
{
    shell.figures.summary.newTicket = 3;
    shell.figures.summary.incompleteTask = 5;
    shell.figures.loaded = true;
    SipAccount account;
    account.alias = QStringLiteral("Demo 1001");
    account.protocol = QStringLiteral("wss");
    shell.figures.sip = account;
    open({{"ticket", {"index", "create"}},
          {"task", kIndex},
          {"customer", kIndex},
          {"campaign", kIndex},
          {"contract", kIndex},
          {"order", kIndex},
          {"booking", kIndex}});
    EXPECT_FALSE(
        zara::test::saveScreenshot(m_navigator.get(), QStringLiteral("menu_legacy_home")).isNull());
}
