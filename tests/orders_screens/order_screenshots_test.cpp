// Pictures of the order screens for a person to look at: the purchase history and its detail,
// the catalogue, the picker, the carts sheet and both cards.
#include "orders/order/order_items_bloc.h"
#include "orders/screens/my_cart_list.h"
#include "orders/screens/order_creating.h"
#include "orders/screens/order_info_card.h"
#include "orders/screens/order_list.h"
#include "orders/screens/order_notes.h"
#include "orders/screens/product_info_card.h"
#include "orders/screens/product_list.h"
#include "orders/screens/product_picker.h"
#include "orders/screens/search_order_screen.h"
#include "orders/search_order/search_order_bloc.h"
#include "orders/search_order/search_order_repository.h"
#include "orders_screens_fixture.h"
#include "shared_screens/my_dashboard_bottom_sheet.h"
#include "support/screenshots.h"
#include "ui/scaffold/pinned_sections.h"
#include "ui/sizing/active_window_unit.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

using namespace zara;
using namespace zara::orders;
using namespace zara::test;

namespace {

// Sets up each screen with made-up data, waits until it holds that data and saves a picture of the
// window. The checks cover only the waiting; how a picture looks is left to the person who views
// it. Screens are either pushed as pages or opened through the dashboard's sheet functions, and
// the language, rights and masking in deps are set before that. Many names contain markup tags,
// which should be readable as text in the pictures.
class Screenshots : public OrdersScreensTest
{
};

// The six products differ where the cards can differ: prices rise from 45000 to 95000 in steps of
// 10000, every second one starting with the first has the promotion flag, and the third passes 0
// where the others pass 20 to 25.
nlohmann::json screenshotCatalogue()
{
    nlohmann::json data = nlohmann::json::array();
    const char *names[] = {"Trà xanh Thái Nguyên", "Cà phê <b>rang</b> xay",
                           "Bánh quy bơ",          "Mật ong rừng",
                           "Nước ép cam",          "Sữa hạt điều"};
    // The bound must match the number of names above, since i indexes that array.
    for (int i = 0; i < 6; ++i) {
        nlohmann::json product = catalogueProduct(i + 1, 45000 + 10000 * i, i == 2 ? 0 : 20 + i);
        product["name"] = names[i];
        product["promotion"] = i % 2 == 0 ? 1 : 0;
        data.push_back(product);
    }
    return {{"meta", {{"page", 1}, {"totalPage", 1}}}, {"data", data}};
}

// Receipt i has i items, so the third is the fullest one. Item j counts from 0 and has quantity j
// + 1 and sales of 1250000 times that, which gives 3 and 3750000 for the last item.
nlohmann::json purchaseHistory()
{
    nlohmann::json details = nlohmann::json::array();
    for (int i = 1; i <= 3; ++i) {
        nlohmann::json items = nlohmann::json::array();
        for (int j = 0; j < i; ++j)
            items.push_back({{"order_code", "SP" + std::to_string(j + 1)},
                             {"item_name", "Váy hoa nhí " + std::to_string(j + 1)},
                             {"quantity", j + 1},
                             {"sales", 1250000 * (j + 1)}});
        details.push_back({{"receipt_id", "HD00" + std::to_string(i)},
                           {"order_date", "2024-05-0" + std::to_string(i)},
                           {"items", items}});
    }
    return {{"meta", {{"next", nullptr}}},
            {"data", {{"customer_name", "Lan"}, {"purchase_details", details}}}};
}

} // namespace

TEST_F(Screenshots, PurchaseHistoryAndItsDetail)
{
    backend.on("GET", QStringLiteral("/apiv2/daruvoda/search/order"),
               FakeResponse::json(purchaseHistory()));
    // This screen's state machine is not part of deps, so it is put together here. The base
    // address is supplied by a function that returns the fake backend's address, which sends the
    // requests there.
    auto bloc = std::make_shared<SearchOrderBloc>(std::make_shared<SearchOrderRepositoryImp>(
        http, ApiBaseUrl([this]() -> std::optional<QString> { return backend.address(); })));
    auto *screen = push(
        new SearchOrderScreen(QStringLiteral("0901234567"), QStringLiteral("Zara"), bloc, true));
    ASSERT_TRUE(waitUntil([&] { return screen->rows().size() == 3; }, 5000));
    saveScreenshot(&window, QStringLiteral("orders_purchase_history"), 80);
    // The third row has the most items, so its detail shows the longest list. The index is valid
    // because the wait above has asserted three rows.
    screen->rows()[2]->open();
    spin(60);
    saveScreenshot(&window, QStringLiteral("orders_purchase_detail"), 80);
}

TEST_F(Screenshots, ProductCatalogue)
{
    deps.vietnamese = true;
    backend.on("GET", QString::fromLatin1(kProductsPath),
               FakeResponse::json(screenshotCatalogue()));
    // Two of the six catalogue products are also in the cart, with quantities 2 and 1, so the
    // picture shows the catalogue beside a cart that is not empty.
    fillCart({cartLine(1, 45000, "VND", 2), cartLine(2, 55000, "VND")});
    auto *list = push(new ProductList(deps, {}, activeWindowUnit(false), activeWindowUnit(true)));
    ASSERT_TRUE(waitUntil([&] { return list->cardCount() == 6; }, 5000));
    saveScreenshot(&window, QStringLiteral("orders_product_catalogue"), 400);
}

// The product has a discount, a tax rate and both limits, 2 and 10, so the parts of the picker
// that depend on them have values to show.
TEST_F(Screenshots, ProductPicker)
{
    deps.vietnamese = true;
    Product product;
    product.id = 3;
    product.name = QStringLiteral("Cà phê rang xay");
    product.price = 100;
    product.discount = 10;
    product.tax.rate = 10;
    product.currency = QStringLiteral("USD");
    product.minQuantity = 2;
    product.maxQuantity = 10;
    // The product travels inside a QVariant, and the empty braces mean that no callback receives a
    // result.
    MyDashboardBottomSheet::showProductPicker(navigator, {}, QVariant::fromValue(product),
                                              activeWindowUnit(false), activeWindowUnit(true),
                                              true);
    ASSERT_TRUE(waitUntil([&] { return window.findChild<ProductPicker *>() != nullptr; }, 3000));
    saveScreenshot(&window, QStringLiteral("orders_product_picker"), 500);
}

TEST_F(Screenshots, CartsSheet)
{
    deps.vietnamese = true;
    Cart tea = cartLine(1, 45000, "VND", 2, 1, 10);
    tea.productName = QStringLiteral("Trà xanh Thái Nguyên");
    tea.note = QStringLiteral("Gói quà, giao buổi sáng");
    Cart coffee = cartLine(2, 12.5, "USD", 1);
    coffee.productName = QStringLiteral("Cà phê <b>rang</b> xay");
    // As doubles, 0.7 times 3 is 2.0999999999999996, so an amount computed from this line has to
    // be rounded for display.
    Cart honey = cartLine(3, 0.7, "USD", 3);
    honey.productName = QStringLiteral("Mật ong rừng");
    fillCart({tea, coffee, honey});
    // Products 1 and 2 are passed as already chosen and honey is not, so the sheet shows both
    // ticked and unticked cards. The wait below asks for three cards with two of them checked. The
    // callback does nothing, as the sheet is never submitted.
    MyDashboardBottomSheet::showCartList({1, 2}, navigator, [](const QVariant &) {});
    ASSERT_TRUE(waitUntil(
        [&] {
            auto *list = window.findChild<MyCartList *>();
            return list && list->cards().size() == 3 && list->checkedLines().size() == 2;
        },
        3000));
    saveScreenshot(&window, QStringLiteral("orders_carts_sheet"), 500);
}

TEST_F(Screenshots, OrderAndProductCards)
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("cardsPage"));
    // The attribute makes the plain widget paint its style sheet background. The selector names
    // this one object, so the grey does not spread to the cards inside.
    page->setAttribute(Qt::WA_StyledBackground, true);
    page->setStyleSheet(QStringLiteral("#cardsPage { background: #F5F5F5; }"));
    auto *column = new QVBoxLayout(page);
    const RelativeUnit sx = activeWindowUnit(false);
    const RelativeUnit sy = activeWindowUnit(true);
    Order order;
    order.code = QStringLiteral("DH0031");
    order.customerName = QStringLiteral("Nguyễn Thị <i>Lan</i>");
    order.creator.fullName = QStringLiteral("Trần Tú");
    order.updater.fullName = QStringLiteral("Lê Hà");
    order.status.id = 7;
    order.status.name = QStringLiteral("Hoàn thành");
    order.currency = QStringLiteral("VND");
    order.totalPriceTax = 1250000;
    NoteHistory first;
    first.note = QStringLiteral("Khách hẹn giao chiều thứ bảy");
    // The same note is entered twice, which gives the card a history of more than one entry.
    order.noteHistory = {first, first};
    order.serviceMonth = {QStringLiteral("01/2025"), QStringLiteral("02/2025")};
    column->addWidget(new OrderInfoCard(order, shell, true, {}, sx, sy));
    auto *products = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
        Product product;
        product.id = i + 1;
        product.name = i == 0 ? QStringLiteral("Mật ong rừng") : QStringLiteral("Bánh quy bơ");
        product.price = 100000;
        product.discount = 10000;
        product.tax.rate = 10;
        product.currency = QStringLiteral("VND");
        // The two cards differ in name and maximum only: 12 for the first and 0 for the second.
        // Price, discount, tax and promotion are equal, so any other difference in the picture
        // comes from the maximum.
        product.maxQuantity = i == 0 ? 12 : 0;
        product.promotion = 1;
        ProductInfoCard::Options options;
        options.mayCreateOrder = true;
        auto *card = new ProductInfoCard(product, options, sx, sy);
        // Both cards get the same height in scaled units, so they line up in the row whatever
        // their content asks for.
        card->setFixedHeight(int(sy(320)));
        products->addWidget(card);
    }
    column->addLayout(products);
    // The stretch takes the free space below, so the cards stay at the top and are not pulled
    // apart to fill the window.
    column->addStretch(1);
    push(page);
    saveScreenshot(&window, QStringLiteral("orders_cards"), 400);
}

// The orders vary by index: status ids are 1, 3 and 5, and the totals are 1250000 VND, 120.5 USD
// and 3750000 VND. Only the last has a service month, where the braces around one string make an
// array and not a bare string.
TEST_F(Screenshots, OrderListAndNotes)
{
    deps.vietnamese = true;
    nlohmann::json data = nlohmann::json::array();
    const char *names[] = {"Nguyễn Thị Lan", "Trần <b>Minh</b>", "Lê Hà"};
    for (int i = 0; i < 3; ++i)
        data.push_back(
            {{"id_order", i + 1},
             {"code", "DH00" + std::to_string(i + 1)},
             {"customer_name", names[i]},
             {"currency", i == 1 ? "USD" : "VND"},
             {"total_price_tax", i == 1 ? 120.5 : 1250000.0 * (i + 1)},
             {"status", {{"id", 1 + 2 * i}, {"name", i == 0 ? "Mới" : "Đã giao"}}},
             {"creator", {{"full_name", "Trần Tú"}}},
             {"updater", {{"full_name", "Lê Hà"}}},
             {"noteHistory",
              {{{"note", "Khách hẹn giao chiều thứ bảy"}}, {{"note", "Gọi lại sau"}}}},
             {"serviceMonth", i == 2 ? nlohmann::json{"01/2025"} : nlohmann::json::array()}});
    backend.on("GET", QStringLiteral("/apiv2/order"),
               FakeResponse::json({{"meta", {{"page", 1}, {"totalPage", 1}}}, {"data", data}}));
    auto *list = push(new OrderList(deps, activeWindowUnit(false), activeWindowUnit(true)));
    ASSERT_TRUE(waitUntil([&] { return list->cardCount() == 3; }, 5000));
    saveScreenshot(&window, QStringLiteral("orders_order_list"), 400);
    // The sheet takes its notes as a QVariantList, so each note is wrapped. The list is separate
    // from the orders above and has a third note with markup.
    QVariantList notes;
    for (const char *text :
         {"Khách hẹn giao chiều thứ bảy", "Gọi lại sau", "Đã xác nhận <i>địa chỉ</i>"}) {
        NoteHistory note;
        note.note = QString::fromUtf8(text);
        notes << QVariant::fromValue(note);
    }
    MyDashboardBottomSheet::showOrderNotes(navigator, notes, activeWindowUnit(false),
                                           activeWindowUnit(true));
    ASSERT_TRUE(waitUntil([&] { return window.findChild<OrderNotes *>() != nullptr; }, 3000));
    saveScreenshot(&window, QStringLiteral("orders_order_notes"), 500);
}

// The sheet is filled through the form's own methods, without a customer list or catalogue. The
// rights and the masking rule are set before it opens, and only the stores have an answer of their
// own here.
TEST_F(Screenshots, OrderCreatingSheetWithTwoCurrencies)
{
    deps.vietnamese = true;
    deps.permissions = [] {
        PermissionsChecker rights;
        rights.createOrder = true;
        rights.listCustomer = true;
        rights.createCustomer = true;
        return rights;
    };
    deps.masking = [] {
        HidePhoneNumberOptions rule;
        rule.prefix = 3;
        return rule;
    };
    backend.on("GET", QStringLiteral("/apiv2/order/get-stores"),
               FakeResponse::json({{"data", {{{"id", 2}, {"name", "Cửa hàng Quận 1"}}}}}));
    deps.items->add(GetOrderItemsEvent{});
    MyDashboardBottomSheet::showOrderCreating(navigator);
    ASSERT_TRUE(waitUntil([&] { return window.findChild<OrderCreating *>() != nullptr; }, 3000));
    spin(150);
    // The form is looked up again after the pause, because the one found by the wait may be the
    // copy that the sheet only measures.
    auto *form = window.findChild<OrderCreating *>();
    ASSERT_NE(form, nullptr);
    customers::Customer customer;
    customer.id = 57;
    customer.name = QStringLiteral("Nguyễn <b>Thị</b> Lan");
    customer.phone = {QStringLiteral("0901234567")};
    form->onCustomerChosen(customer);
    Cart tea = cartLine(1, 45000, "VND", 2);
    tea.productName = QStringLiteral("Trà xanh Thái Nguyên");
    tea.tax = 10;
    tea.note = QStringLiteral("Gói quà");
    // This line is in another currency than the tea, so the footer has two totals to show and not
    // one sum.
    Cart honey = cartLine(2, 12.5, "USD", 3);
    honey.productName = QStringLiteral("Mật ong rừng");
    form->onProductsChosen(tea, false);
    form->onProductsChosen(honey);
    saveScreenshot(&window, QStringLiteral("orders_order_creating"), 400);
    // The footer with the total of each currency.
    QScrollBar *bar = form->sections()->verticalScrollBar();
    // The maximum is read only now, after both lines were added and the first picture was taken,
    // so it covers the full height. Going there brings the end of the form into view.
    bar->setValue(bar->maximum());
    saveScreenshot(&window, QStringLiteral("orders_order_creating_totals"), 200);
}
