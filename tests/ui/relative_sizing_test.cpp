/*
 * Checks the kit's sizing helpers: units that scale with the font size, units that scale with the
 * window, a widget that reports its child's size, and one that drops the keyboard focus on a
 * click. The last test covers the brand colour's shades. Several of these act only after events
 * have run, so the tests wait for the result with waitUntil before checking it. The font size is
 * shared by the whole process, and a test that changes it has to put it back.
 */
#include "support/async.h"
#include "ui/sizing/font_size_notifier.h"
#include "ui/sizing/keyboard_dismiss.h"
#include "ui/sizing/measure_size_widget.h"
#include "ui/sizing/relative_builder.h"
#include "ui/sizing/static_relative_builder.h"
#include "ui/theme/color_extension.h"
#include "ui_test_support.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace zara;
using zara::test::waitUntil;

namespace {

// Restores the default font size when the test's scope ends. A failed ASSERT returns early from
// the test, and the destructor still runs then, so later tests do not inherit the size.
struct FontSizeReset
{
    ~FontSizeReset() { FontSizeNotifier::instance().setFontSize(FontSizeNotifier::kDefault); }
};

} // namespace

TEST(RelativeBuilder, ShowsNothingInTheFirstFrameThenBuildsWithFixedReferenceSize)
{
    int builds = 0;
    double seenWidth = 0, seenHeight = 0;
    RelativeBuilder builder(
        [&](QWidget *, double w, double h, const RelativeUnit &, const RelativeUnit &) {
            ++builds;
            seenWidth = w;
            seenHeight = h;
            return new QLabel(QStringLiteral("content"));
        });
    builder.resize(300, 900); // the real size does not matter
    EXPECT_EQ(builder.content(), nullptr);
    // The unit can already be called before the first frame, but gives 0 for any length.
    EXPECT_EQ(builder.sx()(10), 0.0) << "unsized before the first frame";
    ASSERT_TRUE(waitUntil([&] { return builder.content() != nullptr; }));
    EXPECT_EQ(builds, 1);
    // The builder is handed 1024 by 720 although the widget was resized to 300 by 900.
    EXPECT_EQ(seenWidth, 1024.0);
    EXPECT_EQ(seenHeight, 720.0);
}

TEST(RelativeBuilder, UnitsFollowTheFontSizeNotTheWindow)
{
    FontSizeReset reset;
    struct Case
    {
        double fontSize;
        double sx10;
        double sy10;
    };
    // The units grow in proportion to the font size, with 16 as the base: at 20, sx(10) is 12.558
    // * 20 / 16 = 15.698 and sy(10) is 8.240 * 20 / 16 = 10.300.
    const Case cases[] = {
        {16, 12.558, 8.240}, {17, 12.558 * 17 / 16, 8.240 * 17 / 16}, {20, 15.698, 10.300}};
    QWidget window;
    auto *builder = new RelativeBuilder([](QWidget *, double, double, const RelativeUnit &,
                                           const RelativeUnit &) { return new QWidget; },
                                        &window);
    window.resize(500, 700);
    window.show();
    ASSERT_TRUE(waitUntil([&] { return builder->isSized(); }));
    // Both units are taken once, before the loop, so they must look up the current font size at
    // each call and not keep the one they were made with.
    const RelativeUnit sx = builder->sx();
    const RelativeUnit sy = builder->sy();
    for (const Case &c : cases) {
        QWidget *before = builder->content();
        FontSizeNotifier::instance().setFontSize(c.fontSize);
        EXPECT_NEAR(sx(10), c.sx10, 0.001) << "font " << c.fontSize;
        EXPECT_NEAR(sy(10), c.sy10, 0.001) << "font " << c.fontSize;
        if (c.fontSize != 16)
            EXPECT_NE(builder->content(), before) << "a new font size rebuilds the content";
    }
    window.resize(1400, 400);
    // 10.300 is the value for font size 20, the last case of the loop.
    EXPECT_NEAR(sy(10), 10.300, 0.001) << "resizing the window leaves the units alone";
}

TEST(StaticRelativeBuilder, ReadsTheWindowAtEachCall)
{
    QWidget window;
    auto *child = new QWidget(&window);
    window.resize(600, 600);
    const StaticRelativeBuilder units(child);
    // One unit is the window's width over 430 across and its height over 932 down: 43 * 600 / 430
    // = 60 and 93.2 * 600 / 932 = 60. The child's own size plays no part.
    EXPECT_NEAR(units.sx(43), 60.0, 1e-9);
    EXPECT_NEAR(units.sy(93.2), 60.0, 1e-9);
    const RelativeUnit sx = units.sxFunction();
    window.resize(500, 700); // the smallest main window
    // The function was taken while the window was 600 wide, yet it gives 500 / 430 = 1.1628 after
    // the resize.
    EXPECT_NEAR(sx(1), 1.1628, 0.0001);
    EXPECT_NEAR(units.sy(1), 0.7511, 0.0001);
}

TEST(MeasureSizeWidget, ReportsOnceAfterEachChangeOfSize)
{
    std::vector<QSize> reports;
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *child = new QWidget;
    child->setFixedSize(40, 30);
    layout->addWidget(new MeasureSizeWidget([&](QSize s) { reports.push_back(s); }, child));
    window.show();
    ASSERT_TRUE(waitUntil([&] { return reports.size() == 1; }));
    EXPECT_EQ(reports.back(), QSize(40, 30));
    // Repainting and laying out again leave the child at 40 by 30, so neither may lead to a
    // report. The spin gives a wrong one time to arrive.
    child->update();
    window.adjustSize();
    zara::test::spin(30);
    EXPECT_EQ(reports.size(), 1u) << "same size, no second report";
    child->setFixedSize(80, 30);
    ASSERT_TRUE(waitUntil([&] { return reports.size() == 2; }));
    EXPECT_EQ(reports.back(), QSize(80, 30));
}

TEST(KeyboardDismiss, ClickOnEmptySpaceTakesTheFocusFromTheField)
{
    QWidget window;
    auto *inner = new QWidget;
    auto *column = new QVBoxLayout(inner);
    auto *field = new QLineEdit;
    auto *label = new QLabel(QStringLiteral("empty space"));
    column->addWidget(field);
    column->addWidget(label);
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(new KeyboardDismiss(inner));
    window.show();
    // A widget holds the keyboard focus only while its window is active, so without this the wait
    // below could time out.
    QApplication::setActiveWindow(&window);
    field->setFocus();
    ASSERT_TRUE(waitUntil([&] { return field->hasFocus(); }));

    zara::test::click(label);
    EXPECT_FALSE(field->hasFocus());
    zara::test::click(label); // nothing focused: nothing happens
    EXPECT_EQ(QApplication::focusWidget(), nullptr);
}

TEST(ColorExtension, BrandSwatchKeepsTheColourAndStepsTheAlpha)
{
    const MaterialColor swatch = ColorExtension::materialColor();
    EXPECT_EQ(swatch.primary.rgba(), 0xFFFF8A4Bu);
    const int shades[] = {50, 100, 200, 300, 400, 500, 600, 700, 800, 900};
    // Each step adds a tenth of 255, rounded down: shade 50 gives 25.5, so 25, and shade 500 gives
    // 153.
    const int alphas[] = {25, 51, 76, 102, 127, 153, 178, 204, 229, 255};
    for (int i = 0; i < 10; ++i) {
        const QColor c = swatch.shade(shades[i]);
        EXPECT_EQ(c.alpha(), alphas[i]) << "shade " << shades[i];
        // rgb() fills the top byte with full opacity whatever the alpha is, so it is masked off to
        // compare the colour alone.
        EXPECT_EQ(c.rgb() & 0xFFFFFF, 0xFF8A4Bu);
    }
}
