/*
 * Checks what pushing, popping, replacing and removing routes does to the stack, to the results
 * callers wait for, to observers and to the visibility of the pages below, and then how
 * transitions run and are drawn. The helpers give a page and its route the same name, so tests can
 * find a page by name and compare a stack as a list of names, bottom first. Tests on the fixture
 * switch transitions off, so an operation takes effect at once. The timing tests install a manual
 * clock before building the navigator and move time themselves. The instant switch is shared by
 * the whole process, so whoever sets it must put it back.
 */
#include "manual_ui_clock.h"
#include "support/async.h"
#include "ui/navigation/dialog_route.h"
#include "ui/navigation/navigator.h"
#include "ui/navigation/navigator_stack.h"
#include "ui/navigation/page_route.h"
#include "ui/navigation/page_transition.h"
#include "ui_test_support.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace zara;
using zara::test::await;

namespace {

// The object name is what findChild looks for later, so it has to equal the shown text. The label
// has no parent until a route takes it.
QWidget *page(const QString &name)
{
    auto *label = new QLabel(name);
    label->setObjectName(name);
    label->setAutoFillBackground(true);
    return label;
}

Route *pageRoute(const QString &name)
{
    return new PageRoute(page(name), RouteSettings{name, {}});
}

Navigator::Options startingAt(const QString &name, NavigatorKey *key = nullptr,
                              std::shared_ptr<NavigatorObserver> observer = nullptr)
{
    Navigator::Options options;
    options.key = key;
    // A missing observer is left out, so the list never holds a null pointer.
    if (observer)
        options.observers.push_back(observer);
    // The name is captured by value because the navigator calls this after startingAt has
    // returned. For "/" only the page takes the given name: with "home", findChild finds a label
    // called home, while the stack still lists the route as "/".
    options.onGenerateRoute = [name](const RouteSettings &settings) {
        return new PageRoute(page(settings.name == QLatin1String("/") ? name : settings.name));
    };
    return options;
}

QStringList names(const Navigator &navigator)
{
    QStringList out;
    for (const Route *route : navigator.routes())
        out << route->name();
    return out;
}

// Writes down what it hears, with canPop as the navigator answers it at that moment.
class RecordingObserver final : public NavigatorObserver
{
public:
    void didPush(Route *route, Route *) override { log << "push " + route->name(); }
    // The answer is asked for during the notification, so it shows whether the popped route has
    // already left the stack. With one page remaining it must read false.
    void didPop(Route *route, Route *) override
    {
        log << QStringLiteral("pop %1 canPop=%2")
                   .arg(route->name(), navigator()->canPop() ? "true" : "false");
    }
    void didRemove(Route *route, Route *) override { log << "remove " + route->name(); }
    // The new route comes first in the parameters, but the log puts the old one first: replacing b
    // with c gives "replace b>c".
    void didReplace(Route *n, Route *o) override
    {
        log << "replace " + o->name() + ">" + n->name();
    }
    QStringList log;
};

// Sets the switch before each test and clears it after, even when an ASSERT ends the test early,
// so the transition tests find normal timing.
class NavigatorTest : public ::testing::Test
{
protected:
    void SetUp() override { Navigator::setInstantTransitions(true); }
    void TearDown() override { Navigator::setInstantTransitions(false); }
};

} // namespace

TEST_F(NavigatorTest, PushAnswersThePoppedPageResult)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *navigator = new Navigator(startingAt(QStringLiteral("home")));
    layout->addWidget(navigator);
    window.resize(400, 300);
    window.show();
    EXPECT_EQ(names(*navigator), QStringList{QStringLiteral("/")});

    auto *form = new QPushButton(QStringLiteral("Save"));
    // The page finds its navigator from its own widget and pops itself while its click is still
    // being handled.
    QObject::connect(form, &QPushButton::clicked, form, [form] { Navigator::of(form)->pop(42); });
    // The task is kept rather than awaited here. Only the click further down completes it, so
    // waiting now would never end.
    QCoro::Task<QVariant> result =
        navigator->push(new PageRoute(form, {QStringLiteral("form"), {}}));
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(navigator->findChild<QLabel *>(QStringLiteral("home"))->isVisible())
        << "the page below an opaque page is kept but hidden";

    form->click();
    // The value given to pop travels back through the task of the push that opened the page.
    EXPECT_EQ(await(std::move(result)).toInt(), 42);
    EXPECT_TRUE(navigator->findChild<QLabel *>(QStringLiteral("home"))->isVisible());
    EXPECT_FALSE(navigator->canPop());
    navigator->pop(); // the first page stays
    EXPECT_EQ(navigator->routes().size(), 1u);
}

TEST_F(NavigatorTest, ObserversAndResultsOfEveryStackOperation)
{
    auto observer = std::make_shared<RecordingObserver>();
    Navigator navigator(startingAt(QStringLiteral("splash"), nullptr, observer));
    navigator.resize(300, 200);
    navigator.show();

    auto login = navigator.push(pageRoute(QStringLiteral("login")));
    // The value "r" answers the route being replaced, so it completes login's task. The task
    // returned here belongs to otp.
    auto replaced =
        navigator.pushReplacement(pageRoute(QStringLiteral("otp")), QStringLiteral("r"));
    navigator.push(pageRoute(QStringLiteral("a")));
    // The condition accepts no route, so everything below the new page is removed. That ends otp
    // without a value, which is why its task yields an invalid QVariant.
    auto home = navigator.pushAndRemoveUntil(pageRoute(QStringLiteral("home")),
                                             [](const Route *) { return false; });
    EXPECT_EQ(names(navigator), QStringList{QStringLiteral("home")});
    EXPECT_EQ(await(std::move(login)).toString(), QStringLiteral("r"));
    EXPECT_FALSE(await(std::move(replaced)).isValid()) << "removed routes answer no value";

    Route *b = pageRoute(QStringLiteral("b"));
    navigator.push(b);
    // The new route takes b's place, so the pop after it removes c and leaves home alone.
    navigator.replace(b, pageRoute(QStringLiteral("c")));
    navigator.pop();

    // The order matters as well as the content. The new page is announced before the removals, and
    // those run from the top down: a, otp, then the first page. The replacement of login is a
    // single entry, not a push and a remove.
    EXPECT_EQ(observer->log, (QStringList{
                                 QStringLiteral("push /"),
                                 QStringLiteral("push login"),
                                 QStringLiteral("replace login>otp"),
                                 QStringLiteral("push a"),
                                 QStringLiteral("push home"),
                                 QStringLiteral("remove a"),
                                 QStringLiteral("remove otp"),
                                 QStringLiteral("remove /"),
                                 QStringLiteral("push b"),
                                 QStringLiteral("replace b>c"),
                                 QStringLiteral("pop c canPop=false"),
                             }));
    navigator.pop(QStringLiteral("ignored")); // home is the only page: stays
    EXPECT_EQ(names(navigator), QStringList{QStringLiteral("home")});
}

TEST_F(NavigatorTest, PopUntilFirstOnOneTabKeepsTheOtherTabsPages)
{
    NavigatorKey chatKey(QStringLiteral("_CHAT_"));
    NavigatorStack tabs;
    // The key is handed over with the options, and the navigator can be reached through it
    // afterwards. Tabs are numbered in the order they are added, so chat is 0 and home is 1.
    tabs.addNavigator(new Navigator(startingAt(QStringLiteral("chat root"), &chatKey)));
    tabs.addNavigator(new Navigator(startingAt(QStringLiteral("home root"))));
    tabs.resize(500, 400);
    tabs.show();
    Navigator *chat = chatKey.currentState();
    ASSERT_EQ(chat, tabs.navigatorAt(0));
    Navigator *home = tabs.navigatorAt(1);

    // Both tabs are brought to three pages, so a pop that reached the wrong tab would show in the
    // final lists.
    chat->push(pageRoute(QStringLiteral("conversation")));
    chat->push(pageRoute(QStringLiteral("profile")));
    tabs.setCurrentIndex(1);
    home->push(pageRoute(QStringLiteral("tickets")));
    home->push(pageRoute(QStringLiteral("ticket 7")));
    EXPECT_FALSE(chat->isVisible()) << "the other tab is kept but not shown";

    tabs.setCurrentIndex(0);
    EXPECT_EQ(names(*chat).size(), 3);
    // Takes chat from three pages to its first one; home must still list all three of its own.
    chat->popUntilFirst();
    EXPECT_EQ(names(*chat), QStringList{QStringLiteral("/")});
    EXPECT_TRUE(chat->findChild<QLabel *>(QStringLiteral("chat root"))->isVisible());

    tabs.setCurrentIndex(1);
    EXPECT_EQ(names(*home), (QStringList{QStringLiteral("/"), QStringLiteral("tickets"),
                                         QStringLiteral("ticket 7")}));
    EXPECT_TRUE(home->findChild<QLabel *>(QStringLiteral("ticket 7"))->isVisible());
}

TEST_F(NavigatorTest, DialogKeepsThePageVisibleAndBlocksItsInput)
{
    Navigator navigator(startingAt(QStringLiteral("page")));
    navigator.resize(400, 300);
    navigator.show();
    // The button is a child of the page's view and covers all of it, so the point tested later
    // would hit the button if nothing lay above it.
    auto *below = new QPushButton(QStringLiteral("below"), navigator.topRoute()->view());
    below->setGeometry(0, 0, 400, 300);
    // A child added to a parent that is already visible stays hidden until it is shown.
    below->show();
    int clicks = 0;
    QObject::connect(below, &QPushButton::clicked, [&] { ++clicks; });

    auto *dialog = new QLabel(QStringLiteral("dialog"));
    DialogRoute::Options options;
    options.dismissible = false;
    navigator.push(new DialogRoute(dialog, options));
    EXPECT_TRUE(below->isVisible());
    EXPECT_NE(zara::test::widgetAt(&navigator, QPoint(5, 5)), below)
        << "the barrier lies over the page";
    EXPECT_EQ(clicks, 0);
}

TEST(NavigatorTransitions, PageTransitionsTakeThreeHundredMillisecondsEachWay)
{
    // The clock must exist before the navigator and outlive it, so that every timer of the
    // transition goes through it.
    zara::test::ManualUiClock clock;
    const PageTransitionType types[] = {
        PageTransitionType::fade,
        PageTransitionType::rotate,
        PageTransitionType::size,
        PageTransitionType::position,
        PageTransitionType::slideToLeft,
        PageTransitionType::slideToRight,
        PageTransitionType::slideToTop,
        PageTransitionType::slideToBottom,
        PageTransitionType::slideAndFadeToLeft,
    };
    Navigator navigator(startingAt(QStringLiteral("root")));
    navigator.resize(400, 300);
    navigator.show();
    for (PageTransitionType type : types) {
        const int index = int(type);
        auto *route = new PageTransition(page(QStringLiteral("p")), type, {},
                                         QRectF(10, 10, 40, 40), QRectF(0, 0, 400, 300));
        navigator.push(route);
        EXPECT_TRUE(navigator.isTransitioning()) << index;
        // Two steps bracket the duration: at 290 ms the transition must still run, and at 310 ms
        // it must be over. A change that makes it shorter than 290 or longer than 310 fails here.
        clock.advance(290);
        EXPECT_TRUE(navigator.isTransitioning()) << index;
        navigator.grab(); // draws a frame of the transition
        clock.advance(20);
        EXPECT_FALSE(navigator.isTransitioning()) << index;

        // Popping is measured in the same way. It also returns the stack to the root page, so each
        // type starts from the same state.
        navigator.pop();
        clock.advance(290);
        EXPECT_TRUE(navigator.isTransitioning()) << index;
        clock.advance(20);
        EXPECT_FALSE(navigator.isTransitioning()) << index;
        EXPECT_EQ(navigator.routes().size(), 1u);
    }
}

// A page that counts how often it is drawn.
class CountingPage final : public QWidget
{
public:
    int paints = 0;

protected:
    // Painting only counts, so the number is how often Qt asked this page to draw itself.
    void paintEvent(QPaintEvent *) override { ++paints; }
};

TEST(NavigatorTransitions, ThePageMovingAsideIsDrawnOnceAndTheEnteringPageOnEveryFrame)
{
    zara::test::ManualUiClock clock;
    Navigator navigator(startingAt(QStringLiteral("root")));
    navigator.resize(400, 300);
    navigator.show();
    auto *covered = new CountingPage;
    navigator.push(new PageTransition(covered, PageTransitionType::slideToLeft));
    // Runs past the 300 ms of the first transition, so the covered page is at rest before the
    // second begins.
    clock.advance(310);
    ASSERT_FALSE(navigator.isTransitioning());

    auto *entering = new CountingPage;
    navigator.push(new PageTransition(entering, PageTransitionType::slideToLeft));
    ASSERT_TRUE(navigator.isTransitioning());
    // Drops the paints from the first transition; only those from here on are compared.
    covered->paints = entering->paints = 0;
    // Five steps of 40 ms reach 200 ms, so each frame falls inside the transition.
    for (int frame = 0; frame < 5; ++frame) {
        clock.advance(40);
        navigator.grab(); // draws a frame of the transition
    }
    // The covered page is painted once for five frames although it moves in them, while the
    // entering page is painted afresh each time. Repainting the covered page per frame would give
    // 5 here.
    EXPECT_EQ(covered->paints, 1);
    EXPECT_EQ(entering->paints, 5);

    // A change of size during the transition draws the covered page again, at its new size.
    navigator.resize(500, 300);
    // This brings the transition to 240 ms, still short of its end, so the frame below is drawn
    // while it runs.
    clock.advance(40);
    navigator.grab();
    EXPECT_EQ(covered->paints, 2);
    clock.advance(300);
    EXPECT_FALSE(navigator.isTransitioning());
}

TEST(NavigatorTransitions, OnlySlideToLeftPagesPopByDraggingFromTheLeftEdge)
{
    // This test is not on the fixture and resets the switch itself at the end. The checks in
    // between are EXPECTs, which do not return early and so cannot skip the reset.
    Navigator::setInstantTransitions(true);
    struct Case
    {
        PageTransitionType type;
        int dragTo;
        bool pops;
    };
    // The navigator is 400 wide, so half is 200: a release at 300 passes it and one at 100 does
    // not. The fade page drags just as far and must stay.
    const Case cases[] = {
        {PageTransitionType::slideToLeft, 300, true},
        {PageTransitionType::slideAndFadeToLeft, 300, true},
        {PageTransitionType::slideToLeft, 100, false}, // released before half the width
        {PageTransitionType::fade, 300, false},
    };
    for (const Case &c : cases) {
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        // Without margins the navigator fills the window, so the x values below are distances from
        // its left edge.
        layout->setContentsMargins(0, 0, 0, 0);
        auto *navigator = new Navigator(startingAt(QStringLiteral("root")));
        layout->addWidget(navigator);
        window.resize(400, 300);
        window.show();
        int taps = 0;
        auto *button = new QPushButton(QStringLiteral("tap"));
        QObject::connect(button, &QPushButton::clicked, [&] { ++taps; });
        navigator->push(new PageTransition(button, c.type));

        // The pointer moves over the navigator; the page under it may move away meanwhile.
        auto at = [&](int x) { return navigator->mapToGlobal(QPoint(x, 100)); };
        // The drag starts 5 pixels from the left edge, where the gesture has to begin.
        zara::test::sendMouseAt(button, QEvent::MouseButtonPress, at(5));
        // Moves in steps of 40, as a real pointer would. For 100 these are 20, 60 and 100, and the
        // line after repeats the end point so that the release follows from there.
        for (int x = 20; x <= c.dragTo; x += 40)
            zara::test::sendMouseAt(button, QEvent::MouseMove, at(x));
        zara::test::sendMouseAt(button, QEvent::MouseMove, at(c.dragTo));
        zara::test::sendMouseAt(button, QEvent::MouseButtonRelease, at(c.dragTo), Qt::NoButton);
        // Lets work queued by the release run before the stack is counted.
        zara::test::spin(10);
        EXPECT_EQ(navigator->routes().size(), c.pops ? 1u : 2u) << int(c.type) << " " << c.dragTo;
        // A fade page does not take the drag, so its button may see an ordinary press and release;
        // taps are not checked there.
        if (c.type != PageTransitionType::fade)
            EXPECT_EQ(taps, 0) << "a drag is not a tap on the control under it";
    }
    Navigator::setInstantTransitions(false);
}
