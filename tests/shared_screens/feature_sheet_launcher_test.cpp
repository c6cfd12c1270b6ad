// Every operation of the feature sheet launcher opens its screen in its own frame on the nearest
// navigator, and results come back through the callbacks.
#include "shared_screens/feature_placeholder.h"
#include "shared_screens/feature_screens.h"
#include "shared_screens/my_dashboard_bottom_sheet.h"
#include "support/async.h"
#include "ui/navigation/navigator.h"
#include "ui/navigation/page_route.h"
#include "ui/sheets/modal_sheet_route.h"

#include <QLabel>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace zara;
using namespace zara::test;

namespace {

// Opens feature sheets on a Navigator inside a shown window and checks which route comes on top,
// which frame holds it and which screen appears in it. The fixture builds the navigator with one
// root page, and the launcher calls start from that page. One test walks a table of launcher calls
// and pops each route before the next row; the other registers its own factory, keeps the
// arguments handed to it and answers through them. Routes and screens may arrive after the call
// has returned, so they are awaited instead of read at once.
RelativeUnit unit()
{
    return [](double v) { return v; };
}

class FeatureSheetLauncherTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The setting is static and would outlive this fixture, so TearDown sets it back to false.
        Navigator::setInstantTransitions(true);
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        Navigator::Options options;
        // Makes the root page and keeps a pointer to it; page stays null until the navigator has
        // called this, and the tests pass it as the widget to open from.
        options.onGenerateRoute = [this](const RouteSettings &) {
            page = new QLabel(QStringLiteral("Trang chủ"));
            return new PageRoute(page);
        };
        navigator = new Navigator(options);
        layout->addWidget(navigator);
        window.resize(500, 760);
        window.show();
        spin(20);
    }
    void TearDown() override { Navigator::setInstantTransitions(false); }

    QWidget window;
    Navigator *navigator = nullptr;
    QWidget *page = nullptr;
};

} // namespace

TEST_F(FeatureSheetLauncherTest, EachOperationOpensItsScreenInItsFrame)
{
    using S = MyDashboardBottomSheet;
    // Fills the result parameter of operations whose answer plays no part in the table.
    const auto ignore = [](const QVariant &) {};
    struct Case
    {
        // Object name of the screen, searched below the frame. "Tasks" stands twice because
        // showTaskList opens in two frames: the row passing true expects the full one, the row
        // passing false and a list the fitting one.
        const char *screen;
        // Object name that the route's content must carry.
        const char *frame;
        std::function<ModalSheetRoute *(QWidget *)> open;
    };
    // Some rows capture ignore by reference, which holds because the table does not leave this
    // function.
    const Case cases[] = {
        {"TaskCreating", S::fitFrame, [](QWidget *c) { return S::showTaskCreating(c); }},
        {"TicketCreating", S::fitFrame,
         [&](QWidget *c) { return S::showTicketCreating(c, ignore, {}, 42); }},
        {"TicketFilter", S::panelFrame,
         [](QWidget *c) { return S::showDashboardFilter(c, {}, {}, FilterButtonType::ticket); }},
        {"TaskFilter", S::panelFrame,
         [](QWidget *c) { return S::showDashboardFilter(c, {}, {}, FilterButtonType::task); }},
        {"CustomerList", S::fullFrame, [&](QWidget *c) { return S::showCustomerList(c, ignore); }},
        {"CustomerCreating", S::fitFrame, [](QWidget *c) { return S::showCustomerCreating(c); }},
        {"BookingCreating", S::fitFrame, [](QWidget *c) { return S::showBookingCreating(c); }},
        {"TicketUpdating", S::panelFrame,
         [](QWidget *c) { return S::showTicketUpdating(c, QVariant(7)); }},
        {"ProductList", S::fullFrame, [&](QWidget *c) { return S::showProductList(c, ignore); }},
        {"MyCartList", S::fullFrame,
         [&](QWidget *c) {
             return S::showCartList({1, 2}, c, ignore);
         }},
        {"OrderCreating", S::fitFrame, [](QWidget *c) { return S::showOrderCreating(c); }},
        {"ProductPicker", S::productPanelFrame,
         [&](QWidget *c) { return S::showProductPicker(c, ignore, QVariant(3), unit(), unit()); }},
        {"TasksCalendar", S::fitFrame,
         [](QWidget *c) {
             return S::showTaskCalendarList(c, unit(), unit(), {1, 2}, QDate(2024, 3, 5));
         }},
        {"TicketList", S::fullFrame, [&](QWidget *c) { return S::showTicketList(c, ignore); }},
        {"TaskUpdating", S::panelFrame,
         [](QWidget *c) { return S::showTaskUpdating(c, QVariant(9)); }},
        {"Tasks", S::fullFrame,
         [](QWidget *c) { return S::showTaskList(c, unit(), unit(), true); }},
        {"Tasks", S::fitFrame,
         [](QWidget *c) { return S::showTaskList(c, unit(), unit(), false, {1}); }},
        {"CustomerNotes", S::fitFrame,
         [](QWidget *c) { return S::showCustomerNotes(c, {}, unit(), unit()); }},
        {"CustomerHistory", S::fitFrame,
         [](QWidget *c) { return S::showCustomerHistory(c, {"a"}, unit(), unit()); }},
        {"OrderNotes", S::fitFrame,
         [](QWidget *c) { return S::showOrderNotes(c, {}, unit(), unit()); }},
        {"TaskInformation", S::fitFrame,
         [](QWidget *c) { return S::showTaskInformation(c, unit(), unit(), QVariant(5)); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.screen);
        ModalSheetRoute *route = c.open(page);
        // Stops at a null route, since the lines below read through the pointer.
        ASSERT_TRUE(route);
        ASSERT_TRUE(waitUntil([&] { return navigator->topRoute() == route; }));
        ASSERT_TRUE(route->content());
        EXPECT_EQ(route->content()->objectName(), c.frame);
        // The value is ARGB: alpha 0x33 is 51 of 255, so the page behind is covered with black at
        // 20 percent.
        EXPECT_EQ(route->options().barrierColor, QColor::fromRgba(0x33000000));
        EXPECT_TRUE(route->options().dismissible);
        // The frame can exist before its screen does, so the named child is awaited; findChild
        // looks at every depth.
        ASSERT_TRUE(
            waitUntil([&] { return route->content()->findChild<QWidget *>(c.screen) != nullptr; }));
        navigator->pop();
        // Only the root page may be left before the next row opens, or a leftover route would
        // falsify its counts.
        ASSERT_TRUE(waitUntil([&] { return navigator->routes().size() == 1; }));
    }
    // Without a navigator above it nothing opens.
    QWidget loose;
    // The widget has no navigator among its parents, so the launcher answers with null and the
    // caller has to expect that.
    EXPECT_EQ(S::showBookingCreating(&loose), nullptr);
}

TEST_F(FeatureSheetLauncherTest, RegisteredScreensAreMadeWithTheirArgumentsAndAnswerThroughThem)
{
    FeatureScreenArgs given;
    FeatureScreens::registerFactory("TicketFilter", [&](const FeatureScreenArgs &args) {
        // Keeps a copy, because the arguments come by reference and onResult is called after the
        // factory has returned.
        given = args;
        auto *screen = new QLabel("filter");
        screen->setObjectName("TicketFilter");
        return screen;
    });
    QVariantMap applied;
    MyDashboardBottomSheet::showDashboardFilter(
        page, {{"status", 2}}, [&](const QVariantMap &m) { applied = m; },
        FilterButtonType::ticket);
    // The callback starts out empty in given, so its being set shows that the factory has run.
    ASSERT_TRUE(waitUntil([&] { return given.onResult != nullptr; }));
    EXPECT_EQ(given.values.value("filter").toMap().value("status"), 2);
    // Plays the part of the filter screen: the map goes through onResult to the callback given to
    // showDashboardFilter, and both criteria arrive in applied.
    given.onResult(QVariantMap{{"status", 3}, {"priority", 1}});
    EXPECT_EQ(applied.size(), 2);
    // The factory writes to a local of this test; removing it keeps a later request for this
    // screen from reaching that variable after the test has ended.
    FeatureScreens::unregisterFactory("TicketFilter");
    navigator->pop();
}
