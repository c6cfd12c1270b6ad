// Renders the shell to PNG files for a person to look at: <build>/tests/ui_screenshots/*.png
// (or the folder named by ZARA_SCREENSHOT_DIR).

#include "calling/screens/floating_call_bubble.h"
#include "calling/session/call_session_bloc.h"
#include "calling/session/current_call_bloc.h"
#include "core/bus/app_bloc.h"
#include "core/display/size_height_bloc.h"
#include "core/screens/home/home.h"
#include "core/screens/home/home_tab_rail.h"
#include "core/screens/navigation/screen_placeholder.h"
#include "platform/localization/localization_scope.h"
#include "shell_test_support.h"
#include "support/screenshots.h"
#include "ui/navigation/navigator.h"

#include <QImage>
#include <gtest/gtest.h>

using namespace zara;
using namespace zara::calling;

namespace {

// Builds a T with its default constructor and never looks at the scope it is handed, so it only
// suits blocs that need nothing from other providers. CallSessionBloc takes a CurrentCallBloc and
// is therefore registered by hand in the call bubble test.
template <typename T> Provider screenshotProvide()
{
    return Provider::of<T>(std::function<std::shared_ptr<T>(ProviderScope &)>(
        [](ProviderScope &) { return std::make_shared<T>(); }));
}

} // namespace

TEST(Screenshots, ShellHomeWithBadgesConnectedAndNot)
{
    // This setting is static and outlives the test, which is why the last line of each test here
    // turns it off again.
    Navigator::setInstantTransitions(true);
    test::NoModules modules;
    ProviderScope scope;
    scope.add(screenshotProvide<AppBloc>());
    scope.add(screenshotProvide<SizeHeightBloc>());
    {
        // The inner block destroys the window while the scope and the module registry it was given
        // still exist, and before transitions are switched back.
        Home home(modules, &scope);
        home.resize(900, 640);
        home.show();
        // A three-digit and a one-digit count, so that the picture shows how the rail copes with
        // badge texts made from very different numbers.
        home.rail()->setBadge(0, Home::badgeText(140));
        home.rail()->setBadge(1, Home::badgeText(7));
        home.rail()->setConnected(true);
        const QImage connected =
            test::saveScreenshot(&home, QStringLiteral("shell_home_connected"), 50);
        // The image is measured in device pixels: at a pixel ratio of 2, the 900 x 640 window must
        // give 1800 x 1280.
        EXPECT_EQ(connected.size(), QSize(900, 640) * home.devicePixelRatio());

        home.rail()->setConnected(false);
        home.onTabTapped(1);
        zara::test::waitUntil([&] { return home.selectedIndex() == 1; });
        const QImage offline =
            test::saveScreenshot(&home, QStringLiteral("shell_home_offline_internal_tab"), 50);
        // The chat icons lose their colour while offline.
        EXPECT_NE(connected, offline);
    }
    Navigator::setInstantTransitions(false);
}

TEST(Screenshots, ShellHomeWithItsServerUnreachable)
{
    Navigator::setInstantTransitions(true);
    test::NoModules modules;
    ProviderScope scope;
    scope.add(screenshotProvide<AppBloc>());
    scope.add(screenshotProvide<SizeHeightBloc>());
    {
        Home home(modules, &scope);
        home.resize(900, 640);
        home.show();
        const QImage normal = test::saveScreenshot(&home, QStringLiteral("shell_home_normal"), 50);
        // Nothing but this flag is changed between the two pictures, so a difference between them
        // comes from how the window shows it.
        home.setServerUnreachable(true);
        const QImage unreachable =
            test::saveScreenshot(&home, QStringLiteral("shell_home_server_unreachable"), 50);
        EXPECT_NE(normal, unreachable);
    }
    Navigator::setInstantTransitions(false);
}

TEST(Screenshots, ShellHomeWithTheCallBubble)
{
    Navigator::setInstantTransitions(true);
    test::NoModules modules;
    ProviderScope scope;
    scope.add(screenshotProvide<AppBloc>());
    scope.add(screenshotProvide<SizeHeightBloc>());
    scope.add(screenshotProvide<CurrentCallBloc>());
    // The factory takes the CurrentCallBloc by reference from the same scope. That bloc is added
    // first, so it can be found whenever the factory runs.
    scope.add(Provider::of<CallSessionBloc>(
        std::function<std::shared_ptr<CallSessionBloc>(ProviderScope &)>([](ProviderScope &s) {
            return std::make_shared<CallSessionBloc>(*s.read<CurrentCallBloc>(), CallSessionDeps{});
        })));
    scope.read<CallSessionBloc>()->add(
        CallSessionDialled{std::nullopt, QStringLiteral("0912345678")});
    {
        Home home(modules, &scope);
        // The root screen's language, Vietnamese.
        LocalizationScope::install(&home, QLocale(QLocale::Vietnamese), {});
        home.resize(900, 640);
        home.show();
        const QImage idle = test::saveScreenshot(&home, QStringLiteral("shell_home_no_call"), 50);
        // The call becomes current only here, after the idle picture. It carries the number
        // dialled above and is still in progress, which is what brings up the bubble.
        scope.read<CurrentCallBloc>()->add(CurrentCallLoad{
            nullptr, SipCall{QStringLiteral("0912345678"), QString(), CallSipState::progress},
            nullptr});
        ASSERT_TRUE(zara::test::waitUntil([&] { return home.callBubble()->isVisible(); }));
        // The second string of the SipCall is empty, so the text falls back on the number itself.
        EXPECT_EQ(home.callBubble()->ringText(), QStringLiteral("Đang gọi 0912345678..."));
        const QImage calling =
            test::saveScreenshot(&home, QStringLiteral("shell_home_call_bubble"), 50);
        EXPECT_NE(idle, calling);
    }
    Navigator::setInstantTransitions(false);
}
