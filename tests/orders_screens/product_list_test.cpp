// The catalogue over the real catalogue state machine and the fake backend: the grid's cells
// while pages load, the cart button's badge, the add-to-cart flow with its flying marker, the
// picker mode, the rights that hide the buttons, and the search it drops when it leaves.
#include "orders/screens/my_cart_list.h"
#include "orders/screens/product_grid.h"
#include "orders/screens/product_info_card.h"
#include "orders/screens/product_list.h"
#include "orders/screens/product_picker.h"
#include "orders_screens_fixture.h"
#include "shared_screens/top_right_badge.h"
#include "ui/buttons/same_color_icon_button.h"
#include "ui/scaffold/error_view.h"
#include "ui/text_fields/search_text_field.h"
#include "ui/ui_test_support.h"

#include <QLayout>
#include <QPainter>
#include <QUrlQuery>

using namespace zara;
using namespace zara::orders;
using namespace zara::test;
using nlohmann::json;

namespace {

// Pixels of two pictures of one size whose colours differ by more than a rounding.
int differingPixels(const QImage &a, const QImage &b)
{
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            // Takes the largest difference among red, green and blue and ignores alpha.
            // Differences of 3, 8 and 0 give 8 and do not count; a 9 in one channel does. The
            // loops follow the size of the first picture, so both must have the same size.
            const int most = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                       std::abs(qBlue(p) - qBlue(q))});
            count += most > 8 ? 1 : 0;
        }
    return count;
}

// A widget or a painted card drawn on white.
QImage onWhite(QSize size, const std::function<void(QPainter &)> &paint)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    paint(painter);
    return image;
}

// Renders a widget that was never shown. Its layout has to be activated by hand after the resize,
// or the children would keep their old places; the widget must therefore have a layout. Drawing
// just the children leaves out the window background, so the white of the image stays visible
// behind them.
QImage widgetOnWhite(QWidget &widget, QSize size)
{
    widget.resize(size);
    widget.layout()->activate();
    return onWhite(size, [&](QPainter &painter) {
        widget.render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
    });
}

// A request without a page parameter, or with one that is not a number, gives 0 and so matches no
// real page.
int pageOf(const CapturedRequest &request)
{
    return QUrlQuery(QString::fromUtf8(request.rawQuery))
        .queryItemValue(QStringLiteral("page"))
        .toInt();
}

// Opens the catalogue with the fixture's deps and clicks by cell index. Cards are painted and not
// widgets of their own, so a click has to be aimed at a position in the grid's viewport.
class ProductListTest : public OrdersScreensTest
{
protected:
    ProductList *open(ProductList::Options options = {})
    {
        return push(new ProductList(deps, std::move(options), unitSx(), unitSy()));
    }
    // A click on a painted card of the grid (its middle), or on its add button.
    void clickCard(ProductList *list, int cell)
    {
        click(list->grid()->viewport(), list->grid()->cellRect(cell).center());
    }
    void clickAddButton(ProductList *list, int cell)
    {
        click(list->grid()->viewport(), list->grid()->addButtonRect(cell).center());
    }
    // Polls because the sheet opens some time after the click. Returns null when the window holds
    // no picker by the end of the wait.
    ProductPicker *openPicker()
    {
        ProductPicker *picker = nullptr;
        waitUntil(
            [&] {
                picker = window.findChild<ProductPicker *>();
                return picker && picker->isVisible();
            },
            3000);
        return picker;
    }
};

TEST_F(ProductListTest, FillsTheLastRowWithShimmersWhileAPageLoads)
{
    // Pages 2 and 3 are held back for 600 ms each so that the polls below can catch the grid while
    // a page is still loading. No step scrolls: the list asks for the further pages by itself.
    backend.on("GET", QString::fromLatin1(kProductsPath), [](const CapturedRequest &request) {
        const int page = pageOf(request);
        if (page == 1)
            return FakeResponse::json(cataloguePage(1, 5, 1, 3));
        if (page == 2)
            return FakeResponse::json(cataloguePage(6, 1, 2, 3)).after(600);
        return FakeResponse::json(cataloguePage(7, 2, 3, 3)).after(600);
    });
    ProductList *list = open();
    // The grid has two columns. Five cards leave one place free in the third row, so one shimmer
    // makes it 6 cells.
    EXPECT_TRUE(waitUntil([&] { return list->cardCount() == 5 && list->cellCount() == 6; }, 5000))
        << list->cardCount() << " " << list->cellCount();
    // Page 2 brings the sixth card and fills the third row. While page 3 loads, a whole row of two
    // shimmers follows, which gives 8 cells for 6 cards.
    EXPECT_TRUE(waitUntil([&] { return list->cardCount() == 6 && list->cellCount() == 8; }, 5000))
        << list->cardCount() << " " << list->cellCount();
    EXPECT_TRUE(waitUntil([&] { return list->cardCount() == 8 && list->cellCount() == 8; }, 5000));
    // The grid counts rows, not cards: 8 cells in two columns are 4 rows.
    EXPECT_EQ(list->grid()->count(), 4);
    EXPECT_EQ(list->categoryLabel()->text(), QStringLiteral("All"));
    // A page is not asked for twice.
    int pageTwo = 0;
    for (const CapturedRequest &request : backend.requests())
        pageTwo += pageOf(request) == 2 ? 1 : 0;
    EXPECT_EQ(pageTwo, 1);
}

TEST_F(ProductListTest, AddsToTheCartAndCountsItsLinesOnTheBadge)
{
    backend.on("GET", QString::fromLatin1(kProductsPath),
               FakeResponse::json(cataloguePage(1, 4, 1, 1)));
    // The cart is filled before the screen opens, with one line of quantity 5, so a badge that
    // summed quantities would show 5 instead of 1.
    fillCart({cartLine(50, 10, "VND", 5)});
    ProductList *list = open();
    ASSERT_TRUE(waitUntil([&] { return list->cardCount() == 4; }, 5000));
    ASSERT_NE(list->cartBadge(), nullptr);
    EXPECT_EQ(list->cartBadge()->count(), 1); // lines, not quantities

    // In the catalogue a tap on a card does nothing; its add button opens the picker.
    spin(50);
    // An empty rectangle would send the click to a meaningless place, and the check that no picker
    // opened would then pass for the wrong reason.
    ASSERT_FALSE(list->grid()->cellRect(0).isEmpty());
    clickCard(list, 0);
    spin(50);
    EXPECT_EQ(window.findChild<ProductPicker *>(), nullptr);
    ASSERT_FALSE(list->grid()->addButtonRect(0).isEmpty());
    clickAddButton(list, 0);
    ProductPicker *picker = openPicker();
    ASSERT_NE(picker, nullptr);
    picker->add();
    // Product 1 is not the product 50 already in the cart, so it becomes a second line and the
    // badge goes from 1 to 2.
    EXPECT_TRUE(waitUntil([&] { return list->cartBadge()->count() == 2; }, 3000));
    // The marker flies from the card to the cart and is gone after its two steps.
    EXPECT_TRUE(waitUntil([&] { return list->marker() != nullptr; }, 3000));
    EXPECT_TRUE(waitUntil([&] { return list->marker() == nullptr; }, 3000));

    click(list->cartButton());
    EXPECT_TRUE(waitUntil([&] { return window.findChild<MyCartList *>() != nullptr; }, 3000));
}

TEST_F(ProductListTest, ASoldOutCardsCoverTakesTheTapsOfItsAddButton)
{
    nlohmann::json page = cataloguePage(1, 2, 1, 1);
    // The first product is sold out and the second still has stock. The second works as the
    // control: the same kind of click opens a picker there, so the missing picker on the first
    // card is due to its cover and not to a click that missed.
    page["data"][0]["max_quantity"] = 0;
    page["data"][1]["max_quantity"] = 5;
    backend.on("GET", QString::fromLatin1(kProductsPath), FakeResponse::json(page));
    ProductList *list = open();
    ASSERT_TRUE(waitUntil([&] { return list->cardCount() == 2; }, 5000));
    spin(50);
    clickAddButton(list, 0);
    // Gives a wrongly opened picker time to appear before its absence is checked.
    spin(50);
    EXPECT_EQ(window.findChild<ProductPicker *>(), nullptr);
    clickAddButton(list, 1);
    EXPECT_NE(openPicker(), nullptr);
}

TEST_F(ProductListTest, InPickModeHandsThePickedLineToItsCaller)
{
    backend.on("GET", QString::fromLatin1(kProductsPath),
               FakeResponse::json(cataloguePage(1, 2, 1, 1)));
    QList<Cart> picked;
    ProductList::Options options;
    options.isPicker = true;
    // The picked line comes back through this callback. The cart is not involved, which the last
    // check of the test confirms by finding it empty.
    options.onPicked = [&](const Cart &line) { picked << line; };
    ProductList *list = open(options);
    ASSERT_TRUE(waitUntil([&] { return list->cardCount() == 2; }, 5000));
    EXPECT_EQ(list->cartButton(), nullptr);
    EXPECT_TRUE(list->searchField()->isVisible());
    spin(50);
    // In this mode a tap on the card itself opens the picker, while the plain catalogue needs the
    // add button.
    clickCard(list, 0);
    ProductPicker *picker = openPicker();
    ASSERT_NE(picker, nullptr);
    picker->add();
    EXPECT_TRUE(waitUntil([&] { return picked.size() == 1; }, 3000));
    EXPECT_EQ(picked.first().idProduct, 1);
    EXPECT_TRUE(storedLines().isEmpty());
}

TEST_F(ProductListTest, WithoutTheRightOffersNoCartAndNoAddButtons)
{
    // Must be set before the list is opened, since the screen is built from the rights it finds
    // then.
    mayCreateOrder = false;
    backend.on("GET", QString::fromLatin1(kProductsPath),
               FakeResponse::json(cataloguePage(1, 2, 1, 1)));
    ProductList *list = open();
    ASSERT_TRUE(waitUntil([&] { return list->cardCount() == 2; }, 5000));
    spin(50);
    EXPECT_EQ(list->cartButton(), nullptr);
    // The cell has to be laid out first. Only then does an empty button rectangle mean that the
    // card has no add button, and not that the grid has no size yet.
    ASSERT_FALSE(list->grid()->cellRect(0).isEmpty());
    EXPECT_TRUE(list->grid()->addButtonRect(0).isEmpty());
    // The search shows only after the search icon in the catalogue.
    EXPECT_FALSE(list->searchField()->isVisible());
    click(list->searchIcon());
    EXPECT_TRUE(list->searchField()->isVisible());
}

TEST_F(ProductListTest, SearchesAndDropsTheSearchWhenItLeaves)
{
    // The answer depends on the keyword: any search finds nothing, while browsing gives three
    // products. The two lists can thus be told apart by their size.
    backend.on("GET", QString::fromLatin1(kProductsPath), [](const CapturedRequest &request) {
        const bool searching =
            !QUrlQuery(QString::fromUtf8(request.rawQuery)).queryItemValue("keyword").isEmpty();
        return FakeResponse::json(searching ? cataloguePage(100, 0, 1, 1)
                                            : cataloguePage(1, 3, 1, 1));
    });
    ProductList *list = open();
    ASSERT_TRUE(waitUntil([&] { return list->cardCount() == 3; }, 5000));
    // The spaces around the text are there to show that the search trims them: the keyword read
    // back below has none.
    list->search(QStringLiteral("  không có  "));
    EXPECT_TRUE(waitUntil([&] { return list->emptyView()->isVisible(); }, 5000));
    EXPECT_EQ(list->emptyView()->messageLabel()->text(),
              QStringLiteral("Please check the information again or create a new product"));
    EXPECT_EQ(list->keyword(), QStringLiteral("không có"));
    // The screen taken away drops the search; the browsed list is back.
    delete list;
    // The state machine belongs to deps and lives on after the screen is deleted, so its state can
    // still be read. The three browsed products must be there and the search results gone.
    EXPECT_TRUE(waitUntil(
        [&] { return std::holds_alternative<ProductLoaded>(deps.products->state()); }, 3000));
    const ProductFields &fields = pagedFieldsOf<Product>(deps.products->state());
    EXPECT_TRUE(fields.searchItems.isEmpty());
    EXPECT_EQ(fields.items.size(), 3);
}

TEST_F(ProductListTest, PaintsItsCardsAsTheCardWidgetsLook)
{
    struct Case
    {
        const char *name;
        int maxQuantity;
        double promotion;
        bool mayCreateOrder;
    };
    // The widget is the reference for each case, and the painter has to match it. The cases vary
    // stock, promotion and the right to order, and one name is long and contains markup.
    const Case cases[] = {
        {"Trà xanh Thái Nguyên", 20, 1, true},
        {"Cà phê <b>rang</b> xay nguyên chất, gói lớn dành cho quán và văn phòng", -1, 0, true},
        {"Bánh quy bơ", 0, 1, true}, // sold out: the cover over the add button
        {"Mật ong rừng", 5, 0, false},
    };
    const QSize cell(197, 320);
    // One painter serves all the cases, so pictures it kept for an earlier card are still around
    // when the next one is drawn.
    ProductCardPainter cards(unitSy(), true, {});
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Product product;
        // All four products share this id on purpose of the check below: a kept picture looked up
        // by id alone would show the previous case's card and fail the comparison.
        product.id = 1;
        product.name = QString::fromUtf8(c.name);
        product.maxQuantity = c.maxQuantity;
        product.promotion = c.promotion;
        product.price = 100000;
        product.discount = 10000;
        product.tax.rate = 10;
        product.currency = QStringLiteral("VND");
        ProductInfoCard::Options options;
        options.mayCreateOrder = c.mayCreateOrder;
        ProductInfoCard widget(product, options, unitSx(), unitSy());
        const QImage expected = widgetOnWhite(widget, cell);
        // Twice: the second time from the card's kept picture.
        for (int pass = 0; pass < 2; ++pass) {
            const QImage painted = onWhite(cell, [&](QPainter &painter) {
                cards.paintCard(painter, QRect(QPoint(0, 0), cell), product, c.mayCreateOrder, 1.0);
            });
            // Zero means that no pixel is off by more than 8 in any colour channel; smaller
            // differences are let through.
            EXPECT_EQ(differingPixels(expected, painted), 0) << pass;
        }
    }
    // The loading placeholder exists in both forms too, so its painted version is held against its
    // widget in the same way.
    ProductShimmer shimmer(true, unitSx(), unitSy());
    const QImage expected = widgetOnWhite(shimmer, cell);
    const QImage painted = onWhite(cell, [&](QPainter &painter) {
        cards.paintShimmer(painter, QRect(QPoint(0, 0), cell), 1.0);
    });
    EXPECT_EQ(differingPixels(expected, painted), 0);
}

} // namespace
