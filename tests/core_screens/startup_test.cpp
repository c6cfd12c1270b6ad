#include "auth/auth_controller.h"
#include "core/await_error.h"
#include "core/console_capture.h"
#include "core/controllers/core_controller.h"
#include "core/env/flavor_config.h"
#include "core/modules/inject_all.h"
#include "core/screens/app_main.h"
#include "core/screens/controllers/app_core_controller.h"
#include "core/screens/home/home.h"
#include "core/screens/home/home_tab_rail.h"
#include "core/screens/modules/app_modules.h"
#include "core/screens/navigation/navigation_keys.h"
#include "core/screens/navigation/screen_registry.h"
#include "core/screens/root/app.h"
#include "core/screens/startup/start_app.h"
#include "dashboard/screens/home_screen.h"
#include "dashboard/screens/home_tab.h"
#include "data/models/task.h"
#include "platform/guarded_zone.h"
#include "platform/module/base_module.h"
#include "platform/service_locator.h"
#include "platform/state_storage.h"
#include "platform/tray/recording_tray_icon.h"
#include "platform/window/recording_window_manager.h"
#include "shared_screens/feature_screens.h"
#include "ui/l10n/ui_kit_texts.h"
#include "ui/navigation/navigator.h"

#include <QAbstractButton>
#include <QScreen>
#include <QWidget>
#include <chrono>
#include <gtest/gtest.h>
#include <qcoro/qcorotimer.h>

using namespace zara;
using test::ConsoleCapture;

namespace {

// A module whose registration waits a while, notes when it starts and ends, and may fail.
class TimedModule final : public BaseModule
{
public:
    TimedModule(QString name, int waitMs, bool fails, QStringList &journal)
        : m_name(std::move(name))
        , m_waitMs(waitMs)
        , m_fails(fails)
        , m_journal(journal)
    {
    }

    QString name() const override { return m_name; }
    QCoro::Task<> inject() override
    {
        m_journal << QStringLiteral("start ") + m_name;
        co_await QCoro::sleepFor(std::chrono::milliseconds(m_waitMs));
        m_journal << QStringLiteral("end ") + m_name;
        if (m_fails)
            throw std::runtime_error(("registration failed: " + m_name).toStdString());
    }
    std::vector<Provider> blocProviders() const override { return {}; }
    std::vector<Provider> repositoryProviders() const override { return {}; }
    std::shared_ptr<LocalizationsDelegate> localizationsDelegate() const override
    {
        return nullptr;
    }

private:
    QString m_name;
    int m_waitMs;
    bool m_fails;
    QStringList &m_journal;
};

class Startup : public ::testing::Test
{
protected:
    void SetUp() override { ServiceLocator::instance().reset(); }
    void TearDown() override
    {
        // Writes queued by the screens reach the box first; it is released with the last one.
        test::spin(100);
        // A start-up opens the stores of the run; the next test's start-up opens them again, so
        // the box must be closed by then (its last holders may go a while later on a busy
        // machine).
        std::weak_ptr<StateStorage> opened = StateStorage::shared();
        StateStorage::setGlobal(std::make_shared<MemoryStateStorage>());
        ServiceLocator::instance().reset();
        EXPECT_TRUE(test::waitUntil([&opened] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return opened.expired();
        })) << "the stores of the start-up are still held";
        GuardedZone::setReporter({});
    }
};

} // namespace

TEST_F(Startup, InitEnvRegistersBothControllersAndEveryModuleInOrder)
{
    AppModules modules;
    modules.initEnv();

    QStringList names;
    for (const auto &module : modules.modules())
        names << module->name();
    EXPECT_EQ(names, QStringList({"core", "auth", "calling", "campaigns", "chatting", "customers",
                                  "dashboard", "menu", "notifications", "orders", "programmes",
                                  "spa", "tasks", "tickets", "bookings"}));
    auto &locator = ServiceLocator::instance();
    ASSERT_TRUE(locator.isRegistered<CoreController>());
    ASSERT_TRUE(locator.isRegistered<AuthController>());
    auto core = std::dynamic_pointer_cast<AppCoreController>(locator.get<CoreController>());
    ASSERT_TRUE(core);
    EXPECT_TRUE(core->isForeground());
    // The core module's text table comes first, the UI kit's last.
    const auto delegates = modules.localizationsDelegates();
    ASSERT_GE(delegates.size(), 2u);
    EXPECT_EQ(delegates.front(), modules.modules().front()->localizationsDelegate());
    EXPECT_EQ(delegates.back(), ui::UiKitTexts::delegate());
}

TEST_F(Startup, RegistrationsRunTogetherAndTheFirstFailureIsRethrownAfterAll)
{
    QStringList journal;
    auto make = [&](const char *name, int waitMs, bool fails) {
        return std::make_shared<TimedModule>(QString::fromLatin1(name), waitMs, fails, journal);
    };
    const std::string failure = test::awaitErrorMessage(
        injectAll({make("slow", 60, true), make("quick", 5, true), make("fine", 20, false)}));

    // All three started before any ended; the quick failure came first in time.
    EXPECT_EQ(journal, QStringList({"start slow", "start quick", "start fine", "end quick",
                                    "end fine", "end slow"}));
    EXPECT_EQ(failure, "registration failed: quick");
    EXPECT_EQ(test::awaitErrorMessage(injectAll({make("alone", 1, false)})), "");
}

TEST_F(Startup, StartAppWithoutAnEnvironmentFails)
{
    FlavorConfig::clear();
    EXPECT_EQ(test::awaitErrorMessage(startApp(nullptr)), "Environment not set");
}

TEST_F(Startup, MainWindowComesUpAtTheSplashAndGoesHomeAfterThePreloads)
{
    auto tray = std::make_shared<RecordingTrayIcon>();
    ServiceLocator::instance().registerSingleton<TrayIcon>(tray);
    QWidget mainWindow;
    mainWindow.setWindowTitle(QStringLiteral("ZARA App"));
    mainWindow.showMaximized();

    appMain(&mainWindow, {QStringLiteral("--some-argument")});
    // The window shows with its root screen, then gets its minimum size.
    ASSERT_TRUE(test::waitUntil([&] { return mainWindow.findChild<App *>() != nullptr; }));
    ASSERT_TRUE(test::waitUntil([&] { return mainWindow.minimumSize() == QSize(500, 700); }));

    EXPECT_TRUE(mainWindow.isVisible());
    EXPECT_FALSE(mainWindow.isMaximized());
    EXPECT_EQ(mainWindow.size(), QSize(500, 700));
    mainWindow.resize(400, 600);
    EXPECT_EQ(mainWindow.size(), QSize(500, 700));
    EXPECT_EQ(mainWindow.windowTitle(), QStringLiteral("ZARA App"));
    const QRect area = mainWindow.screen()->availableGeometry();
    EXPECT_LE(qAbs(mainWindow.geometry().center().x() - area.center().x()), 1);
    EXPECT_EQ(tray->contextMenu().size(), 4);
    EXPECT_FALSE(tray->iconPath().isEmpty());

    // The main navigator starts at the sign-in screens' splash page.
    App *app = mainWindow.findChild<App *>();
    ASSERT_EQ(app->mainNavigator()->routes().size(), 1u);
    QWidget *splash = app->mainNavigator()->topRoute()->view();
    ASSERT_TRUE(splash);
    EXPECT_EQ(splash->objectName(), QStringLiteral("SplashPage"));
    EXPECT_EQ(mainWindow.findChild<Home *>(), nullptr);

    // Once the preloads are done the home shell replaces every page of the main navigator.
    ServiceLocator::instance().get<AuthController>()->onPreloadSuccess(splash);
    ASSERT_TRUE(test::waitUntil([&] {
        return app->mainNavigator()->routes().size() == 1u &&
               app->mainNavigator()->topRoute()->name() == QLatin1String("home");
    }));
    Home *home = mainWindow.findChild<Home *>();
    ASSERT_TRUE(home);
    EXPECT_EQ(app->home(), home);
    HomeTabRail *rail = home->rail();
    QStringList labels;
    for (int i = 0; i < 6; ++i)
        labels << rail->button(i)->text();
    EXPECT_EQ(labels,
              QStringList({"Bên ngoài", "Nội bộ", "Danh bạ", "Trang chủ", "Thông báo", "Menu"}));
    EXPECT_EQ(home->currentPageKey(), QStringLiteral("Home"));
    EXPECT_TRUE(rail->button(3)->isChecked());

    // Only the Home tab and, after the first frame, the chat tabs are made; another tab's
    // navigator and root come when the tab is first shown, and stay.
    auto tabOf = [&](const char *key) {
        return home->findChild<Navigator *>(QStringLiteral("tab:") + QLatin1String(key));
    };
    for (const char *key : {"Calling", "Notifications", "Menu"})
        EXPECT_FALSE(tabOf(key)) << key;
    ASSERT_TRUE(tabOf("Home"));

    // A tap on another destination shows its page; every tab keeps its own page.
    QWidget *homePage = home->page(3);
    rail->button(2)->click();
    Navigator *calling = tabOf("Calling");
    ASSERT_TRUE(calling);
    EXPECT_TRUE(calling->isVisible());
    EXPECT_EQ(home->currentPageKey(), QStringLiteral("Calling"));
    EXPECT_TRUE(rail->button(2)->isChecked());
    EXPECT_FALSE(rail->button(3)->isChecked());
    rail->button(3)->click();
    EXPECT_EQ(home->page(3), homePage);
    EXPECT_EQ(tabOf("Calling"), calling);
    EXPECT_TRUE(homePage->isVisible());
    // The Home tab is the dashboard's home screen on the tab's own stack, reachable by its key.
    ASSERT_EQ(homePage->objectName(), QStringLiteral("Dashboard"));
    auto *homeTab = static_cast<dashboard::HomeTab *>(homePage);
    EXPECT_TRUE(homeTab->homeScreen()->isVisible());
    EXPECT_EQ(NavigationKeys::navHomeState().currentState(), homeTab->navigator());

    // A task's own screens are made by name, in place of their placeholders.
    FeatureScreenArgs args;
    args.values.insert(QStringLiteral("task"), QVariant::fromValue(Task{}));
    for (const char *name : {"TaskInformation", "TaskUpdating", "TaskEdit", "TaskCreating"}) {
        std::unique_ptr<QWidget> made(FeatureScreens::create(QLatin1String(name), args));
        ASSERT_TRUE(made) << name;
        EXPECT_EQ(made->objectName(), QLatin1String(name));
    }
    std::unique_ptr<QWidget> sheet(ScreenRegistry::global().create(
        QLatin1String(screen_names::taskCreatingSheet), home, {{QStringLiteral("userId"), 9}}));
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->objectName(), QStringLiteral("TaskCreating"));
}

TEST_F(Startup, FailingWindowStepIsLoggedAndShowsNoRootScreen)
{
    ConsoleCapture console;
    auto window = std::make_shared<RecordingWindowManager>();
    window->failOn(QStringLiteral("setSize"));
    ServiceLocator::instance().registerSingleton<WindowManager>(window);
    ServiceLocator::instance().registerSingleton<TrayIcon>(std::make_shared<RecordingTrayIcon>());
    QWidget mainWindow;

    appMain(&mainWindow, {});
    ASSERT_TRUE(test::waitUntil(
        [] { return ConsoleCapture::has(QStringLiteral("[LogService] onException: ")); }));
    const QString logged = ConsoleCapture::startingWith("[LogService] onException: ").first();
    EXPECT_TRUE(logged.contains(QStringLiteral("Uncaught app exception")));
    EXPECT_TRUE(logged.contains(QStringLiteral("Window call failed: setSize")));
    test::spin(50);
    EXPECT_EQ(mainWindow.findChild<App *>(), nullptr);
    EXPECT_FALSE(window->isVisible());
}
