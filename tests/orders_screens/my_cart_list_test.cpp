// The carts sheet over the real carts state machine: the user's stored lines, the totals of the
// ticked lines per currency, select-all and the order form's preselection, the lines written
// back after every edit and swipe, and the lines handed back in sheet mode.
#include "orders/screens/my_cart_info_card.h"
#include "orders/screens/my_cart_list.h"
#include "orders/screens/order_widgets.h"
#include "orders_screens_fixture.h"
#include "ui/buttons/box_button.h"
#include "ui/buttons/same_color_icon_button.h"
#include "ui/swipe/swipable.h"
#include "ui/ui_test_support.h"

#include <QLineEdit>

using namespace zara;
using namespace zara::orders;
using namespace zara::test;

namespace {

class MyCartListTest : public OrdersScreensTest
{
protected:
    MyCartList *open(MyCartList::Options options = {})
    {
        auto *list = push(new MyCartList(deps, std::move(options), unitSx(), unitSy()));
        waitUntil([&] { return list->cards().size() == storedLines().size(); }, 3000);
        spin(30);
        return list;
    }
    MyCartInfoCard *card(MyCartList *list, int productId)
    {
        for (MyCartInfoCard *c : list->cards())
            if (c->cart().idProduct == productId)
                return c;
        return nullptr;
    }
};

TEST_F(MyCartListTest, TotalsTheTickedLinesPerCurrency)
{
    fillCart({cartLine(1, 0.5, "USD"), cartLine(2, 0.7, "USD"), cartLine(3, 20000, "VND", 2)});
    MyCartList *list = open();
    ASSERT_EQ(list->cards().size(), 3);
    EXPECT_EQ(list->totalsLabel()->text(), QStringLiteral("0"));
    EXPECT_FALSE(list->button()->options().enabled);
    EXPECT_EQ(list->button()->options().label, QStringLiteral("Order creating"));

    card(list, 1)->pick();
    card(list, 2)->pick();
    EXPECT_EQ(list->totalsLabel()->text(), QStringLiteral("$1.20"));
    EXPECT_TRUE(list->button()->options().enabled);
    card(list, 3)->pick();
    EXPECT_EQ(list->totalsLabel()->text(), QStringLiteral("$1.20 + ₫40,000"));
    // A ticked line's edit moves it to the end of the ticked order and counts at once.
    click(card(list, 1)->stepper()->increaseButton());
    EXPECT_EQ(list->totalsLabel()->text(), QStringLiteral("$1.70 + ₫40,000"));
    EXPECT_EQ(list->checkedProductIds(), (QList<int>{2, 3, 1}));
    card(list, 1)->pick();
    card(list, 2)->pick();
    EXPECT_EQ(list->totalsLabel()->text(), QStringLiteral("₫40,000"));
}

TEST_F(MyCartListTest, SelectAllTicksEveryLineAndUnticksThemAgain)
{
    fillCart({cartLine(1, 1, "USD"), cartLine(2, 2, "USD"), cartLine(3, 3, "USD")});
    MyCartList *list = open();
    EXPECT_TRUE(list->selectAllButton()->isVisible());
    list->checkAll();
    spin(30);
    EXPECT_EQ(list->checkedLines().size(), 3);
    EXPECT_EQ(list->totalsLabel()->text(), QStringLiteral("$6.00"));
    EXPECT_TRUE(list->clearAllButton()->isVisible());
    // Unticking one clears select-all; in page mode the others stay ticked.
    card(list, 2)->pick();
    spin(30);
    EXPECT_FALSE(list->selectAll().has_value());
    EXPECT_EQ(list->checkedProductIds(), (QList<int>{1, 3}));
    card(list, 2)->pick();
    spin(30);
    EXPECT_EQ(list->selectAll(), std::optional<bool>(true));
    list->checkAll();
    spin(30);
    EXPECT_TRUE(list->checkedLines().isEmpty());
    EXPECT_EQ(list->totalsLabel()->text(), QStringLiteral("0"));
}

TEST_F(MyCartListTest, InTheOrderSheetStartsWithTheTakenLinesAndHandsTheTickedOnesBack)
{
    fillCart({cartLine(1, 1, "USD"), cartLine(2, 2, "USD"), cartLine(3, 3, "USD")});
    QList<Cart> pickedLines;
    QList<int> pickedIds;
    MyCartList::Options options;
    options.sheetMode = true;
    options.preselected = QList<int>{3, 1};
    options.onPicked = [&](const QList<Cart> &lines, const QList<int> &ids) {
        pickedLines = lines;
        pickedIds = ids;
    };
    MyCartList *list = open(options);
    EXPECT_EQ(list->selectAllButton(), nullptr);
    EXPECT_EQ(list->button()->options().label, QStringLiteral("Add"));
    EXPECT_EQ(list->totalsLabel()->text(), QStringLiteral("$4.00"));
    EXPECT_FALSE(card(list, 2)->ticked());
    list->checkAll();
    spin(30);
    EXPECT_EQ(list->checkedLines().size(), 3);
    // Unticking one returns every other line to the preselection.
    card(list, 3)->pick();
    spin(30);
    EXPECT_EQ(list->checkedProductIds(), (QList<int>{1}));
    list->submit();
    EXPECT_EQ(pickedIds, (QList<int>{1}));
    ASSERT_EQ(pickedLines.size(), 1);
    EXPECT_EQ(pickedLines.first().idProduct, 1);
}

TEST_F(MyCartListTest, WritesTheLinesBackAfterEveryEditAndSwipe)
{
    fillCart({cartLine(1, 1, "USD", 2), cartLine(2, 2, "USD")});
    MyCartList *list = open();
    card(list, 1)->pick();
    // An unticked line's edit is saved and leaves the footer alone.
    click(card(list, 2)->stepper()->increaseButton());
    EXPECT_TRUE(waitUntil([&] { return storedLines().value(1).quantity == 2; }, 3000));
    EXPECT_EQ(list->totalsLabel()->text(), QStringLiteral("$2.00"));
    card(list, 2)->noteField()->setPlainText(QStringLiteral("đỏ"));
    EXPECT_TRUE(
        waitUntil([&] { return storedLines().value(1).note == QStringLiteral("đỏ"); }, 3000));

    // A ticked line swiped away leaves the footer and the stored cart.
    list->dismiss(0);
    EXPECT_TRUE(waitUntil([&] { return storedLines().size() == 1; }, 3000));
    EXPECT_EQ(storedLines().first().idProduct, 2);
    EXPECT_EQ(list->totalsLabel()->text(), QStringLiteral("0"));
    EXPECT_TRUE(waitUntil([&] { return list->cards().size() == 1; }, 3000));

    // A drag to the far end of the row dismisses the line.
    auto *swipe = dynamic_cast<Swipable *>(list->cards().first()->parentWidget());
    ASSERT_NE(swipe, nullptr);
    QWidget *cardWidget = list->cards().first();
    const QPoint from = cardWidget->mapToGlobal(QPoint(10, 10));
    sendMouseAt(cardWidget, QEvent::MouseButtonPress, from);
    for (int step = 1; step <= 20; ++step)
        sendMouseAt(cardWidget, QEvent::MouseMove, from + QPoint(step * 10, 0));
    sendMouseAt(cardWidget, QEvent::MouseButtonRelease, from + QPoint(200, 0), Qt::NoButton);
    EXPECT_TRUE(waitUntil([&] { return storedLines().isEmpty(); }, 3000));
    EXPECT_TRUE(waitUntil([&] { return list->emptyView()->isVisible(); }, 3000));
}

TEST_F(MyCartListTest, ReadsTheCartAgainWhenLinesLeaveIt)
{
    fillCart({cartLine(1, 1, "USD"), cartLine(2, 2, "USD")});
    MyCartList *list = open();
    card(list, 1)->pick();
    deps.carts->add(RemoveMyCartsEvent{kUserId, {1}});
    EXPECT_TRUE(waitUntil([&] { return list->cards().size() == 1; }, 3000));
    EXPECT_TRUE(list->checkedLines().isEmpty());
    EXPECT_EQ(list->lines().size(), 1);
}

} // namespace
