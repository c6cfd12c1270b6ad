/*
 * Tests the page scaffold and the parts shown in or around it: title bar, back arrow, error view,
 * animated switcher and the kit's texts and pictures. The scaffold tests go through Page, which
 * pushes the scaffold on a navigator in a shown window and waits until the content is built,
 * because the title bar and the other parts are inspected right afterwards. The switcher tests use
 * a manual clock, so time passes for the animation only when a test advances it. The text tests
 * look up the table from a control and expect the one installed on its screen.
 */
#include "manual_ui_clock.h"
#include "platform/localization/localization_scope.h"
#include "support/async.h"
#include "ui/assets/kit_assets.h"
#include "ui/buttons/my_icon_button.h"
#include "ui/l10n/ui_kit_texts.h"
#include "ui/navigation/navigator.h"
#include "ui/navigation/page_route.h"
#include "ui/scaffold/error_view.h"
#include "ui/scaffold/my_animated_switcher.h"
#include "ui/scaffold/my_scaffold.h"
#include "ui/scaffold/splash_items.h"
#include "ui_test_support.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace zara;
using zara::test::waitUntil;

namespace {

// Has the signature MyScaffold expects of a builder. The sizes and units are left unnamed because
// the tests do not depend on the content.
QWidget *body(QWidget *, double, double, const RelativeUnit &, const RelativeUnit &)
{
    auto *label = new QLabel(QStringLiteral("body"));
    label->setObjectName(QStringLiteral("body"));
    return label;
}

// A scaffold pushed on a navigator in a shown window, built (second frame reached).
struct Page
{
    QWidget window;
    Navigator *navigator = nullptr;
    MyScaffold *scaffold = nullptr;

    explicit Page(MyScaffold::Options options)
    {
        // The setting is static and so applies to every navigator in the process. It is made
        // before the navigator exists, and the destructor turns it off again for later tests.
        Navigator::setInstantTransitions(true);
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        Navigator::Options navOptions;
        // Supplies the page that lies below the scaffold, so that the back arrow has somewhere to
        // return to.
        navOptions.onGenerateRoute = [](const RouteSettings &) {
            return new PageRoute(new QLabel(QStringLiteral("below")));
        };
        navigator = new Navigator(navOptions);
        layout->addWidget(navigator);
        window.resize(800, 600);
        window.show();
        scaffold = new MyScaffold(std::move(options));
        navigator->push(new PageRoute(scaffold));
        // The content is built by a RelativeBuilder, which has none until the first frame has
        // passed, so the constructor returns only once it is there.
        EXPECT_TRUE(waitUntil([this] { return scaffold->relativeBuilder()->content(); }));
    }
    ~Page() { Navigator::setInstantTransitions(false); }
};

} // namespace

TEST(MyScaffold, TitleBarAppearsOnlyWithATitle)
{
    struct Case
    {
        std::optional<QString> title;
        MyScaffoldType type;
        bool bar;
        bool strip;
    };
    // An unset title and an empty one differ: unset means no bar, while empty still gives a bar
    // with its arrow. The strip's back button depends on the type alone, so the background image
    // pages have it with or without a title.
    const Case cases[] = {
        {std::nullopt, MyScaffoldType::normal, false, false},
        {QString(), MyScaffoldType::normal, true, false},
        {QStringLiteral("Khách hàng"), MyScaffoldType::normal, true, false},
        {std::nullopt, MyScaffoldType::backgroundImage, false, true},
        {QStringLiteral("Cuộc gọi"), MyScaffoldType::backgroundImage, true, true},
    };
    for (const Case &c : cases) {
        Page page({.builder = body, .title = c.title, .type = c.type});
        EXPECT_EQ(page.scaffold->titleBar() != nullptr, c.bar)
            << c.title.value_or("unset").toStdString();
        EXPECT_EQ(page.scaffold->stripBackButton() != nullptr, c.strip);
        if (c.bar) {
            EXPECT_EQ(page.scaffold->titleLabel()->text(), c.title.value());
            ASSERT_NE(page.scaffold->backButton(), nullptr) << "the arrow shows even without text";
        }
    }
}

TEST(MyScaffold, BackArrowClosesThePageAndTitleBarTapsReachTheScreen)
{
    int barTaps = 0;
    Page page({.builder = body, .title = QStringLiteral("Phiếu"), .onTapAppBar = [&](QWidget *) {
                   ++barTaps;
               }});
    zara::test::click(page.scaffold->titleBar(), QPoint(page.scaffold->titleBar()->width() / 2, 5));
    EXPECT_EQ(barTaps, 1);
    zara::test::click(page.scaffold->backButton());
    // The navigator held the page below and the scaffold, so one route left means that the arrow
    // closed the scaffold.
    EXPECT_EQ(page.navigator->routes().size(), 1u);
}

TEST(MyScaffold, FixedPageFillsTheHeightAndDoesNotScroll)
{
    Page page({.builder = body, .headerHeight = 0});
    QScrollArea *area = page.scaffold->scrollArea();
    ASSERT_NE(area, nullptr);
    // Lets the layout settle before the heights are compared.
    zara::test::spin(1 + 20);
    // The card exactly as high as the viewport is what leaves the scroll bar without a range.
    EXPECT_EQ(page.scaffold->contentCard()->height(), area->viewport()->height());
    EXPECT_EQ(area->verticalScrollBar()->maximum(), 0);

    // A title is given on purpose, to show that contentOnly wins over it. The scroll area stays.
    Page only({.builder = body, .title = QStringLiteral("t"), .contentOnly = true});
    EXPECT_EQ(only.scaffold->titleBar(), nullptr) << "content only: no title bar";
    EXPECT_NE(only.scaffold->scrollArea(), nullptr);
}

TEST(ErrorView, LeavesOutTheTitleAndIconWhenAbsent)
{
    const auto sy = zara::test::unitSy();
    const auto sx = zara::test::unitSx();
    // Only the message is set. The parts left out are not created at all, so their accessors
    // return null and callers have to check before using them.
    ErrorView bare({.message = "Không có dữ liệu"}, sy, sx);
    EXPECT_EQ(bare.titleLabel(), nullptr);
    EXPECT_EQ(bare.iconWidget(), nullptr);
    EXPECT_TRUE(bare.messageLabel()->font().italic());
    ErrorView full(
        {.icon = QString::fromLatin1(KitIcons::refresh), .title = "Lỗi", .message = "Thử lại"}, sy,
        sx);
    ASSERT_NE(full.titleLabel(), nullptr);
    EXPECT_EQ(full.titleLabel()->font().weight(), QFont::Bold);
    EXPECT_NE(full.iconWidget(), nullptr);
}

TEST(MyAnimatedSwitcher, ReplacesTheChildAfterTwoHundredMilliseconds)
{
    zara::test::ManualUiClock clock;
    auto *first = new QLabel(QStringLiteral("first"));
    MyAnimatedSwitcher switcher(first);
    switcher.resize(200, 40);
    switcher.show();
    // The switcher may delete the outgoing label, so it is watched through a QPointer, which turns
    // null by itself. The check below accepts a deleted label as well as a hidden one.
    QPointer<QLabel> old(first);
    switcher.setChild(new QLabel(QStringLiteral("second")));
    EXPECT_TRUE(switcher.isSwitching());
    // The switch takes 200 ms: at 190 it is still running, and 20 more bring it to 210, past the
    // end.
    clock.advance(190);
    // Grabbing paints the switcher in the middle of the switch, so drawing both children is
    // exercised too.
    switcher.grab();
    EXPECT_TRUE(switcher.isSwitching());
    clock.advance(20);
    EXPECT_FALSE(switcher.isSwitching());
    EXPECT_TRUE(old.isNull() || !old->isVisible()) << "the outgoing child is gone";
    EXPECT_EQ(qobject_cast<QLabel *>(switcher.child())->text(), QStringLiteral("second"));
}

// A switch that starts before the layout sizes the switcher draws its children at the final width.
TEST(MyAnimatedSwitcher, ASwitchBeforeTheFirstLayoutTakesTheLaidOutWidth)
{
    zara::test::ManualUiClock clock;
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *switcher = new MyAnimatedSwitcher(new QLabel(QStringLiteral("first")));
    layout->addWidget(switcher);
    auto *second = new QLabel(QStringLiteral("second"));
    // The switch starts while the switcher has no laid-out size yet, as the window is sized and
    // shown only afterwards.
    switcher->setChild(second);
    window.resize(300, 80);
    window.show();
    // The layout has no margins, so the switcher's final width is the window's 300.
    ASSERT_TRUE(waitUntil([&] { return switcher->width() == 300; }));
    // The manual clock has not been advanced, so the wait above used up none of the animation and
    // the width below is checked during the switch.
    ASSERT_TRUE(switcher->isSwitching());
    EXPECT_EQ(second->width(), 300);
    clock.advance(210);
    // After 210 ms the switch is over and the new child fills the whole switcher.
    EXPECT_EQ(second->geometry(), switcher->rect());
}

TEST(KitFixtures, SplashPicturesTextTableAndAssetsResolve)
{
    const QStringList splash = splashItems();
    ASSERT_EQ(splash.size(), 4);
    for (const QString &path : splash)
        EXPECT_TRUE(KitAssets::exists(path)) << path.toStdString();
    EXPECT_TRUE(KitAssets::exists(QString::fromLatin1(KitAssets::close)));
    EXPECT_TRUE(KitAssets::exists(QString::fromLatin1(KitAssets::checkCircle)));

    // The kit's table follows the scope installed above a control.
    struct Case
    {
        QLocale locale;
        QString id;
        QString cancel;
    };
    const Case cases[] = {
        {QLocale(QLocale::Vietnamese, QLocale::Vietnam), QStringLiteral("vi-VN"),
         QStringLiteral("Hủy")},
        {QLocale(QLocale::English, QLocale::UnitedStates), QStringLiteral("en_US"),
         QStringLiteral("Cancel")},
    };
    for (const Case &c : cases) {
        QWidget screen;
        auto *control = new QLabel(&screen);
        // The scope goes on the screen while the texts are looked up from the label inside it, so
        // the lookup has to climb to the parent.
        LocalizationScope::install(&screen, c.locale, {ui::UiKitTexts::delegate()});
        EXPECT_EQ(ui::UiKitTexts::of(control)->id(), c.id);
        EXPECT_EQ(ui::UiKitTexts::of(control)->cancel(), c.cancel);
    }
    QWidget bare;
    // With no scope installed on the widget or above it, the lookup falls back to the English
    // table.
    EXPECT_EQ(ui::UiKitTexts::of(&bare)->id(), QStringLiteral("en_US"));
    EXPECT_FALSE(ui::UiKitTexts::delegate()->isSupported(QLocale(QLocale::French)));
}
