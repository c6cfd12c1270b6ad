// The cart line card's commit rules: which of onPick, onChange and onUpdate hears a stepper tap,
// typing, and the focus leaving a field, with and without ticks; its bounds; a refused tick; and
// the ticks its holder asks for.
#include "orders/screens/my_cart_info_card.h"
#include "orders/screens/order_widgets.h"
#include "orders_screens_fixture.h"
#include "ui/buttons/same_color_icon_button.h"
#include "ui/ui_test_support.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPlainTextEdit>

using namespace zara;
using namespace zara::orders;
using namespace zara::test;

namespace {

// What each callback heard, as "name:quantity:note".
struct CardEar
{
    QStringList heard;
    MyCartInfoCard::Callbacks callbacks(bool ticks, bool update)
    {
        // The lambdas keep a pointer to this ear, so an ear must be declared before its card and
        // outlive it, as in the tests below.
        MyCartInfoCard::Callbacks made;
        made.onChange = [this](const Cart &line) { note("change", line); };
        // Without onPick the card builds no tick box, so this flag chooses between the two kinds
        // of card under test.
        if (ticks)
            made.onPick = [this](const Cart &line, bool on) { note(on ? "pick" : "unpick", line); };
        if (update)
            made.onUpdate = [this](const Cart &line) { note("update", line); };
        return made;
    }
    void note(const char *name, const Cart &line)
    {
        // The note is filled in last, so a percent sign inside it cannot be taken for a
        // placeholder.
        heard << QStringLiteral("%1:%2:%3")
                     .arg(QLatin1String(name))
                     .arg(line.quantity)
                     .arg(line.note);
    }
    // Reading also empties the list, so each check sees only the calls made since the one before.
    QStringList take() { return std::exchange(heard, {}); }
};

void leaveField(QWidget *field)
{
    // The event goes straight to the field and is handled before sendEvent returns, so the commit
    // can be checked at once, whether or not the field really held the focus.
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(field, &out);
}

void retype(QLineEdit *field, const QString &text)
{
    // Clearing goes through a key press, so the card sees an empty field before the first new
    // character; an empty text stops there and leaves the field blank.
    field->selectAll();
    keyClick(field, Qt::Key_Backspace);
    keyClicks(field, text);
}

class MyCartInfoCardTest : public OrdersScreensTest
{
};

// Without ticks, typing stays silent until a field loses the focus, while a stepper tap commits at
// once. With a tick box, edits go to onUpdate, and onChange joins in, ahead of it, only while the
// line is ticked: for taps and for leaving a field, but not for typing.
TEST_F(MyCartInfoCardTest, CommitsByTheRulesOfItsHolder)
{
    enum class Act { increase, decrease, type, typeNote, leaveQuantity, leaveNote, tick };
    struct Step
    {
        Act act;
        QString text;
        QStringList heard;
    };
    struct Case
    {
        const char *name;
        bool ticks;
        bool update;
        QList<Step> steps;
    };
    // In the second case a typed 9 is cut to the maximum of 5, emptying the field reports nothing,
    // and the note typed next still goes out with 5. Leaving the empty field then falls back to 3,
    // the quantity the card was made with.
    const Case cases[] = {
        {"without ticks",
         false,
         false,
         {{Act::increase, {}, {"change:4:"}},
          {Act::decrease, {}, {"change:3:"}},
          {Act::type, "2", {}},
          {Act::typeNote, "x", {}},
          {Act::leaveQuantity, {}, {"change:2:x"}},
          {Act::leaveNote, {}, {"change:2:x"}}}},
        {"with ticks, not ticked",
         true,
         true,
         {{Act::increase, {}, {"update:4:"}},
          {Act::type, "9", {"update:5:"}},
          {Act::type, "", {}},
          {Act::typeNote, "y", {"update:5:y"}},
          {Act::leaveQuantity, {}, {"update:3:y"}}}},
        {"with ticks, ticked",
         true,
         true,
         {{Act::tick, {}, {"pick:3:"}},
          {Act::increase, {}, {"change:4:", "update:4:"}},
          {Act::type, "1", {"update:2:"}},
          {Act::leaveNote, {}, {"change:2:", "update:2:"}},
          {Act::tick, {}, {"unpick:2:"}},
          {Act::increase, {}, {"update:3:"}}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CardEar ear;
        // One card lives through all steps of a case, so each quantity builds on the last: in the
        // ticked case 3 goes to 4, a typed 1 is raised to the minimum of 2, and the final tap
        // makes 3.
        MyCartInfoCard card(cartLine(5, 10, "VND", 3, 2, 5), std::nullopt,
                            ear.callbacks(c.ticks, c.update), false, unitSx(), unitSy());
        EXPECT_EQ(card.tickBox() != nullptr, c.ticks);
        for (const Step &step : c.steps) {
            switch (step.act) {
            case Act::increase:
                card.stepper()->increaseButton()->setFocus();
                click(card.stepper()->increaseButton());
                break;
            case Act::decrease:
                click(card.stepper()->decreaseButton());
                break;
            case Act::type:
                retype(card.stepper()->field(), step.text);
                break;
            case Act::typeNote:
                card.noteField()->setFocus();
                keyClicks(card.noteField(), step.text);
                break;
            case Act::leaveQuantity:
                leaveField(card.stepper()->field());
                break;
            case Act::leaveNote:
                leaveField(card.noteField());
                break;
            case Act::tick:
                card.pick();
                break;
            }
            EXPECT_EQ(ear.take(), step.heard) << int(step.act) << " " << step.text.toStdString();
        }
    }
}

TEST_F(MyCartInfoCardTest, ClampsTypingToItsBoundsAndRefusesATickWithoutQuantity)
{
    CardEar ear;
    MyCartInfoCard card(cartLine(5, 10, "VND", 3, 2, 5), std::nullopt, ear.callbacks(true, true),
                        true, unitSx(), unitSy());
    retype(card.stepper()->field(), QStringLiteral("1"));
    EXPECT_EQ(card.stepper()->field()->text(), QStringLiteral("2"));
    retype(card.stepper()->field(), QStringLiteral("9"));
    EXPECT_EQ(card.stepper()->field()->text(), QStringLiteral("5"));
    EXPECT_EQ(ear.take(), (QStringList{"update:2:", "update:5:"}));

    // A line without maximum has 1 as its lower bound whatever its minimum.
    MyCartInfoCard open(cartLine(6, 10, "VND", 3, 3, -1), std::nullopt, {}, true, unitSx(),
                        unitSy());
    // The quantity starts at the line's minimum of 3, so a live minus button shows that this
    // minimum does not hold it.
    EXPECT_TRUE(open.stepper()->decreaseButton()->isTapActive());
    click(open.stepper()->decreaseButton());
    click(open.stepper()->decreaseButton());
    EXPECT_EQ(open.stepper()->field()->text(), QStringLiteral("1"));
    EXPECT_FALSE(open.stepper()->decreaseButton()->isTapActive());

    // Emptied, the card refuses the tick with a toast; leaving the field puts the line's own
    // quantity back and commits it.
    retype(card.stepper()->field(), QString());
    ear.take();
    card.pick();
    EXPECT_FALSE(card.ticked());
    EXPECT_EQ(toastTexts(), QStringList{QStringLiteral("Vui lòng điền số lượng!")});
    EXPECT_TRUE(ear.take().isEmpty());
    leaveField(card.stepper()->field());
    // The 3 was given at construction; the 5 that was last typed and reported does not come back.
    EXPECT_EQ(card.stepper()->field()->text(), QStringLiteral("3"));
    EXPECT_EQ(ear.take(), QStringList{"update:3:"});
}

TEST_F(MyCartInfoCardTest, TellsItsHolderTheStartingTickAndFollowsTheTicksItAsksFor)
{
    CardEar ear;
    MyCartInfoCard card(cartLine(5, 10, "VND", 3), true, ear.callbacks(true, true), false, unitSx(),
                        unitSy());
    // The starting tick is not reported from inside the constructor; it arrives once events have
    // run.
    EXPECT_TRUE(ear.heard.isEmpty());
    spin(20);
    EXPECT_EQ(ear.take(), QStringList{"pick:3:"});
    EXPECT_TRUE(card.tickBox()->isChecked());

    card.setPicked(true); // equal to the tick: nothing
    spin(20);
    EXPECT_TRUE(ear.take().isEmpty());
    card.setPicked(false);
    spin(20);
    // A tick changed by the holder is reported back through onPick, just like one made with
    // pick().
    EXPECT_EQ(ear.take(), QStringList{"unpick:3:"});
    EXPECT_FALSE(card.tickBox()->isChecked());
}

} // namespace
