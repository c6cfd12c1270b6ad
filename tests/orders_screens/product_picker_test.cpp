// The product picker: its quantity bounds and price line, the line it builds, and its two modes
// (the cart's own answer closes it, a refused save keeps it open with the limit toast; pick mode
// hands the line back and closes), opened through the dashboard's sheet as the catalogue opens
// it.
#include "orders/screens/order_widgets.h"
#include "orders/screens/product_picker.h"
#include "orders_screens_fixture.h"
#include "shared_screens/my_dashboard_bottom_sheet.h"
#include "ui/buttons/box_button.h"
#include "ui/buttons/same_color_icon_button.h"
#include "ui/ui_test_support.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QPlainTextEdit>

using namespace zara;
using namespace zara::orders;
using namespace zara::test;

namespace {

// The bounds are passed on unchecked, so a test can ask for a minimum above the maximum. The name
// contains markup that has to come through unchanged into the cart line.
Product pickerProduct(int id, int min, int max, double price = 100, double discount = 0)
{
    Product product;
    product.id = id;
    product.name = QStringLiteral("Áo <b>len</b>");
    product.unit = 3;
    product.minQuantity = min;
    product.maxQuantity = max;
    product.price = price;
    product.discount = discount;
    product.tax.rate = 10;
    product.currency = QStringLiteral("VND");
    return product;
}

// Replaces the quantity field's text by typing, as a person would.
void typeQuantity(QuantityStepper *stepper, const QString &text)
{
    // Selecting everything and pressing Backspace empties the field first. With an empty text no
    // key follows, so the same helper also leaves the field empty.
    stepper->field()->selectAll();
    keyClick(stepper->field(), Qt::Key_Backspace);
    keyClicks(stepper->field(), text);
}

// Opens the picker in its sheet and collects what it hands back. The callback runs after
// openPicker has returned, so the lines go into a member and not into a local variable.
class ProductPickerTest : public OrdersScreensTest
{
protected:
    ProductPicker *openPicker(const Product &product, bool addToCart)
    {
        MyDashboardBottomSheet::showProductPicker(
            navigator, [this](const QVariant &line) { picked << line.value<Cart>(); },
            QVariant::fromValue(product), unitSx(), unitSy(), addToCart);
        ProductPicker *picker = nullptr;
        waitUntil(
            [&] {
                picker = window.findChild<ProductPicker *>();
                return picker && picker->isVisible();
            },
            3000);
        return picker;
    }
    // A picker that is deleted and one that is merely hidden both count as gone, so the check does
    // not depend on when the sheet is destroyed.
    bool pickerGone()
    {
        return waitUntil(
            [&] {
                auto *picker = window.findChild<ProductPicker *>();
                return !picker || !picker->isVisible();
            },
            3000);
    }

    QList<Cart> picked;
};

TEST_F(ProductPickerTest, KeepsTheQuantityWithinTheProductsBounds)
{
    struct Case
    {
        int min, max;
        QString opens;
        QList<QPair<QString, QString>> typed; // typed -> shown
        bool decrease, increase, add;         // at opening
    };
    // Without limits the quantity starts at 1 and 0 is raised to 1. Bounds 5 to 10 turn 3 into 5
    // and 12 into 10. A minimum without a maximum has no effect: with 5 and -1 the picker opens at
    // 1 and keeps a typed 3. A minimum above the maximum gives way to it, so 5 and 3 hold the
    // quantity at 3 with both buttons off. A maximum of 0 keeps it at 0 and disables Add as well.
    const Case cases[] = {
        {0, -1, "1", {{"0", "1"}, {"250", "250"}}, false, true, true},
        {5, 10, "5", {{"3", "5"}, {"12", "10"}}, false, true, true},
        {5, -1, "1", {{"3", "3"}}, false, true, true},
        {5, 3, "3", {{"1", "3"}, {"9", "3"}}, false, false, true},
        {0, 0, "0", {{"4", "0"}}, false, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "min " << c.min << " max " << c.max);
        // Built directly and never shown, because the bounds need neither the sheet nor the
        // navigator.
        ProductPicker picker(deps, pickerProduct(1, c.min, c.max), {}, false, unitSx(), unitSy());
        QuantityStepper *stepper = picker.stepper();
        EXPECT_EQ(stepper->field()->text(), c.opens);
        EXPECT_EQ(stepper->decreaseButton()->isTapActive(), c.decrease);
        EXPECT_EQ(stepper->increaseButton()->isTapActive(), c.increase);
        EXPECT_EQ(picker.addButton()->options().enabled, c.add);
        // The entries are typed one after the other into the same picker. The corrected text is
        // expected right after the typing, without the field losing the focus.
        for (const auto &[typed, shown] : c.typed) {
            typeQuantity(stepper, typed);
            EXPECT_EQ(stepper->field()->text(), shown) << typed.toStdString();
            EXPECT_EQ(picker.quantity(), shown.toInt());
        }
    }

    // At the maximum the increase turns off, at the lower bound the decrease; an emptied field
    // disables Add, enables the decrease (which sets the lower bound) and is set back when the
    // focus leaves it.
    ProductPicker picker(deps, pickerProduct(1, 5, 10), {}, false, unitSx(), unitSy());
    QuantityStepper *stepper = picker.stepper();
    typeQuantity(stepper, QStringLiteral("10"));
    EXPECT_FALSE(stepper->increaseButton()->isTapActive());
    EXPECT_TRUE(stepper->decreaseButton()->isTapActive());
    typeQuantity(stepper, QString());
    EXPECT_FALSE(picker.addButton()->options().enabled);
    EXPECT_TRUE(stepper->decreaseButton()->isTapActive());
    EXPECT_FALSE(stepper->increaseButton()->isTapActive());
    // The picker is not on screen and so cannot lose a real focus; the event is sent to the field
    // by hand. The field then falls back to the lower bound, 5.
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(stepper->field(), &out);
    EXPECT_EQ(stepper->field()->text(), QStringLiteral("5"));
    EXPECT_TRUE(picker.addButton()->options().enabled);
    // Letters never reach the field.
    keyClicks(stepper->field(), QStringLiteral("a."));
    EXPECT_EQ(stepper->field()->text(), QStringLiteral("5"));
}

TEST_F(ProductPickerTest, ShowsThePriceOfTheQuantityAndBuildsTheLineFromTheProduct)
{
    ProductPicker picker(deps, pickerProduct(9, 0, -1, 100, 10), {}, false, unitSx(), unitSy());
    typeQuantity(picker.stepper(), QStringLiteral("2"));
    // The discount comes off before the tax: (100 - 10) * 2 = 180, and 10 percent tax on top gives
    // 198.
    EXPECT_EQ(picker.priceLabel()->text(), QStringLiteral("₫198"));
    EXPECT_EQ(picker.priceLabel()->textFormat(), Qt::PlainText);
    picker.noteField()->setPlainText(QStringLiteral("gói quà"));
    const Cart line = picker.line();
    // The line carries the raw parts of the price and not the result: the base price stays 100
    // with the discount of 10 and the tax rate of 10 beside it. The bounds are copied too,
    // including the -1.
    Cart expected;
    expected.idProduct = 9;
    expected.productName = QStringLiteral("Áo <b>len</b>");
    expected.unit = 3;
    expected.quantity = 2;
    expected.minProductQuantity = 0;
    expected.maxProductQuantity = -1;
    expected.tax = 10;
    expected.basePrice = 100;
    expected.discount = 10;
    expected.note = QStringLiteral("gói quà");
    expected.currency = QStringLiteral("VND");
    EXPECT_EQ(line, expected);
}

TEST_F(ProductPickerTest, InCartModeClosesOnItsOwnSavedLineOnlyAndStaysOpenPastTheLimit)
{
    // The cart already holds 8 of at most 10. Five more would make 13, so the first save is
    // refused; two more make exactly 10, which is still allowed.
    fillCart({cartLine(7, 100, "VND", 8, 0, 10)});
    ProductPicker *picker = openPicker(pickerProduct(7, 0, 10), true);
    ASSERT_NE(picker, nullptr);
    typeQuantity(picker->stepper(), QStringLiteral("5"));
    picker->add();
    // Reading the toast waits until it shows, so the checks that follow run after the refusal and
    // not before it.
    EXPECT_EQ(toastTexts(),
              QStringList{QStringLiteral("The total number of products exceeds the limit!")});
    spin(50);
    EXPECT_TRUE(picker->isVisible());
    EXPECT_EQ(storedLines().value(0).quantity, 8);

    // Another product's saved line is not this sheet's answer.
    deps.carts->add(SaveCartEvent{kUserId, cartLine(8, 5, "VND")});
    waitUntil([&] { return storedLines().size() == 2; }, 3000);
    spin(50);
    EXPECT_TRUE(picker->isVisible());
    EXPECT_TRUE(picked.isEmpty());

    typeQuantity(picker->stepper(), QStringLiteral("2"));
    picker->add();
    EXPECT_TRUE(pickerGone());
    ASSERT_EQ(picked.size(), 1);
    EXPECT_EQ(picked.first().quantity, 2); // the line sent, not the merged one
    EXPECT_EQ(storedLines().value(0).idProduct, 7);
    // The stored line is the merged one, 8 + 2 = 10, while the caller got the 2 that were sent.
    EXPECT_EQ(storedLines().value(0).quantity, 10);
}

TEST_F(ProductPickerTest, InPickModeHandsTheLineBackAndLeavesTheCartAlone)
{
    ProductPicker *picker = openPicker(pickerProduct(3, 0, -1), false);
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->addButton()->options().label, QStringLiteral("Add to cart"));
    // With no limits the picker opens at 1, so one increase gives the quantity of 2 expected
    // below.
    picker->stepper()->increase();
    picker->add();
    EXPECT_TRUE(pickerGone());
    ASSERT_EQ(picked.size(), 1);
    EXPECT_EQ(picked.first().idProduct, 3);
    EXPECT_EQ(picked.first().quantity, 2);
    // The callback got the line, yet nothing was saved: in this mode storing it is left to the
    // caller.
    EXPECT_TRUE(storedLines().isEmpty());
}

} // namespace
