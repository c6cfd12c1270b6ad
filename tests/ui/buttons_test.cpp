/*
 * Pins down when the kit's buttons accept a tap and how their options turn into colours and sizes.
 * The tap tests put a button into a shown window, send it mouse events and look at what its
 * callback did. The tests of looks ask the widget for its computed colours and size hint, so they
 * compare no pixels. One table drives the different kinds of button through their common base,
 * TapFeedbackWidget, and the other tests take up the rules of a single kind.
 */
#include "ui/assets/kit_assets.h"
#include "ui/buttons/box_button.h"
#include "ui/buttons/icon_label_button.h"
#include "ui/buttons/my_icon_button.h"
#include "ui/buttons/my_icon_circle_button.h"
#include "ui/buttons/same_color_icon_button.h"
#include "ui/buttons/same_color_icon_button_second.h"
#include "ui/buttons/solid_button_widget.h"
#include "ui_test_support.h"

#include <QApplication>
#include <QLineEdit>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace zara;
using zara::test::unitSx;
using zara::test::unitSy;

namespace {

// The same asset serves the icon and the image options, so a difference in tint between them comes
// from the option and not from the picture.
const QString kIcon = QString::fromLatin1(KitIcons::search);

// A case holds a function that builds the button, not the button itself, so that every pass can
// hand in a callback tied to its own counter. The flag taps is the expected answer both for a
// click and for isTapActive.
struct TapCase
{
    const char *name;
    std::function<TapFeedbackWidget *(std::function<void()>)> make;
    bool taps;
};

} // namespace

TEST(Buttons, EachButtonTapsOnlyWhenItsStateAllows)
{
    // Loading blocks the tap for BoxButton and MyIconButton, but not for SolidButtonWidget, whose
    // loading row expects a tap.
    const TapCase cases[] = {
        {"box", [](auto f) { return new BoxButton(f, unitSx(), unitSy(), {.label = "OK"}); }, true},
        {"box disabled",
         [](auto f) {
             return new BoxButton(f, unitSx(), unitSy(), {.label = "OK", .enabled = false});
         },
         false},
        {"box loading",
         [](auto f) {
             return new BoxButton(f, unitSx(), unitSy(), {.label = "OK", .loading = true});
         },
         false},
        {"box loading though enabled",
         [](auto f) {
             // Loading wins here even though enabled is set to true.
             return new BoxButton(f, unitSx(), unitSy(),
                                  {.label = "OK", .loading = true, .enabled = true});
         },
         false},
        {"icon", [](auto f) { return new MyIconButton(unitSy(), {.icon = kIcon, .onTap = f}); },
         true},
        {"icon ink",
         [](auto f) {
             return new MyIconButton(
                 unitSy(), {.icon = kIcon, .type = MyIconButtonType::inkWell, .onTap = f});
         },
         true},
        {"icon loading",
         [](auto f) {
             return new MyIconButton(unitSy(), {.icon = kIcon, .onTap = f, .loading = true});
         },
         false},
        {"circle",
         [](auto f) { return new MyIconCircleButton(unitSy(), {.onTap = f, .icon = kIcon}); },
         true},
        {"menu row",
         [](auto f) {
             return new IconLabelButton(unitSy(), unitSx(),
                                        {.icon = kIcon, .label = "Đăng xuất", .onTap = f});
         },
         true},
        {"same colour",
         [](auto f) { return new SameColorIconButton(unitSy(), {.icon = kIcon, .onTap = f}); },
         true},
        {"same colour disabled",
         [](auto f) {
             return new SameColorIconButton(unitSy(),
                                            {.icon = kIcon, .onTap = f, .disabled = true});
         },
         false},
        {"same colour second",
         [](auto f) {
             return new SameColorIconButtonSecond(unitSy(), {.image = kIcon, .onTap = f});
         },
         true},
        {"solid", [](auto f) { return new SolidButtonWidget({.label = "Đăng nhập", .onTap = f}); },
         true},
        {"solid loading",
         [](auto f) { return new SolidButtonWidget({.label = "x", .onTap = f, .loading = true}); },
         true},
    };
    for (const TapCase &c : cases) {
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        int taps = 0;
        TapFeedbackWidget *button = c.make([&] { ++taps; });
        // Adding the button to the layout makes the window its parent, so it is deleted with the
        // window at the end of the pass.
        layout->addWidget(button);
        window.show();
        zara::test::click(button);
        // The exact count also catches a callback that runs twice for one click.
        EXPECT_EQ(taps, c.taps ? 1 : 0) << c.name;
        EXPECT_EQ(button->isTapActive(), c.taps) << c.name;
    }
}

TEST(Buttons, PressOutsideOrReleaseOutsideIsNoTap)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    int taps = 0;
    auto *button = new SameColorIconButton(
        unitSy(), {.icon = kIcon, .label = "Gọi", .onTap = [&] { ++taps; }});
    layout->addWidget(button);
    window.show();
    // This point lies at the lower left edge, below the circle. The caption belongs to the widget
    // but does not take taps.
    zara::test::click(button, QPoint(1, button->height() - 2)); // on the caption, not the circle
    zara::test::sendMouse(button, QEvent::MouseButtonPress, button->rect().center());
    // The press began inside, but the release falls outside the widget, so the tap is dropped. The
    // single check below covers this attempt and the click on the caption.
    zara::test::sendMouse(button, QEvent::MouseButtonRelease, QPoint(-50, -50), Qt::NoButton);
    EXPECT_EQ(taps, 0);
}

TEST(BoxButton, DisabledKeepsItsFillAndDimsItsLabel)
{
    struct Case
    {
        BoxButton::Options options;
        QRgb fill;
        double contentAlpha;
    };
    // Disabling leaves the fill alone and lowers the label's alpha to 0.6. A border colour makes
    // the fill fully transparent, whether or not the button is enabled. Both values of isDesktop
    // give the same fill.
    const Case cases[] = {
        {{.label = "Tải lại"}, 0xFFDD3326, 1.0},
        {{.label = "Tải lại", .enabled = false}, 0xFFDD3326, 0.6},
        {{.label = "Đăng xuất", .isDesktop = true}, 0xFFFF8A4B, 1.0},
        {{.label = "Đăng xuất", .isDesktop = false}, 0xFFFF8A4B, 1.0},
        {{.label = "Tải lại", .borderColor = QColor(Qt::black)}, 0x00000000, 1.0},
        {{.label = "Tải lại", .enabled = false, .borderColor = QColor(Qt::black)}, 0x00000000, 0.6},
    };
    for (const Case &c : cases) {
        BoxButton button([] {}, unitSx(), unitSy(), c.options);
        EXPECT_EQ(button.fillColor().rgba(), c.fill) << c.options.label.toStdString();
        // The small tolerance allows for the rounding of a colour's stored alpha.
        EXPECT_NEAR(button.contentColor().alphaF(), c.contentAlpha, 0.01);
        EXPECT_NEAR(button.sizeHint().height(), unitSy()(40), 1.0);
    }
}

TEST(BoxButton, LoadingShowsTheDotsInPlaceOfTheLabel)
{
    BoxButton button([] {}, unitSx(), unitSy(), {.label = "Một nhãn khá dài", .loading = true});
    BoxButton idle([] {}, unitSx(), unitSy(), {.label = "Một nhãn khá dài"});
    // The width is the padding of 16 on both sides plus a busy area twice 20 wide. At one pixel a
    // unit that is 32 + 40 = 72, however long the label is.
    EXPECT_NEAR(button.sizeHint().width(), 2 * unitSx()(16) + 2 * unitSy()(20), 1.0)
        << "the busy dots (20 units) replace the label";
    EXPECT_GT(idle.sizeHint().width(), button.sizeHint().width());
    // Leaving the loading state has to bring back the label's width, so the size hint can't stay
    // as it was first computed.
    button.setLoading(false);
    EXPECT_EQ(button.sizeHint(), idle.sizeHint());
}

TEST(MyIconButton, FillAndTintFollowTypeAndOptions)
{
    // A glyph of 0 stands for a picture drawn without a tint, where glyphColor has no value.
    struct Case
    {
        const char *name;
        MyIconButton::Options options;
        QRgb fill;
        QRgb glyph;
    };
    // An inkWell icon has no fill until shadow is set, and plain removes the fill and turns the
    // glyph black. For pictures the type decides whether backgroundColor counts: the inkWell one
    // ignores it, the other one uses it.
    const Case cases[] = {
        {"opacity icon", {.icon = kIcon}, 0xFFC84425, 0xFFFFFFFF},
        {"ink icon", {.icon = kIcon, .type = MyIconButtonType::inkWell}, 0x00000000, 0xFFFFFFFF},
        {"ink icon shadow",
         {.icon = kIcon, .type = MyIconButtonType::inkWell, .shadow = true},
         0xFFC84425,
         0xFFFFFFFF},
        {"plain icon", {.icon = kIcon, .plain = true}, 0x00000000, 0xFF000000},
        {"ink picture keeps the standard fill",
         {.image = kIcon, .backgroundColor = QColor(Qt::blue), .type = MyIconButtonType::inkWell},
         0xFFC84425,
         0},
        {"opacity picture", {.image = kIcon, .backgroundColor = QColor(Qt::blue)}, 0xFF0000FF, 0},
    };
    for (const Case &c : cases) {
        MyIconButton button(unitSy(), c.options);
        EXPECT_EQ(button.fillColor().rgba(), c.fill) << c.name;
        EXPECT_EQ(button.glyphColor().has_value(), c.glyph != 0) << c.name;
        // The picture rows have no colour to read, so the optional is left alone for them.
        if (c.glyph)
            EXPECT_EQ(button.glyphColor()->rgba(), c.glyph) << c.name;
    }
}

TEST(SameColorIconButton, DisabledDimsCircleGlyphAndCaption)
{
    SameColorIconButton on(unitSy(), {.icon = kIcon, .label = "Gọi"});
    SameColorIconButton off(unitSy(), {.icon = kIcon, .label = "Gọi", .disabled = true});
    // Out of 255, 51 is an opacity of 0.2 and 20 is about 0.08, while 153 is 0.6. The circle is
    // thus dimmed by another factor than the glyph and the caption.
    EXPECT_EQ(on.circleColor().alpha(), 51);
    EXPECT_EQ(off.circleColor().alpha(), 20);
    EXPECT_EQ(on.glyphColor().rgba(), 0xFFFF8A4Bu);
    EXPECT_EQ(off.glyphColor().alpha(), 153);
    EXPECT_EQ(off.captionColor().alpha(), 153);
}

TEST(SolidButtonWidget, TapTakesTheFocusAwayBeforeItsCallback)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *field = new QLineEdit;
    // Starting with true makes the test fail as well when the callback never runs.
    bool focusedDuringTap = true;
    auto *button = new SolidButtonWidget({.label = "Đăng nhập",
                                          .onTap = [&] { focusedDuringTap = field->hasFocus(); },
                                          .loading = true});
    layout->addWidget(field);
    layout->addWidget(button);
    window.show();
    // A widget has the keyboard focus only inside the active window, so without this the check of
    // the starting state could fail.
    QApplication::setActiveWindow(&window);
    field->setFocus();
    ASSERT_TRUE(field->hasFocus());
    zara::test::click(button);
    EXPECT_FALSE(focusedDuringTap);
}
