// Time from the moment the preloads succeed (the shell makes the Home tab) until the home screen
// has painted its body, offscreen. The statistics come from their offline copies, so the figure
// is the client's own work: building the tab, its start-up, the registry lookups and the first
// paint of the loaded sections.
#include "bench_support.h"
#include "dashboard/home/home_shell.h"
#include "dashboard/localization/dashboard_texts.h"
#include "dashboard/registry/dashboard_registry.h"
#include "dashboard/screens/home_screen.h"
#include "dashboard/screens/home_tab.h"
#include "dashboard/statistics/detail_call_bloc.h"
#include "dashboard/statistics/detail_chat_bloc.h"
#include "platform/connectivity/connectivity_checker.h"
#include "platform/sip/dial_port.h"
#include "platform/state_storage.h"
#include "platform/store/preferences.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace zara;
using namespace zara::dashboard;

namespace {

// Reports no connection, which leaves the statistics to the copies stored in the preferences.
class BenchOffline final : public ConnectivityChecker
{
public:
    QCoro::Task<bool> hasConnection() override { co_return false; }
};

// One object plays both roles the tab needs, shell and dial port, and ignores every request, so
// nothing the tab asks for adds work to the measurement.
class BenchShell final : public HomeShell, public DialPort
{
public:
    void loadFontSize() override {}
    void load(HomeLoad) override {}
    void setLanguage(LanguageType) override {}
    void connectRealtime(const MqttModel &) override {}
    void changeTab(int) override {}
    void goToInternalChat(int) override {}
    void goToChat() override {}
    void openSocialConversation(int) override {}
    void openCampaign(int) override {}
    void dial(const QString &) override {}
};

// Notes the first paint of the home screen's loaded body.
class BodyPainted final : public QObject
{
public:
    // Installed on the application, so it sees the events of every object and has to pick the body
    // out by its object name. It runs before the widget handles the event, so the flag is set just
    // ahead of the actual painting.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->objectName() == "HomeSections")
            painted = true;
        // Returning true would swallow the event and the widget would never paint.
        return false;
    }
    bool painted = false;
};

void BM_PreloadSuccessToHomePainted(benchmark::State &state)
{
    QTemporaryDir dir;
    Preferences preferences(dir.path() + "/preferences.json");
    auto storage = std::make_shared<MemoryStateStorage>();
    StateStorage::setGlobal(storage);
    // waitFor blocks until the write has finished, so the stored copy is in place before the first
    // tab looks for it.
    QCoro::waitFor(preferences.setString(DetailCallBloc::preferenceKey,
                                         R"({"data": {"cdr-in-ans": 14, "cdr-out-miss": 3}})"));
    QCoro::waitFor(preferences.setString(DetailChatBloc::preferenceKey,
                                         R"({"data": {"total_page": 23, "replied": 19}})"));
    // The HTTP client is null, so the run depends on BenchOffline keeping the statistics off the
    // network. The last two getters refer to locals declared above, which outlive every round.
    DashboardDependencies deps{[] { return std::shared_ptr<HttpClient>(); },
                               []() -> std::optional<QString> { return QStringLiteral("x.test"); },
                               [] { return std::make_shared<BenchOffline>(); },
                               [&]() -> Preferences & { return preferences; },
                               [&]() -> std::shared_ptr<StateStorage> { return storage; }};
    PersonalDashboardData flags;
    flags.callin = flags.callout = flags.socialChat = flags.todoList = flags.feedback = "1";
    BenchShell shell;
    BodyPainted watcher;
    qApp->installEventFilter(&watcher);
    for (auto _ : state) {
        QElapsedTimer timer;
        // Starts before the scopes exist, so registering the providers and creating the tab are
        // counted.
        timer.start();
        {
            // Declaration order sets the teardown order: the frame with its tab goes first, then
            // the blocs, then the repositories that the bloc scope has as its parent.
            ProviderScope repositories;
            repositories.add(dashboardRepositoryProviders(deps));
            ProviderScope blocs(&repositories);
            blocs.add(dashboardBlocProviders(deps));
            QWidget frame;
            frame.resize(500, 760);
            blocs.attachTo(&frame);
            HomeTabSetup setup;
            setup.shell = &shell;
            setup.dialPort = &shell;
            setup.preferences = &preferences;
            setup.user = {7, QStringLiteral("vi-VN")};
            setup.delegates = {DashboardTexts::delegate()};
            auto *tab = static_cast<HomeTab *>(createHomeTab(setup, &frame));
            tab->resize(frame.size());
            // Set before the frame is shown, so the sections are already loaded at the first
            // paint.
            tab->homeScreen()->setConfiguration({HomeConfiguration::Kind::Loaded, flags});
            // The watcher serves all rounds; a flag left over from the previous one would end the
            // wait at once.
            watcher.painted = false;
            frame.show();
            // After five seconds the run is marked as failed. SkipWithError does not leave the
            // loop by itself, hence the break.
            if (!bench::spinUntil([&] { return watcher.painted; }, 5000)) {
                state.SkipWithError("the home screen never painted");
                break;
            }
            // The library expects seconds: 25,000,000 ns becomes 0.025 and is shown as 25 ms. It
            // is read before the scope closes, so teardown is not counted.
            state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        }
        // Carries out the deletions the teardown postponed, so they do not run inside the next
        // round's timing.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The watcher and the storage are locals, so the application and the global must let go of
    // them before they end.
    qApp->removeEventFilter(&watcher);
    StateStorage::setGlobal(nullptr);
}
// Manual time makes the library use the value from SetIterationTime instead of its own clock
// around the whole round.
BENCHMARK(BM_PreloadSuccessToHomePainted)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The benchmark makes widgets and uses qApp, so the application must exist before it runs.
    // That is why main is written out here.
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
