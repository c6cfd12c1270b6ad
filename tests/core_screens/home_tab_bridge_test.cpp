// The shell's Home tab over the signed-in user's state: the quick-create button follows the
// permissions the sign-in state carries; a dashboard configuration that loaded before the tab was
// made still starts the real-time client; the app-wide campaign event opens the campaign's call
// list on Home's first page.
#include "auth/bloc/authentication_bloc.h"
#include "auth/remote/auth_repository.h"
#include "core/bus/app_bloc.h"
#include "core/preloads/dashboard_old_bloc.h"
#include "core/realtime/mqtt_bloc.h"
#include "core/screens/home/home_tab_bridge.h"
#include "dashboard/screens/home_screen.h"
#include "dashboard/screens/home_tab.h"
#include "platform/provider_scope.h"
#include "platform/secure/secret_protector.h"
#include "platform/state_storage.h"
#include "shared_screens/feature_screens.h"
#include "support/async.h"
#include "ui/call_buttons/utils_button.h"
#include "ui/navigation/navigator.h"
#include "ui/navigation/page_route.h"

#include <QLabel>
#include <gtest/gtest.h>
#include <memory>

using namespace zara;

TEST(HomeTabBridge, QuickCreateFollowsTheSignedInUsersPermissions)
{
    // Each row gives the stored permissions, a subject with its list of actions, and the number of
    // action rows expected. Creating tasks alone yields no button at all, while customers yield 3
    // rows and tickets with campaigns 6.
    struct Case
    {
        const char *name;
        nlohmann::json permissions;
        std::size_t entries; // 0: no button
    };
    const Case cases[] = {
        {"customers", {{"customer", {"index", "create"}}}, 3},
        {"tasks only", {{"task", {"create"}}}, 0},
        {"tickets and campaigns", {{"ticket", {"create"}}, {"campaign", {"create"}}}, 6},
        {"nothing", nlohmann::json::object(), 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto storage = std::make_shared<MemoryStateStorage>();
        StateStorage::setGlobal(storage);
        // Written before the bloc is created, because the bloc takes its signed-in user from this
        // entry. Its repository is null, so the permissions can come from nowhere else.
        storage->write(
            QStringLiteral("AuthenticationBloc"),
            {{"information",
              {{"id_user", 7}, {"username", "agent07"}, {"permissions", c.permissions}}}});
        ProviderScope scope;
        scope.add(Provider::of<AuthenticationBloc>(
            std::function<std::shared_ptr<AuthenticationBloc>(ProviderScope &)>(
                [storage](ProviderScope &) {
                    return std::make_shared<AuthenticationBloc>(
                        std::shared_ptr<AuthRepository>(), SecretProtector::instance(), storage);
                })));
        // `createTab` returns a raw pointer and the test takes ownership. The tab is declared
        // after the scope it uses, so it is destroyed first even if an assertion ends the test
        // early.
        std::unique_ptr<QWidget> tab(HomeTabBridge::createTab(&scope));
        auto *home = static_cast<dashboard::HomeTab *>(tab.get())->homeScreen();
        // The cast leaves a null pointer null, so the rows without a button can be compared with
        // `nullptr` below.
        auto *button = static_cast<UtilsButton *>(home->quickCreate());
        if (c.entries == 0) {
            EXPECT_EQ(button, nullptr);
        } else {
            // Ends the test when the button is missing, since the next line calls a method on it.
            ASSERT_TRUE(button);
            EXPECT_EQ(button->actionRows().size(), c.entries);
        }
        // The tab goes before the global storage is taken away, so nothing in it is left running
        // without the storage it started with.
        tab.reset();
        StateStorage::setGlobal(nullptr);
    }
}

TEST(HomeTabBridge, AConfigurationLoadedBeforeTheTabStartsTheRealtimeClient)
{
    // Whether the dashboard configuration answers before or after the tab is made is the
    // network's timing; live events must not depend on it.
    const nlohmann::json loaded = {{"dashboard_summary", nlohmann::json::object()},
                                   {"daily_tasks", nlohmann::json::object()},
                                   {"mqtt_model",
                                    {{"success", true},
                                     {"data",
                                      {{"server", "127.0.0.1"},
                                       {"service_port", "9"},
                                       {"username", "u"},
                                       {"password", "p"},
                                       {"topic", "zara/t"}}}}}};
    // The second turn is the counter-check: the same setup without a stored configuration must
    // leave the client alone, which shows that the stored one is what starts it.
    for (const bool stored : {true, false}) {
        SCOPED_TRACE(stored ? "loaded before" : "nothing loaded");
        auto storage = std::make_shared<MemoryStateStorage>();
        if (stored)
            storage->write(QStringLiteral("DashboardOldBloc"), loaded);
        ProviderScope scope;
        scope.add(Provider::of<DashboardOldBloc>(
            std::function<std::shared_ptr<DashboardOldBloc>(ProviderScope &)>(
                [storage](ProviderScope &) {
                    // Both other dependencies are null, so a configuration can reach this bloc
                    // only through the storage.
                    return std::make_shared<DashboardOldBloc>(nullptr, nullptr, storage);
                })));
        scope.add(Provider::of<MQTTBloc>(
            std::function<std::shared_ptr<MQTTBloc>(ProviderScope &)>([](ProviderScope &) {
                return std::make_shared<MQTTBloc>([] { return QStringLiteral("agent07"); });
            })));
        // Read through the scope before the tab is made, so that the test holds the client whose
        // state it is about to watch.
        auto realtime = scope.read<MQTTBloc>();
        std::unique_ptr<QWidget> tab(HomeTabBridge::createTab(&scope));
        // Leaving the initial state counts as started; whether a connection succeeds is not
        // checked. With nothing stored the condition should stay false, so that turn takes the
        // full two seconds.
        const bool started = zara::test::waitUntil(
            [&] { return !std::holds_alternative<MQTTInitial>(realtime->state()); }, 2000);
        EXPECT_EQ(started, stored);
        tab.reset();
    }
}

// A scope without the dashboard's state machines (a shell made without the dashboard's module)
// skips each first load like every other request of the bridge, instead of throwing out of the
// home screen's start-up.
TEST(HomeTabBridge, LoadsWithoutTheirStateMachinesAreSkipped)
{
    ProviderScope scope;
    HomeTabBridge bridge(&scope);
    // Goes through the loads one by one on the same bridge, and the number in the message tells
    // which one threw.
    for (const auto load :
         {dashboard::HomeLoad::PersonalDashboard, dashboard::HomeLoad::TicketItems,
          dashboard::HomeLoad::ConfirmUserList, dashboard::HomeLoad::TaskItems,
          dashboard::HomeLoad::CampaignsNew, dashboard::HomeLoad::CampaignsFromRealtime})
        EXPECT_NO_THROW(bridge.load(load)) << int(load);
    // A bridge may also have no scope at all, so the pointer has to be checked before a state
    // machine is looked up.
    HomeTabBridge without(nullptr);
    EXPECT_NO_THROW(without.load(dashboard::HomeLoad::TicketItems));
}

TEST(HomeTabBridge, TheCampaignEventOpensItsCallListOverHomesFirstPage)
{
    QVariantMap opened;
    // Stands in for the real call list and keeps the arguments it was opened with. The registry
    // outlives the test and the factory refers to the local `opened`, so it is unregistered at the
    // end.
    FeatureScreens::registerFactory(QStringLiteral("CustomerListScreen"),
                                    [&opened](const FeatureScreenArgs &args) -> QWidget * {
                                        opened = args.values;
                                        return new QLabel(QStringLiteral("call list"));
                                    });
    ProviderScope scope;
    scope.add(Provider::of<AppBloc>(std::function<std::shared_ptr<AppBloc>(ProviderScope &)>(
        [](ProviderScope &) { return std::make_shared<AppBloc>(); })));
    std::unique_ptr<QWidget> tab(HomeTabBridge::createTab(&scope));
    auto *home = static_cast<dashboard::HomeTab *>(tab.get());
    // Without animations a push or pop takes effect at once, so the depth can be read straight
    // after it. The setting is global and is put back below.
    Navigator::setInstantTransitions(true);
    // A page opened earlier on Home goes first.
    Navigator *navigator = home->navigator();
    ASSERT_TRUE(navigator);
    // The push gives a task that ends with the page's result. Handing it to `connect` with an
    // empty callback lets the test go on without waiting for the page to close.
    auto pushing = navigator->push(new PageRoute(new QLabel(QStringLiteral("earlier"))));
    QCoro::connect(std::move(pushing), navigator, [](const QVariant &) {});
    ASSERT_EQ(home->depth(), 2);

    // Sent on the bus, not to the tab, so the test covers the bridge's subscription as well as the
    // opening.
    scope.read<AppBloc>()->add(app_events::GoToCampaign{42});
    ASSERT_TRUE(zara::test::waitUntil([&] { return !opened.isEmpty(); }, 2000));
    // Compares the whole map: the campaign id is the single argument, under this exact key.
    EXPECT_EQ(opened, QVariantMap({{QStringLiteral("id_campaign"), 42}}));
    // The depth is 2 before and after. Had the earlier page stayed, it would be 3: first page,
    // "earlier" and the call list. The top page is checked next, because the number alone would
    // also fit if nothing had changed.
    EXPECT_EQ(home->depth(), 2);
    auto *top = qobject_cast<PageRoute *>(navigator->topRoute());
    ASSERT_TRUE(top);
    EXPECT_EQ(static_cast<QLabel *>(top->page())->text(), "call list");
    // The tab is destroyed first, while the transition setting and the factory it used are still
    // in place.
    tab.reset();
    Navigator::setInstantTransitions(false);
    FeatureScreens::unregisterFactory(QStringLiteral("CustomerListScreen"));
}
