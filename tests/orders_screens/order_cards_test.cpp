// The order card (status colours, the note section and where its parts lead) and the product
// card (stock, promotion, sold-out cover, price with tax, the add button by permission).
#include "orders/screens/order_info_card.h"
#include "orders/screens/product_info_card.h"
#include "orders_screens_fixture.h"
#include "shared_screens/feature_screens.h"
#include "ui/buttons/same_color_icon_button.h"
#include "ui/ui_test_support.h"

#include <QLabel>

using namespace zara;
using namespace zara::orders;
using namespace zara::test;

namespace {

// The updater is left unset. Each text becomes one note entry, empty ones included, because both
// the place and the number of the notes decide what the card draws.
Order cardOrder(QList<QString> notes, QList<QString> months)
{
    Order order;
    order.id = 31;
    order.idCustomer = 77;
    order.code = QStringLiteral("DH31");
    // The tags are part of the name, to check that labels print them literally instead of as rich
    // text.
    order.customerName = QStringLiteral("Chị <i>Lan</i>");
    order.currency = QStringLiteral("VND");
    order.totalPriceTax = 1250000;
    order.status.id = 3;
    order.status.name = QStringLiteral("Đã giao");
    order.creator.id = 5;
    order.creator.fullName = QStringLiteral("Trần Tú");
    order.creator.username = QStringLiteral("tu");
    for (const QString &text : notes) {
        NoteHistory note;
        note.note = text;
        order.noteHistory << note;
    }
    order.serviceMonth = months;
    return order;
}

QString labelText(QWidget *root, const char *name)
{
    auto *label = root->findChild<QLabel *>(QString::fromLatin1(name));
    // A missing label gets a text of its own, so it can be told from a label that is there but
    // empty.
    return label ? label->text() : QStringLiteral("<none>");
}

class OrderCardsTest : public OrdersScreensTest
{
};

TEST_F(OrderCardsTest, OrderCardDrawsItsNoteSectionByTheNotesAndMonths)
{
    struct Case
    {
        const char *name;
        QList<QString> notes;
        QList<QString> months;
        bool section, more, opens;
        QString firstNote, shownMonths;
    };
    // A text in the first note or a service month brings the section up; a text in the second note
    // alone does not, as the fourth case shows. More than one note makes a drawn block open the
    // notes, even when the first is empty, but the moreNotes label also needs a text in the first.
    const Case cases[] = {
        {"one note", {"Giao sáng"}, {}, true, false, false, "Giao sáng", "<none>"},
        {"two notes", {"Gọi lại", "cũ"}, {}, true, true, true, "Gọi lại", "<none>"},
        {"empty first, months",
         {"", "b"},
         {"01/2025", "02/2025"},
         true,
         false,
         true,
         "<none>",
         "01/2025, 02/2025"},
        {"empty first only", {"", "b"}, {}, false, false, false, "<none>", "<none>"},
        {"months only", {}, {"03/2025"}, true, false, false, "<none>", "03/2025"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        OrderInfoCard card(cardOrder(c.notes, c.months), shell, false, {}, unitSx(), unitSy());
        EXPECT_EQ(card.noteBlock() != nullptr, c.section);
        EXPECT_EQ(card.findChild<QLabel *>(QStringLiteral("moreNotes")) != nullptr, c.more);
        EXPECT_EQ(card.noteBlock() && card.noteBlock()->hasHandler(), c.opens);
        EXPECT_EQ(labelText(&card, "firstNote"), c.firstNote);
        EXPECT_EQ(labelText(&card, "serviceMonths"), c.shownMonths);
    }
}

TEST_F(OrderCardsTest, OrderCardShowsStatusTotalAndLeadsToCustomerProfileAndNotes)
{
    QVariantMap customerArgs;
    // Both factories write into locals of this test by reference, so they are unregistered after
    // the last screen has been checked, while those locals still exist.
    FeatureScreens::registerFactory(QStringLiteral("CustomerDetail"),
                                    [&](const FeatureScreenArgs &args) -> QWidget * {
                                        customerArgs = args.values;
                                        return new PlainLabel(QStringLiteral("detail"));
                                    });
    // The -1 tells a notes screen that never opened from one opened with an empty list.
    int notesShown = -1;
    FeatureScreens::registerFactory(
        QStringLiteral("OrderNotes"), [&](const FeatureScreenArgs &args) -> QWidget * {
            notesShown = int(args.values.value(QStringLiteral("notes")).toList().size());
            return new PlainLabel(QStringLiteral("notes"));
        });
    // Parts with a target of their own keep the click to themselves, so this count is still 0
    // after the profile and notes clicks.
    int taps = 0;
    auto *card = push(new OrderInfoCard(
        cardOrder({"a", "b", "c"}, {}), shell, false, [&] { ++taps; }, unitSx(), unitSy()));
    EXPECT_EQ(labelText(card, "orderCode"), QStringLiteral("[DH31]"));
    // The dash belongs to this label only; the name handed to the customer screen further down
    // comes without it.
    EXPECT_EQ(labelText(card, "customerName"), QStringLiteral(" - Chị <i>Lan</i>"));
    EXPECT_EQ(card->statusChip()->text(), QStringLiteral("Đã giao"));
    // The colour follows the status id, here 3, while the name only supplies the chip's text.
    EXPECT_EQ(card->statusChip()->property("colour").toUInt(), 0xFF138D75u);
    EXPECT_EQ(card->totalLabel()->text(), QStringLiteral("₫1,250,000"));
    EXPECT_TRUE(showsText(card, QStringLiteral("Creator: ")));

    click(card->creatorLine());
    ASSERT_EQ(shell->viewed.size(), 1);
    EXPECT_EQ(shell->viewed.first().id, 5);
    EXPECT_EQ(shell->viewed.first().username, QStringLiteral("tu"));
    click(card->updaterLine()); // the empty user still opens a profile
    ASSERT_EQ(shell->viewed.size(), 2);
    EXPECT_EQ(shell->viewed.last().id, -1);
    EXPECT_EQ(taps, 0);

    click(card->noteBlock());
    // All three notes are passed on, not just the first one drawn on the card.
    EXPECT_TRUE(waitUntil([&] { return notesShown == 3; }, 3000));
    EXPECT_EQ(taps, 0);

    click(card->nameLine());
    EXPECT_TRUE(waitUntil([&] { return !customerArgs.isEmpty(); }, 3000));
    EXPECT_EQ(customerArgs.value(QStringLiteral("customer_id")).toInt(), 77);
    EXPECT_EQ(customerArgs.value(QStringLiteral("customer_name")).toString(),
              QStringLiteral("Chị <i>Lan</i>"));
    FeatureScreens::unregisterFactory(QStringLiteral("CustomerDetail"));
    FeatureScreens::unregisterFactory(QStringLiteral("OrderNotes"));

    // A single note's block is part of the card's own tap.
    OrderInfoCard single(
        cardOrder({"a"}, {}), shell, false, [&] { ++taps; }, unitSx(), unitSy());
    single.resize(400, 400);
    click(single.noteBlock());
    EXPECT_EQ(taps, 1);
}

TEST_F(OrderCardsTest, ProductCardShowsStockPromotionSoldOutAndPriceWithTax)
{
    struct Case
    {
        int maxQuantity;
        double promotion;
        QString stock;
        bool cover, badge;
    };
    // A maximum of -1 draws no stock line, while 0 is a real stock and brings the sold-out cover.
    // The badge needs a promotion above zero: 5 shows it, 0 and -1 do not.
    const Case cases[] = {
        {-1, 0, "<none>", false, false},
        {0, 5, "Quantity: 0", true, true},
        {5, -1, "Quantity: 5", false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.maxQuantity);
        Product product;
        product.id = 1;
        product.name = QStringLiteral("Trà <b>xanh</b>");
        product.maxQuantity = c.maxQuantity;
        product.promotion = c.promotion;
        product.price = 100000;
        product.discount = 10000;
        product.tax.rate = 10;
        product.currency = QStringLiteral("VND");
        ProductInfoCard::Options options;
        options.mayCreateOrder = true;
        options.vietnamese = false;
        ProductInfoCard card(product, options, unitSx(), unitSy());
        EXPECT_EQ(labelText(&card, "productStock"), c.stock);
        EXPECT_EQ(card.soldOutCover() != nullptr, c.cover);
        EXPECT_EQ(card.promotionBadge() != nullptr, c.badge);
        // The discount comes off before the tax: (100000 - 10000) * 1.10 = 99000. Taxing first and
        // then taking off the discount would give 100000.
        EXPECT_EQ(card.priceLabel()->text(), QStringLiteral("₫99,000"));
        EXPECT_EQ(labelText(&card, "productName"), QStringLiteral("Trà <b>xanh</b>"));
        if (c.badge)
            EXPECT_EQ(card.promotionBadge()->text(), QStringLiteral("Promotion"));
    }
}

TEST_F(OrderCardsTest, ProductCardOffersItsAddButtonOnlyWithTheRightToCreateOrders)
{
    Product product;
    product.id = 4;
    product.name = QStringLiteral("Bánh");
    int taps = 0;
    QList<QRect> added;
    ProductInfoCard::Options options;
    options.onTap = [&] { ++taps; };
    options.onAddToCart = [&](const QRect &box) { added << box; };
    options.mayCreateOrder = false;
    auto *card = push(new ProductInfoCard(product, options, unitSx(), unitSy()));
    EXPECT_EQ(card->addButton(), nullptr);
    click(card);
    EXPECT_EQ(taps, 1);
    // The right arrives when the card already exists, so the button has to be added to a living
    // card and not only at construction.
    card->setMayCreateOrder(true);
    ASSERT_NE(card->addButton(), nullptr);
    click(card->addButton());
    ASSERT_EQ(added.size(), 1);
    // The callback receives a rectangle the size of the button, not of the whole card.
    EXPECT_EQ(added.first().size(), card->addButton()->size());
    // The 1 is left from the earlier click on the card; the add button does not pass its own click
    // on.
    EXPECT_EQ(taps, 1);
}

} // namespace
