/*
 * Tests the swipe control, the incoming call button built on it, and the expanding action button.
 * Time comes from a ManualUiClock, so animations and delayed steps move only when a test advances
 * it and can be checked to the millisecond. The swipe tests press, move and release through
 * drag(), looking at the offset before the release because releasing resets the progress and
 * starts the slide back. The action button is judged by which widget a tap would hit, its own
 * layer or the page below.
 */
#include "manual_ui_clock.h"
#include "ui/call_buttons/incoming_button.h"
#include "ui/call_buttons/utils_button.h"
#include "ui/swipe/swipable.h"
#include "ui_test_support.h"

#include <QLabel>
#include <QPointer>
#include <gtest/gtest.h>

using namespace zara;
using zara::test::sendMouseAt;
using zara::test::unitSx;
using zara::test::unitSy;

namespace {

// Drags the widget's child from its centre by the given horizontal steps, then releases.
void drag(QWidget *grip, const std::vector<int> &steps,
          const std::function<void()> &beforeRelease = {})
{
    // Pending layouts are carried out first; otherwise the centre could be taken from a position
    // the grip is about to leave.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    // Global coordinates are used because the grip moves under the pointer, which would shift any
    // local position between steps.
    QPoint global = grip->mapToGlobal(grip->rect().center());
    sendMouseAt(grip, QEvent::MouseButtonPress, global);
    for (int dx : steps) {
        global += QPoint(dx, 0);
        sendMouseAt(grip, QEvent::MouseMove, global);
    }
    // The last chance to see the dragged state, before the release resets it.
    if (beforeRelease)
        beforeRelease();
    sendMouseAt(grip, QEvent::MouseButtonRelease, global, Qt::NoButton);
}

// Collects what a Swipable reports. The callbacks hold a reference to it, so it must stay alive as
// long as the control can still fire.
struct Recorder
{
    int swiped = 0;
    int left = 0;
    std::vector<double> changed;
    std::vector<double> leftChanged;
};

// Builds a control 400 wide around a child of 40 by 20 and shows the host, which owns the control
// as its parent. Without a maximum the control has no travel.
Swipable *makeSwipable(QWidget &host, Recorder &rec, std::optional<double> max, bool centre,
                       SwipableDirection dir, bool enable = true)
{
    auto *child = new QLabel(QStringLiteral("item"));
    child->setFixedSize(40, 20);
    Swipable::Params p;
    p.maxOffset = max;
    p.alignCenterHorizontal = centre;
    p.horizontalDirection = dir;
    p.enable = enable;
    p.onSwiped = [&rec](QPointF) { ++rec.swiped; };
    p.onSwipeLeft = [&rec](QPointF) { ++rec.left; };
    p.onSwipeChanged = [&rec](double v) { rec.changed.push_back(v); };
    p.onSwipeLeftChanged = [&rec](double v) { rec.leftChanged.push_back(v); };
    auto *s = new Swipable(child, std::move(p), &host);
    s->setGeometry(0, 0, 400, 20);
    host.resize(400, 40);
    host.show();
    return s;
}

} // namespace

TEST(Swipable, ReleaseNearTheEndsFiresOnce)
{
    struct Case
    {
        const char *what;
        std::optional<double> max;
        bool centre;
        SwipableDirection dir;
        std::vector<int> steps;
        double reached; // offset just before the release
        int swiped;
        int left;
    };
    // Without centring, rest is 0: 30 + 30 = 60 of 72 counts as a swipe, 50 does not. A step to 50
    // + 30 = 80 would pass the end, so it is dropped and the offset stays 50. Centred, rest is 200
    // / 2 = 100: two steps of 45 reach 190 or 10 and fire on that side, while 150 fires neither.
    const Case cases[] = {
        {"past the threshold", 72, false, SwipableDirection::start, {30, 30}, 60, 1, 0},
        {"short of it", 72, false, SwipableDirection::start, {25, 25}, 50, 0, 0},
        {"a move reaching the end is ignored",
         72,
         false,
         SwipableDirection::start,
         {50, 30},
         50,
         0,
         0},
        {"end: leftwards grows", 72, false, SwipableDirection::end, {-30, -30}, 60, 1, 0},
        {"end: rightwards from rest", 72, false, SwipableDirection::end, {30}, 0, 0, 0},
        {"centred to the right end", 200, true, SwipableDirection::start, {45, 45}, 190, 1, 0},
        {"centred to the left end", 200, true, SwipableDirection::start, {-45, -45}, 10, 0, 1},
        {"centred in between", 200, true, SwipableDirection::start, {50}, 150, 0, 0},
        {"no travel without a maximum",
         std::nullopt,
         false,
         SwipableDirection::start,
         {60},
         0,
         0,
         0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Declared before the host, so it is destroyed after the widgets that run on it.
        test::ManualUiClock clock;
        QWidget host;
        Recorder rec;
        Swipable *s = makeSwipable(host, rec, c.max, c.centre, c.dir);
        const double rest = c.centre ? *c.max / 2 : 0.0;
        EXPECT_DOUBLE_EQ(s->offset(), rest);
        drag(s->child(), c.steps, [&] { EXPECT_DOUBLE_EQ(s->offset(), c.reached); });
        EXPECT_EQ(rec.swiped, c.swiped);
        EXPECT_EQ(rec.left, c.left);
        // Where progress was reported, the release must end it with a 0, whether or not the swipe
        // fired.
        if (c.max && !rec.changed.empty())
            EXPECT_EQ(rec.changed.back(), 0.0);
        // Slides back to rest in 240 ms.
        EXPECT_EQ(s->durationMs(), 240);
        // Halfway through the slide the child must still be off its rest. The next 130 ms bring
        // the total to 250, just past the 240 of the slide.
        clock.advance(120);
        if (c.reached != rest)
            EXPECT_NE(s->offset(), rest);
        clock.advance(130);
        EXPECT_DOUBLE_EQ(s->offset(), rest);
    }
}

TEST(Swipable, ProgressTowardsEitherEnd)
{
    test::ManualUiClock clock;
    QWidget host;
    Recorder rec;
    Swipable *s = makeSwipable(host, rec, 200, true, SwipableDirection::start);
    drag(s->child(), {-50});
    ASSERT_GE(rec.leftChanged.size(), 2u);
    // The two directions use different scales. Leftwards, progress covers the half from rest to
    // the left end: 50 of 100 is 0.5. Rightwards it is the offset over the whole travel: (100 +
    // 50) / 200 is 0.75, and at rest it would already be 0.5.
    EXPECT_DOUBLE_EQ(rec.leftChanged[0], 0.5);
    EXPECT_EQ(rec.leftChanged.back(), 0.0);
    EXPECT_EQ(rec.changed, std::vector<double>{0.0}); // only the release's reset

    // Assigning a fresh value empties the recorder in place, so the callbacks' references stay
    // valid.
    rec = {};
    drag(s->child(), {50});
    EXPECT_DOUBLE_EQ(rec.changed.front(), 0.75);

    // Disabled: nothing moves, nothing is reported.
    QWidget host2;
    Recorder off;
    Swipable *d = makeSwipable(host2, off, 72, false, SwipableDirection::start, false);
    drag(d->child(), {60});
    EXPECT_EQ(d->offset(), 0.0);
    EXPECT_EQ(off.swiped, 0);
    EXPECT_TRUE(off.changed.empty());
}

TEST(IncomingButton, DeclinesLeftAnswersRight)
{
    test::ManualUiClock clock;
    QWidget screen;
    screen.resize(800, 300);
    int answered = 0;
    int declined = 0;
    auto *button = new IncomingButton(
        unitSy(), unitSx(), [&] { ++answered; }, [&] { ++declined; }, &screen);
    screen.show();
    // The knob can travel the width of the track less its own width, and it rests in the middle.
    const double travel = button->width() - button->knob()->width();
    const int half = int(travel / 2);
    EXPECT_NEAR(button->swipable()->offset(), travel / 2, 0.5);

    // The two steps stop about 4 pixels short of the end, because a move that reaches the end is
    // ignored. With a half of 100 they are 50 and 46, which gives a progress of 0.96.
    drag(button->knob(), {-half / 2, -(half / 2 - 4)}, [&] {
        EXPECT_EQ(button->side(), SwipeSide::left);
        EXPECT_GT(button->leftProgress(), 0.9);
    });
    EXPECT_EQ(declined, 1);
    EXPECT_EQ(answered, 0);
    EXPECT_EQ(button->side(), SwipeSide::none);
    EXPECT_EQ(button->leftProgress(), 0.0);
    // Longer than the 240 ms slide, so the knob is back in the middle before the next drag
    // measures its centre.
    clock.advance(300);

    drag(button->knob(), {half / 2, half / 2 - 4});
    EXPECT_EQ(answered, 1);
    EXPECT_EQ(declined, 1);
    clock.advance(300);

    // Released between the ends: neither, and the swipe icon again.
    drag(button->knob(), {half / 2});
    EXPECT_EQ(answered, 1);
    EXPECT_EQ(declined, 1);
    EXPECT_EQ(button->side(), SwipeSide::none);
    EXPECT_EQ(button->rightProgress(), 0.0);
}

// On the light call page the resting knob stands out: a white disc with dark arrows in the
// middle of the track, between the red and the green ends.
TEST(IncomingButton, TheRestingKnobIsPlainToSeeOnALightPage)
{
    QWidget screen;
    screen.resize(800, 300);
    screen.setAutoFillBackground(true);
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(0xF3, 0xEF, 0xEA)); // the call page's cream
    screen.setPalette(palette);
    auto *button = new IncomingButton(
        unitSy(), unitSx(), [] {}, [] {}, &screen);
    screen.show();
    const QImage shot = screen.grab().toImage();
    // The knob's area is taken in the screen's coordinates, since the picture shows the whole
    // screen widget.
    const QRect knob(button->knob()->mapTo(&screen, QPoint(0, 0)), button->knob()->size());
    int dark = 0;
    int white = 0;
    for (int y = knob.top(); y <= knob.bottom(); ++y)
        for (int x = knob.left(); x <= knob.right(); ++x) {
            const int gray = qGray(shot.pixel(x, y));
            // The comparisons add 1 or 0 for each pixel. The cream page has a gray value of 239,
            // so it counts as neither dark nor white and cannot pass for the disc.
            dark += gray < 120;
            white += gray > 250;
        }
    EXPECT_GT(dark, 30) << "no arrows to be seen on the knob";
    // A third is a loose bound: a full disc covers about 78 % of its square, and the arrows take
    // some of that away.
    EXPECT_GT(white, knob.width() * knob.height() / 3) << "the knob is not a white disc";
}

namespace {

// A window with a plain widget filling it. Buttons added later lie above that widget, so it is
// found at a point only where the button lets taps through.
struct SwipePage
{
    QWidget window;
    QWidget *below;
    int pageTaps = 0;
    SwipePage()
    {
        window.resize(500, 700);
        below = new QWidget(&window);
        below->setGeometry(window.rect());
    }
};

} // namespace

TEST(UtilsButton, SingleActionAndDirectActAtOnce)
{
    test::ManualUiClock clock;
    SwipePage page;
    int first = 0;
    int direct = 0;
    UtilsButton::Params single;
    single.actions = std::vector<UtilButtonData>{{[&] { ++first; }, {}, {}, QStringLiteral("x")}};
    auto *a = new UtilsButton(unitSy(), unitSx(), single, &page.window);
    a->setGeometry(page.window.rect());
    page.window.show();
    test::click(a->mainButton());
    EXPECT_EQ(first, 1);
    EXPECT_TRUE(a->overlayRemoved());
    // Long enough for a delayed opening to show itself. With a single action there must be none,
    // and no rows are built either.
    clock.advance(500);
    EXPECT_TRUE(a->overlayRemoved());
    EXPECT_TRUE(a->actionRows().empty());
    delete a;

    UtilsButton::Params d;
    d.direct = true;
    d.onTap = [&] { ++direct; };
    auto *b = new UtilsButton(unitSy(), unitSx(), d, &page.window);
    b->setGeometry(page.window.rect());
    // The window is already visible, and a child added to a visible parent stays hidden until it
    // is shown itself.
    b->show();
    test::click(b->mainButton());
    clock.advance(500);
    test::click(b->mainButton());
    EXPECT_EQ(direct, 2);
    EXPECT_TRUE(b->overlayRemoved());
    EXPECT_FALSE(b->expanded());
}

TEST(UtilsButton, MenuOpensAndClosesOnTheClock)
{
    test::ManualUiClock clock;
    SwipePage page;
    int picked = 0;
    UtilsButton::Params p;
    p.icon = QStringLiteral("assets/icons/edit.svg");
    p.actions = std::vector<UtilButtonData>{
        {[&] { ++picked; }, QStringLiteral("assets/icons/search.svg"), {}, QStringLiteral("Tìm")},
        {[] {}, QStringLiteral("assets/icons/check.svg"), {}, QStringLiteral("Xong")}};
    auto *u = new UtilsButton(unitSy(), unitSx(), p, &page.window);
    u->setGeometry(page.window.rect());
    page.window.show();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const QPoint away(20, 20);
    // Closed: a tap away from the button reaches the page.
    EXPECT_EQ(test::widgetAt(&page.window, away), page.below);

    test::click(u->mainButton());
    EXPECT_FALSE(u->overlayRemoved()); // the tap-catching layer at once
    EXPECT_FALSE(u->expanded());
    // Opening takes two stages: the layer catches taps from the click on, while the menu expands
    // only 200 ms later. The steps of 199 and 1 pin that moment down.
    EXPECT_EQ(test::widgetAt(&page.window, away), u);
    clock.advance(199);
    EXPECT_FALSE(u->expanded());
    clock.advance(1);
    EXPECT_TRUE(u->expanded());
    clock.advance(200);
    // Turns are whole rotations, so 0.125 is 45 degrees, reached 400 ms after the tap.
    EXPECT_DOUBLE_EQ(u->turns(), 0.125);
    clock.advance(300);
    EXPECT_NEAR(u->layerOpacity(), 0.2, 1e-9);
    ASSERT_EQ(u->actionRows().size(), 2u);
    EXPECT_TRUE(u->actionRows()[0]->isVisibleTo(u));

    // A tap on the layer closes without reaching the page; 400 ms later the page gets taps.
    test::click(u, away);
    EXPECT_DOUBLE_EQ(u->turns(), 0.0);
    // Closing also runs in stages: the menu folds after 200 ms, but the layer keeps catching taps
    // until 400 ms.
    clock.advance(200);
    EXPECT_FALSE(u->expanded());
    EXPECT_FALSE(u->overlayRemoved());
    clock.advance(200);
    EXPECT_TRUE(u->overlayRemoved());
    EXPECT_EQ(test::widgetAt(&page.window, away), page.below);

    // An action runs its callback and then closes the menu.
    test::click(u->mainButton());
    clock.advance(800);
    ASSERT_TRUE(u->expanded());
    test::click(u->actionRows()[0]);
    EXPECT_EQ(picked, 1);
    clock.advance(400);
    EXPECT_FALSE(u->expanded());
    EXPECT_TRUE(u->overlayRemoved());

    // Two quick taps: each sequence inverts once, so the menu ends closed.
    test::click(u->mainButton());
    clock.advance(50);
    test::click(u->mainButton());
    // The first tap's step falls due 200 ms after it and the second's 50 ms later, so the state
    // goes to open and back to closed within this advance.
    clock.advance(1000);
    EXPECT_FALSE(u->expanded());

    // A shift down while open closes it.
    test::click(u->mainButton());
    clock.advance(800);
    u->setOffsetY(200);
    clock.advance(800);
    EXPECT_FALSE(u->expanded());
    EXPECT_TRUE(u->overlayRemoved());
}

TEST(UtilsButton, StepsDueAfterRemovalAreDropped)
{
    test::ManualUiClock clock;
    SwipePage page;
    UtilsButton::Params p;
    p.actions = std::vector<UtilButtonData>{};
    QPointer<UtilsButton> u = new UtilsButton(unitSy(), unitSx(), p, &page.window);
    u->setGeometry(page.window.rect());
    page.window.show();
    test::click(u->mainButton());
    // Deleting the child also takes it out of its parent, so the window will not delete it again,
    // and it sets the QPointer to null. Its delayed steps are still due on the clock at this
    // point.
    delete u.data();
    clock.advance(1000); // would touch the removed control if not dropped
    EXPECT_TRUE(u.isNull());
}
