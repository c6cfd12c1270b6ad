// The new-order form over the real order, option and cart state machines and the fake backend:
// the whole flow from the dashboard's sheet (customer, catalogue, carts sheet, create) with the
// exact body, the cart lines leaving also after the sheet closed, merging and its limit, totals
// per currency, validation, the failure that keeps the form, and the cart page's Create.
#include "orders/screens/my_cart_info_card.h"
#include "orders/screens/my_cart_list.h"
#include "orders/screens/order_creating.h"
#include "orders/screens/orders_style.h"
#include "orders/screens/product_grid.h"
#include "orders/screens/product_list.h"
#include "orders/screens/product_picker.h"
#include "orders_screens_fixture.h"
#include "shared_screens/feature_screens.h"
#include "shared_screens/my_dashboard_bottom_sheet.h"
#include "ui/buttons/box_button.h"
#include "ui/forms/normal_text_field.h"
#include "ui/lists/lazy_list_view.h"
#include "ui/navigation/sheet_closing.h"
#include "ui/scaffold/pinned_sections.h"
#include "ui/ui_test_support.h"

#include <QPushButton>
#include <QScrollBar>

using namespace zara;
using namespace zara::orders;
using namespace zara::test;
using nlohmann::json;

namespace {

// Drives the order form by clicks and by direct calls, then checks three things: what the form
// shows, which requests the fake backend captured, and which lines are left in the stored cart.
// SetUp puts the option answers and the two customer screens in place and loads the options, so a
// test can open the form at once, as a page with given lines or as the dashboard's sheet. The
// form, the cart and the order list work on the same state machines in deps, so one creation shows
// up in all of them. Cart lines therefore have to be stored before a form is opened over them.
constexpr const char *kCreatePath = "/apiv2/order/create";

// The name carries markup so that a label reading it as rich text would show something else than
// the test expects. An empty phone list, as in buyer({}), gives a customer who has an id and a
// name but no number.
customers::Customer buyer(QList<QString> phones = {QStringLiteral("0901234567")})
{
    customers::Customer customer;
    customer.id = 57;
    customer.name = QStringLiteral("Lan <b>Anh</b>");
    customer.phone = phones;
    return customer;
}

// The shown one of form's children of that name (a redraw leaves hidden ones to be deleted).
template <typename T> T *shownChild(QWidget *form, const char *name)
{
    // isVisible() is also false when a parent is hidden, so a field inside a collapsed section
    // does not count. The result is null when nothing is shown, so callers check it before use.
    for (T *child : form->findChildren<T *>(QString::fromLatin1(name)))
        if (child->isVisible())
            return child;
    return nullptr;
}

// A required field whose value is missing has a red frame.
bool markedRed(const NormalTextField *field)
{
    // The value is read as alpha, red, green, blue: FF alpha and FF red, so opaque pure red. A
    // frame of the same hue with another alpha would not compare equal.
    return field->frameColor() == QColor::fromRgba(0xFFFF0000);
}

class OrderCreatingTest : public OrdersScreensTest
{
protected:
    // The answers must be registered before GetOrderItemsEvent is added at the end, because that
    // event is what makes the options load.
    void SetUp() override
    {
        OrdersScreensTest::SetUp();
        // The braces decide the JSON shape: a list of pairs with string heads becomes an object,
        // and the one pair of braces around it makes "data" an array with that single object.
        backend.on("GET", QStringLiteral("/apiv2/order/get-payments"),
                   FakeResponse::json({{"data", {{{"id", 3}, {"name", "Tiền mặt"}}}}}));
        backend.on("GET", QStringLiteral("/apiv2/order/get-stores"),
                   FakeResponse::json({{"data", {{{"id", 2}, {"name", "Cửa hàng 1"}}}}}));
        backend.on("GET", QStringLiteral("/apiv2/order/get-categories"),
                   FakeResponse::json({{"data", {{{"id", 8}, {"name", "Bán lẻ"}}}}}));
        deps.permissions = [] {
            PermissionsChecker rights;
            rights.createOrder = true;
            rights.listCustomer = true;
            rights.createCustomer = true;
            return rights;
        };
        // The customer list is another feature's: a stand-in that hands one customer back.
        FeatureScreens::registerFactory(
            QStringLiteral("CustomerList"), [this](const FeatureScreenArgs &args) -> QWidget * {
                auto *pick = new QPushButton(QStringLiteral("pick"));
                pick->setObjectName(QStringLiteral("pickCustomer"));
                auto result = args.onResult;
                // The customer is copied when the screen is made, not when the button is clicked.
                // A test that wants another customer has to change customerToPick before it opens
                // the screen. The callback is copied as well, because args is only a reference
                // that the click may outlive.
                const customers::Customer customer = customerToPick;
                // With the button itself as context object, the connection ends when the button is
                // deleted.
                QObject::connect(pick, &QPushButton::clicked, pick, [result, customer] {
                    if (result)
                        result(QVariant::fromValue(customer));
                });
                return pick;
            });
        FeatureScreens::registerFactory(
            QStringLiteral("CustomerCreating"), [this](const FeatureScreenArgs &args) -> QWidget * {
                auto *save = new QPushButton(QStringLiteral("save"));
                save->setObjectName(QStringLiteral("saveCustomer"));
                auto result = args.onResult;
                const customers::Customer customer = customerToPick;
                QObject::connect(save, &QPushButton::clicked, save, [result, customer] {
                    if (result)
                        result(QVariant::fromValue(customer));
                });
                return save;
            });
        // Stores, services and payments are chosen by id later, so the test body starts after the
        // wait for the loaded state.
        deps.items->add(GetOrderItemsEvent{});
        waitUntil([&] { return std::holds_alternative<OrderItemsLoaded>(deps.items->state()); },
                  5000);
    }
    void TearDown() override
    {
        // Both factories capture this fixture while their registration is static. They are removed
        // here so that no later test can call into a fixture that is gone.
        FeatureScreens::unregisterFactory(QStringLiteral("CustomerList"));
        FeatureScreens::unregisterFactory(QStringLiteral("CustomerCreating"));
        OrdersScreensTest::TearDown();
    }

    // Without an argument the form starts with no lines. With storedLines() it starts with what
    // fillCart put in the cart.
    OrderCreating *openPage(const QList<Cart> &lines = {})
    {
        OrderCreating::Options options;
        options.lines = lines;
        return push(new OrderCreating(deps, options, unitSx(), unitSy()));
    }
    // Finds a visible widget of type T anywhere in the window and keeps the last match. The search
    // runs again after the pause because the first hit may be the copy used for measuring. With a
    // plain type such as QPushButton any visible button matches, so it is called right after the
    // screen with the wanted button was opened.
    template <typename T> T *shown()
    {
        T *found = nullptr;
        waitUntil(
            [&] {
                const auto all = window.findChildren<T *>();
                found = nullptr;
                for (T *one : all)
                    if (one->isVisible())
                        found = one;
                return found != nullptr;
            },
            3000);
        // A sheet measures a first copy of its screen, then makes the one it keeps.
        spin(100);
        for (T *one : window.findChildren<T *>())
            if (one->isVisible())
                found = one;
        return found;
    }
    OrderCreating *openSheet()
    {
        MyDashboardBottomSheet::showOrderCreating(navigator);
        return shown<OrderCreating>();
    }
    // The ids are those of the single store, category and payment that SetUp answers with: 2, 8
    // and 3. The request body is later checked for the same three numbers.
    void fillOptions(OrderCreating *form)
    {
        form->chooseStore(2);
        form->chooseService(8);
        form->choosePayment(3);
    }
    int createRequests() const
    {
        // The whole path is compared, so the option requests below /apiv2/order/ and the list
        // request are not counted. Each comparison adds 0 or 1.
        int count = 0;
        for (const CapturedRequest &request : backend.requests())
            count += request.path == QString::fromLatin1(kCreatePath);
        return count;
    }
    // The id returned here is the one that the success toast quotes and that the new head of the
    // order list carries.
    static json createdOrder(int id)
    {
        return {{"success", true}, {"data", {{"id_order", id}, {"customer_name", "Lan"}}}};
    }

    customers::Customer customerToPick = buyer();
};

// Products come from two sources, the catalogue (id 1) and the stored cart (id 5). Both must be in
// the request, but only the second may be taken out of the cart afterwards.
TEST_F(OrderCreatingTest, PicksCustomerAndLinesAndSendsTheBodyInKeyOrderOnce)
{
    backend.on("GET", QString::fromLatin1(kProductsPath),
               FakeResponse::json(cataloguePage(1, 2, 1, 1)));
    backend.on("POST", QString::fromLatin1(kCreatePath), FakeResponse::json(createdOrder(77)));
    backend.on("GET", QStringLiteral("/apiv2/order"),
               FakeResponse::json({{"meta", {{"page", 1}, {"totalPage", 1}}},
                                   {"data", {{{"id_order", 10}, {"customer_name", "Hoa"}}}}}));
    // The order list is loaded with one order first. Only then can the end of the test show that
    // the new order was put in front of an existing one.
    deps.orders->add(order_list::GetOrdersEvent{});
    ASSERT_TRUE(waitUntil(
        [&] { return pagedFieldsOf<Order>(deps.orders->state()).items.size() == 1; }, 5000));
    // Product 5 will be ordered and product 6 left alone. The quantity of 2 and the note are there
    // to be found again in the request body.
    Cart usd = cartLine(5, 12.5, "USD", 2);
    usd.note = QStringLiteral("gói quà");
    fillCart({usd, cartLine(6, 1000, "VND")});

    deps.masking = [] {
        HidePhoneNumberOptions rule;
        rule.prefix = 3;
        return rule;
    };
    OrderCreating *form = openSheet();
    ASSERT_NE(form, nullptr);

    form->showCustomerList();
    auto *pick = shown<QPushButton>();
    ASSERT_NE(pick, nullptr);
    click(pick);
    ASSERT_TRUE(waitUntil([&] { return form->customer().has_value(); }, 3000));
    EXPECT_TRUE(waitUntil([&] { return !pick || !pick->isVisible(); }, 3000));
    spin(30);
    // The name is shown as plain text, the phone by the account's masking rule.
    EXPECT_TRUE(showsText(form, QStringLiteral("Name: Lan <b>Anh</b>")));
    // Choosing a customer redraws the details, so the label is looked up by its shown state. The
    // masked text keeps the first three digits, 090, and must differ from the full number.
    auto *phone = shownChild<QLabel>(form, "OrderCustomerPhone");
    ASSERT_NE(phone, nullptr);
    EXPECT_TRUE(phone->text().startsWith(QStringLiteral("090"))) << phone->text().toStdString();
    EXPECT_NE(phone->text(), QStringLiteral("0901234567"));

    form->pickProduct();
    ProductList *catalogue = shown<ProductList>();
    ASSERT_NE(catalogue, nullptr);
    ASSERT_TRUE(waitUntil([&] { return catalogue->cardCount() == 2; }, 5000));
    spin(50);
    // The cell's rectangle lies in the coordinates of the viewport, so the click goes to the
    // viewport and not to the grid. The wait for two cards and the pause before it let the cell
    // get its place.
    click(catalogue->grid()->viewport(), catalogue->grid()->cellRect(0).center());
    ProductPicker *picker = shown<ProductPicker>();
    ASSERT_NE(picker, nullptr);
    picker->add();
    ASSERT_TRUE(waitUntil([&] { return form->lines().size() == 1; }, 3000));
    // The picker and the catalogue both closed: the form is on top again.
    EXPECT_TRUE(waitUntil([&] { return navigator->routes().size() == 2; }, 3000));

    // Submitting the carts sheet hands the ticked lines back to this form. Only product 5 is
    // ticked, so the form grows from one line to two.
    form->openCart();
    MyCartList *carts = shown<MyCartList>();
    ASSERT_NE(carts, nullptr);
    ASSERT_TRUE(waitUntil([&] { return carts->cards().size() == 2; }, 3000));
    for (MyCartInfoCard *card : carts->cards())
        if (card->cart().idProduct == 5)
            card->pick(true);
    carts->submit();
    ASSERT_TRUE(waitUntil([&] { return form->lines().size() == 2; }, 3000));
    EXPECT_TRUE(waitUntil([&] { return navigator->routes().size() == 2; }, 3000));
    // The form remembers which lines came from the cart. Product 1 is a line too but came from the
    // catalogue, so it is missing from this list, which decides what leaves the cart after
    // creation.
    EXPECT_EQ(form->myCartProductIds(), QList<int>{5});
    // The line picked last stands in front of the earlier one, which also fixes the order of the
    // "cart" array checked below.
    EXPECT_EQ(form->lines().first().idProduct, 5);
    EXPECT_TRUE(form->totalsText().contains(QStringLiteral(" + ")));

    fillOptions(form);
    click(form->createButton());
    // The second click comes while the first creation may still be waiting for its answer. It must
    // not send again, which the count of one request confirms.
    click(form->createButton());
    EXPECT_TRUE(waitUntil(
        [&] {
            return toastTexts().contains(QStringLiteral("Order with id #77 has been created."));
        },
        5000));
    EXPECT_EQ(createRequests(), 1);
    QByteArray sent;
    for (const CapturedRequest &request : backend.requests())
        if (request.path == QString::fromLatin1(kCreatePath))
            sent = request.body;
    // ordered_json keeps the keys in the order of the text. The plain json type sorts them by
    // name, so the order of the body could not be checked with it.
    const auto body = nlohmann::ordered_json::parse(sent.toStdString());
    QStringList keys;
    for (const auto &item : body.items())
        keys << QString::fromStdString(item.key());
    EXPECT_EQ(keys, (QStringList{"parent", "id_customer", "id_store", "id_service", "cart"}));
    // The payment travels under the key "parent", so its value is the id 3 given to choosePayment.
    EXPECT_EQ(body["parent"], 3);
    EXPECT_EQ(body["id_customer"], 57);
    EXPECT_EQ(body["id_store"], 2);
    EXPECT_EQ(body["id_service"], 8);
    ASSERT_EQ(body["cart"].size(), 2u);
    const auto &first = body["cart"][0];
    QStringList lineKeys;
    for (const auto &item : first.items())
        lineKeys << QString::fromStdString(item.key());
    EXPECT_EQ(lineKeys, (QStringList{"id_product", "product_name", "unit", "quantity",
                                     "minProductQuantity", "maxProductQuantity", "tax",
                                     "base_price", "discount", "note", "currency"}));
    EXPECT_EQ(first["id_product"], 5);
    EXPECT_EQ(first["quantity"], 2);
    EXPECT_EQ(first["note"], "gói quà");
    EXPECT_EQ(body["cart"][1]["id_product"], 1);

    // The ordered cart line left the cart, the other stays; the order heads the list; the
    // sheet closed.
    EXPECT_TRUE(waitUntil([&] { return storedLines().size() == 1; }, 3000));
    EXPECT_EQ(storedLines().first().idProduct, 6);
    // Order 10 was loaded at the start, so 77 in first place means that the creation inserted it
    // at the head.
    const auto &orders = pagedFieldsOf<Order>(deps.orders->state()).items;
    ASSERT_FALSE(orders.isEmpty());
    EXPECT_EQ(orders.first().id, 77);
    // One route is left of the two counted while the form was on top, so the sheet has gone and
    // the page below it remains.
    EXPECT_TRUE(waitUntil([&] { return navigator->routes().size() == 1; }, 3000));
}

// The form holds products 5, 6 and 7, and dismissing index 1 takes out 6. When the answer comes, 5
// and 7 leave the cart, so exactly one stored line, product 6, remains.
TEST_F(OrderCreatingTest, CartLinesLeaveTheCartAlsoWhenTheSheetClosedBeforeTheAnswer)
{
    FakeResponse slow = FakeResponse::json(createdOrder(78));
    slow.delayMs = 300;
    backend.on("POST", QString::fromLatin1(kCreatePath), slow);
    fillCart({cartLine(5, 10, "USD"), cartLine(6, 20, "USD"), cartLine(7, 30, "USD")});
    OrderCreating *form = openPage(storedLines());
    ASSERT_EQ(form->lines().size(), 3);
    // A line swiped away stays in the cart.
    form->onDismissed(1);
    form->onCustomerChosen(buyer());
    fillOptions(form);
    form->startCreating();
    // The answer is delayed by 300 ms, so the form closes first. It is not touched after this
    // point; the rest is read from the stored cart and the backend.
    ASSERT_TRUE(SheetClosing::close(form));
    EXPECT_TRUE(waitUntil([&] { return storedLines().size() == 1; }, 5000));
    EXPECT_EQ(storedLines().first().idProduct, 6);
    EXPECT_EQ(createRequests(), 1);
}

// Product 9 has a maximum of 4. Quantities 2 and 1 merge to 3, and the newer note goes above the
// older one. Adding 2 more would make 5, so that merge is refused and must leave both quantity and
// note as they were.
TEST_F(OrderCreatingTest, MergesPicksOfOneProductAndRefusesAMergeOverItsMaximum)
{
    OrderCreating *form = openPage();
    Cart other = cartLine(3, 10, "VND");
    Cart first = cartLine(9, 100, "VND", 2, 0, 4);
    first.note = QStringLiteral("a");
    Cart second = cartLine(9, 100, "VND", 1, 0, 4);
    second.note = QStringLiteral("b");
    form->onProductsChosen(first, false);
    form->onProductsChosen(other, false);
    form->onProductsChosen(second, false);
    ASSERT_EQ(form->lines().size(), 2);
    EXPECT_EQ(form->lines().first().idProduct, 9);
    EXPECT_EQ(form->lines().first().quantity, 3);
    EXPECT_EQ(form->lines().first().note, QStringLiteral("b\na"));

    Cart over = cartLine(9, 100, "VND", 2, 0, 4);
    form->onProductsChosen(over, false);
    EXPECT_TRUE(
        toastTexts().contains(QStringLiteral("The total number of products exceeds the limit!")));
    EXPECT_EQ(form->lines().first().quantity, 3);
    EXPECT_EQ(form->lines().first().note, QStringLiteral("b\na"));

    // Without a maximum a merge is never refused.
    form->onProductsChosen(cartLine(3, 10, "VND", 500), false);
    EXPECT_EQ(form->lines().first().quantity, 501);
}

// The first and third lines add up to 15 USD and the second gives 1,000 VND. USD comes first
// because its first line does, although its other line follows the VND one.
TEST_F(OrderCreatingTest, ShowsTheTotalPerCurrencyInTheOrderTheyCameIn)
{
    OrderCreating *form =
        openPage({cartLine(1, 10, "USD"), cartLine(2, 1000, "VND"), cartLine(3, 5, "USD")});
    spin(30);
    const QString shown = form->totalsLabel()->text();
    const QStringList parts = shown.split(QStringLiteral(" + "));
    ASSERT_EQ(parts.size(), 2) << shown.toStdString();
    EXPECT_TRUE(parts[0].contains(QStringLiteral("15"))) << shown.toStdString();
    EXPECT_TRUE(parts[1].contains(QStringLiteral("1,000"))) << shown.toStdString();
    // The line card's edits follow at once.
    MyCartInfoCard *card = form->cards().first();
    click(card->stepper()->increaseButton());
    // The amount goes from 15 to 25 while the first character stays the same, so that character is
    // not a digit of the amount. The check shows that the same currency still leads the total.
    EXPECT_TRUE(form->totalsLabel()->text().startsWith(parts[0].left(1)));
    EXPECT_TRUE(form->totalsLabel()->text().contains(QStringLiteral("25")))
        << form->totalsLabel()->text().toStdString();
    // The last line of a currency takes the currency away; no lines read "0".
    form->onDismissed(1);
    EXPECT_FALSE(form->totalsLabel()->text().contains(QStringLiteral(" + ")));
    // The remaining lines move up after each removal, so index 0 is dismissed twice to empty the
    // form.
    form->onDismissed(0);
    form->onDismissed(0);
    EXPECT_EQ(form->totalsLabel()->text(), QStringLiteral("0"));
}

TEST_F(OrderCreatingTest, RefusesAnIncompleteFormMarksWhatIsMissingAndSendsNothing)
{
    OrderCreating *form = openPage();
    click(form->createButton());
    EXPECT_TRUE(
        toastTexts().contains(QStringLiteral("Please completely fill in the required fields!")));
    EXPECT_TRUE(form->detailsShown());
    spin(30);
    // Refusing the form opens and redraws the details, so the fields are looked up only after the
    // pause.
    auto *name = shownChild<NormalTextField>(form, "OrderCustomerNameField");
    auto *phone = shownChild<NormalTextField>(form, "OrderMainPhoneField");
    ASSERT_TRUE(name && phone);
    EXPECT_TRUE(markedRed(name));
    EXPECT_TRUE(markedRed(phone));
    EXPECT_TRUE(markedRed(form->storeField()));
    EXPECT_TRUE(markedRed(form->paymentField()));
    const QColor red = QColor::fromRgba(OrderFormStyle::required);
    auto *noProduct = form->findChild<QLabel *>(QStringLiteral("OrderNoProduct"));
    ASSERT_NE(noProduct, nullptr);
    EXPECT_EQ(noProduct->palette().color(QPalette::WindowText), red);
    // Collapsing the details shows the missing customer in red.
    click(shownChild<QLabel>(form, "OrderCustomerArrow"));
    EXPECT_FALSE(form->detailsShown());
    spin(30);
    auto *noCustomer = shownChild<QLabel>(form, "OrderNoCustomer");
    ASSERT_NE(noCustomer, nullptr);
    EXPECT_EQ(noCustomer->palette().color(QPalette::WindowText), red);

    // A customer without a phone counts as missing.
    form->onCustomerChosen(buyer({}));
    form->startCreating();
    EXPECT_FALSE(toastTexts().isEmpty());
    spin(30);
    // The earlier pointer may belong to a field that the redraw has replaced, so the phone field
    // is fetched again.
    phone = shownChild<NormalTextField>(form, "OrderMainPhoneField");
    ASSERT_NE(phone, nullptr);
    EXPECT_TRUE(markedRed(phone));

    // With a customer and enough lines, the view goes to the first missing pick field.
    form->onCustomerChosen(buyer());
    // Six lines make the content taller than the view, so there is something to scroll. Service
    // and payment are chosen next and the store is left out, which makes the store the only
    // missing pick field.
    for (int id = 1; id <= 5; ++id)
        form->onProductsChosen(cartLine(id, 10, "VND"), false);
    form->onProductsChosen(cartLine(6, 10, "VND"));
    form->chooseService(8);
    form->choosePayment(3);
    form->startCreating();
    EXPECT_FALSE(toastTexts().isEmpty());
    EXPECT_TRUE(
        waitUntil([&] { return form->sections()->verticalScrollBar()->value() > 0; }, 2000));
    EXPECT_FALSE(markedRed(form->serviceField()));
    EXPECT_EQ(createRequests(), 0);
}

// The form already has customer 57, so a customer with id 90 afterwards proves that the result of
// the creating screen overwrites an earlier choice. The new values are set before that screen
// opens, as its factory copies them.
TEST_F(OrderCreatingTest, ACreatedCustomerReplacesTheChosenOne)
{
    OrderCreating *form = openPage();
    form->onCustomerChosen(buyer());
    customerToPick.id = 90;
    customerToPick.name = QStringLiteral("Hoa");
    form->showCustomerCreating();
    auto *save = shown<QPushButton>();
    ASSERT_NE(save, nullptr);
    click(save);
    ASSERT_TRUE(waitUntil([&] { return form->customer() && form->customer()->id == 90; }, 3000));
    spin(30);
    EXPECT_TRUE(showsText(form, QStringLiteral("Name: Hoa")));
}

TEST_F(OrderCreatingTest, AFailedCreationKeepsTheFormAndAllowsAnotherTry)
{
    backend.on("POST", QString::fromLatin1(kCreatePath), FakeResponse::empty(500));
    fillCart({cartLine(5, 10, "USD")});
    OrderCreating *form = openPage(storedLines());
    form->onCustomerChosen(buyer());
    fillOptions(form);
    form->startCreating();
    EXPECT_TRUE(toastTexts().contains(QStringLiteral("Unachievable!")));
    EXPECT_EQ(form->lines().size(), 1);
    EXPECT_EQ(storedLines().size(), 1);
    EXPECT_TRUE(form->isVisible());
    // Registering the same path again replaces the failing answer, and the same form is sent a
    // second time without being filled in again. Two requests in total show that the failure did
    // not leave the form locked.
    backend.on("POST", QString::fromLatin1(kCreatePath), FakeResponse::json(createdOrder(80)));
    form->startCreating();
    EXPECT_TRUE(waitUntil([&] { return storedLines().isEmpty(); }, 5000));
    EXPECT_EQ(createRequests(), 2);
}

// Opened as a page, the cart list has no caller waiting for a result, so submit() opens a new form
// itself. Both lines come from the cart, and both ids are remembered for removal.
TEST_F(OrderCreatingTest, TheCartPageCreateOpensTheFormWithTheTickedLines)
{
    fillCart({cartLine(5, 10, "USD"), cartLine(6, 1000, "VND")});
    auto *list = push(new MyCartList(deps, {}, unitSx(), unitSy()));
    ASSERT_TRUE(waitUntil([&] { return list->cards().size() == 2; }, 3000));
    list->checkAll();
    ASSERT_TRUE(waitUntil([&] { return list->checkedLines().size() == 2; }, 3000));
    list->submit();
    OrderCreating *form = shown<OrderCreating>();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->lines().size(), 2);
    EXPECT_EQ(form->myCartProductIds().size(), 2);
    EXPECT_TRUE(form->totalsLabel()->text().contains(QStringLiteral(" + ")));
    EXPECT_TRUE(showsText(form, QStringLiteral("Order creating")));
}

// The second round repeats every step on a newly opened sheet, so scrolling state left over from
// the closed one would show here. As a sheet the form has no "Order creating" title, unlike the
// page.
TEST_F(OrderCreatingTest, ASheetClosedAndOpenedAgainScrollsWithTheSheetsController)
{
    for (int round = 0; round < 2; ++round) {
        OrderCreating *form = openSheet();
        ASSERT_NE(form, nullptr);
        EXPECT_FALSE(showsText(form, QStringLiteral("Order creating")));
        for (int id = 1; id <= 6; ++id)
            form->onProductsChosen(cartLine(id, 10, "VND"), false);
        form->onProductsChosen(cartLine(7, 10, "VND"));
        spin(50);
        form->sections()->verticalScrollBar()->setValue(200);
        spin(30);
        ASSERT_TRUE(SheetClosing::close(form)) << "round " << round;
        // The next round starts only after the route has gone, so that the search for a visible
        // form cannot find the old one.
        EXPECT_TRUE(waitUntil([&] { return navigator->routes().size() == 1; }, 3000));
    }
}

} // namespace
