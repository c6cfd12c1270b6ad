/*
 * Checks how toasts queue, fade, close, choose their icon and stack against dialogs, with a manual
 * clock in place of real time. The fixture nests a main navigator inside a root one and binds the
 * toasts to the main one, so that dialogs can be opened on either side of them. The binding, the
 * current toast and the queue are static state shared between tests, so each test starts from a
 * fresh binding or a reset and ends with a reset. Durations are checked by advancing the clock to
 * just before and just after each expected change.
 */
#include "manual_ui_clock.h"
#include "ui/assets/kit_assets.h"
#include "ui/assets/picture_widget.h"
#include "ui/buttons/tap_feedback_widget.h"
#include "ui/dialogs/error_dialog.h"
#include "ui/dialogs/show_app_dialog.h"
#include "ui/navigation/dialog_route.h"
#include "ui/navigation/navigator.h"
#include "ui/navigation/page_route.h"
#include "ui/toast/my_toast.h"
#include "ui_test_support.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace zara;

namespace {

// The root navigator with the main navigator in its page; toasts bind to the main one.
class ToastTest : public ::testing::Test
{
protected:
    // Builds the navigators from the outside in, and binds the toasts last because they need the
    // main navigator.
    void SetUp() override
    {
        // Page and dialog transitions finish at once, so the clock steps in the tests measure
        // toast time alone.
        Navigator::setInstantTransitions(true);
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        Navigator::Options rootOptions;
        // The main navigator is created when the root asks for its first route, so that must have
        // happened before the toasts are bound below.
        rootOptions.onGenerateRoute = [this](const RouteSettings &) {
            Navigator::Options mainOptions;
            mainOptions.onGenerateRoute = [](const RouteSettings &) {
                return new PageRoute(new QLabel(QStringLiteral("home")));
            };
            main = new Navigator(mainOptions);
            return new PageRoute(main);
        };
        root = new Navigator(rootOptions);
        layout->addWidget(root);
        window.resize(1024, 720);
        window.show();
        MyToast::create(main);
    }

    // Runs before the members are destroyed, so the toasts are released while their navigator
    // still exists. The transition switch is static and is put back for other tests.
    void TearDown() override
    {
        MyToast::reset();
        Navigator::setInstantTransitions(false);
    }

    // Gives a null string when no toast is shown, which compares equal to the QString() expected
    // in the last timing step.
    static QString shownText()
    {
        QWidget *toast = MyToast::current();
        if (!toast)
            return {};
        return toast->findChild<QLabel *>(QStringLiteral("toastText"))->text();
    }

    // Needs a current toast, so callers check for one first. A toast without an opacity effect
    // counts as fully opaque.
    static double opacity()
    {
        auto *effect = qobject_cast<QGraphicsOpacityEffect *>(MyToast::current()->graphicsEffect());
        return effect ? effect->opacity() : 1.0;
    }

    // Declared first and therefore destroyed last, after the window and its widgets.
    zara::test::ManualUiClock clock;
    QWidget window;
    Navigator *root = nullptr;
    Navigator *main = nullptr;
};

} // namespace

TEST_F(ToastTest, QueuedToastsShowOneAtATimeEachForItsFullDuration)
{
    MyToast::show(QStringLiteral("one"), MyToastType::fail);
    MyToast::show(QStringLiteral("two"), MyToastType::fail);
    MyToast::show(QStringLiteral("three"), MyToastType::fail, MyToastDurationType::long_);
    EXPECT_EQ(shownText(), QStringLiteral("one"));
    // The toast on screen is not counted among those waiting.
    EXPECT_EQ(MyToast::waiting(), 2);
    EXPECT_EQ(main->findChildren<QWidget *>(QStringLiteral("toast")).size(), 1)
        << "never side by side";

    struct Step
    {
        // Milliseconds since the previous step, not since the start: 0 + 175 + 200 + 3620 gives
        // the 3995 ms point.
        qint64 advance;
        QString text;
        double minOpacity;
        double maxOpacity;
    };
    // A short toast lasts 4350 ms: 4000 including the fade in, then 350 to fade out. "two"
    // therefore ends near 8700, between the steps at 8695 and 8715. The next step, at 16695, finds
    // "three" just under 8 s old and still opaque, and 370 ms later it has gone.
    const Step steps[] = {
        {0, QStringLiteral("one"), 0.0, 0.05},    // appears transparent
        {175, QStringLiteral("one"), 0.05, 0.95}, // fading in (ease-in)
        {200, QStringLiteral("one"), 1.0, 1.0},   // in after 350 ms
        {3620, QStringLiteral("one"), 1.0, 1.0},  // 3995 ms: still fully there
        {180, QStringLiteral("one"), 0.05, 0.95}, // fading out
        {170, QStringLiteral("one"), 0.0, 0.05},  // 4345 ms: nearly gone
        {10, QStringLiteral("two"), 0.0, 0.05},   // 4355 ms: the next one
        {4340, QStringLiteral("two"), 0.0, 0.05},
        {20, QStringLiteral("three"), 0.0, 0.05},
        {7980, QStringLiteral("three"), 1.0, 1.0}, // a long toast stays 8 s
        {370, QString(), 0.0, 0.0},
    };
    for (const Step &step : steps) {
        clock.advance(step.advance);
        EXPECT_EQ(shownText(), step.text) << "after +" << step.advance;
        // The last step leaves no toast, and opacity() would dereference null there.
        if (MyToast::current()) {
            EXPECT_GE(opacity(), step.minOpacity) << "after +" << step.advance;
            EXPECT_LE(opacity(), step.maxOpacity) << "after +" << step.advance;
        }
    }
}

TEST_F(ToastTest, LongToastHasACloseButtonThatShowsTheNextAtOnce)
{
    MyToast::show(QStringLiteral("short one"));
    QWidget *shortToast = MyToast::current();
    EXPECT_EQ(shortToast->findChild<QWidget *>(QStringLiteral("toastCloseButton")), nullptr);
    EXPECT_EQ(shortToast->findChild<QWidget *>(QStringLiteral("toastDivider")), nullptr);
    // Kept as a number because the short toast is gone by the time the long one is measured.
    const int shortRight = shortToast->findChild<QWidget *>(QStringLiteral("toastCard"))
                               ->layout()
                               ->contentsMargins()
                               .right();
    // Lets the short toast run out, so that the long one is shown at once instead of waiting
    // behind it.
    clock.advance(4350);

    MyToast::show(QStringLiteral("long one"), MyToastType::success, MyToastDurationType::long_);
    MyToast::show(QStringLiteral("after"));
    QWidget *longToast = MyToast::current();
    auto *close = longToast->findChild<TapFeedbackWidget *>(QStringLiteral("toastCloseButton"));
    ASSERT_NE(close, nullptr);
    EXPECT_NE(longToast->findChild<QWidget *>(QStringLiteral("toastDivider")), nullptr);
    EXPECT_LT(longToast->findChild<QWidget *>(QStringLiteral("toastCard"))
                  ->layout()
                  ->contentsMargins()
                  .right(),
              shortRight);
    // Still inside the 8 s of the long toast, so the click and not the timeout ends it.
    clock.advance(7000);

    zara::test::click(close);
    EXPECT_EQ(shownText(), QStringLiteral("after"));
    // The closed toast would have ended at 8350 ms and the clock is now at 9000. Had its timing
    // survived the click, it would have cut "after" short.
    clock.advance(2000); // past the end the closed toast would have had
    EXPECT_EQ(shownText(), QStringLiteral("after")) << "the next toast keeps its own 4 s";
    // "after" is now 4400 ms old, past its 4350.
    clock.advance(2400);
    EXPECT_EQ(MyToast::current(), nullptr);
}

TEST_F(ToastTest, StatusIconFollowsTheTypeUnlessAnIconIsGiven)
{
    struct Case
    {
        MyToastType type;
        QString icon;
        QString shown;
        // Zero stands for an icon without a tint, as expected when the caller supplies its own
        // icon.
        QRgb tint;
    };
    const Case cases[] = {
        {MyToastType::success, {}, QString::fromLatin1(KitIcons::checkCircleRounded), 0xFF4CAF50},
        {MyToastType::fail, {}, QString::fromLatin1(KitIcons::cancel), 0xFFF44336},
        {MyToastType::fail, QString::fromLatin1(KitIcons::done),
         QString::fromLatin1(KitIcons::done), 0},
    };
    for (const Case &c : cases) {
        MyToast::show(QStringLiteral("x"), c.type, MyToastDurationType::short_, c.icon);
        auto *icon = MyToast::current()->findChild<PictureWidget *>(QStringLiteral("toastIcon"));
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->path(), c.shown);
        EXPECT_EQ(icon->tint().has_value(), c.tint != 0);
        if (c.tint)
            EXPECT_EQ(icon->tint()->rgba(), c.tint);
        // Each toast must finish before the next row, or the new one would be queued and current()
        // would still give the old one.
        clock.advance(4350);
    }
}

TEST_F(ToastTest, LiesAboveTheMainNavigatorsPagesAndDialogsButUnderRootDialogs)
{
    main->push(new DialogRoute(new QLabel(QStringLiteral("sheet of a tab"))));
    MyToast::show(QStringLiteral("saved"));
    // Longer than the 350 ms fade in, so the toast is fully shown.
    clock.advance(400);
    QWidget *toast = MyToast::current();
    // Converted to window coordinates, which is what widgetAt expects.
    const QPoint centre = toast->mapTo(&window, toast->rect().center());
    EXPECT_TRUE(toast->isAncestorOf(zara::test::widgetAt(&window, centre)))
        << "the toast is drawn over the dialog of the main navigator";
    QWidget *card = toast->findChild<QWidget *>(QStringLiteral("toastCard"));
    const QRect cardInWindow(card->mapTo(&window, QPoint(0, 0)), card->size());
    EXPECT_EQ(cardInWindow.width(), 500);
    EXPECT_EQ(cardInWindow.left(), (1024 - 500) / 2);
    // QRect::bottom() is the last row inside the rectangle, so one is added to get the edge: 648
    // in a window 720 high.
    EXPECT_EQ(cardInWindow.bottom() + 1, 720 - 50 - 22) << "50 above the edge plus 20 units";

    // The dialog is requested through the main navigator but opens on the outermost one, so the
    // same point now hits the dialog.
    showAppDialog(main, new ErrorDialog(QStringLiteral("root dialog")));
    EXPECT_FALSE(toast->isAncestorOf(zara::test::widgetAt(&window, centre)))
        << "a dialog of the outermost navigator covers the toast";
}

TEST(ToastBinding, ShowBeforeCreateAndAGoneNavigatorShowNothing)
{
    zara::test::ManualUiClock clock;
    // Drops any binding left by an earlier test, so the next call really has no navigator.
    MyToast::reset();
    MyToast::show(QStringLiteral("too early"));
    EXPECT_EQ(MyToast::current(), nullptr);

    auto *navigator = new Navigator;
    navigator->resize(600, 400);
    MyToast::create(navigator);
    MyToast::show(QStringLiteral("first"));
    MyToast::show(QStringLiteral("second"));
    // Deleted with one toast on screen and one waiting, and without telling MyToast.
    delete navigator;
    // Passes the time when the first toast would have ended and the second started, which must not
    // touch the deleted navigator.
    clock.advance(5000);
    EXPECT_EQ(MyToast::current(), nullptr);
    EXPECT_EQ(MyToast::waiting(), 0) << "the queue is emptied when the overlay is gone";
    MyToast::reset();
}
