// The order, product and cart records and the order and product repositories against the fake
// HTTPS backend: defaults and strict reading, the queries with their bare keys, the creation body
// in its key order and the option lists.
#include "orders/cart/cart.h"
#include "orders/orders_backend_test.h"
#include "orders/product/product.h"

using namespace zara;
using namespace zara::orders;
using namespace zara::test;
using nlohmann::json;

namespace {

// Takes an ordered_json because that type keeps the order of insertion; a plain json sorts its
// keys and would hide a wrong order.
std::vector<std::string> keysOf(const nlohmann::ordered_json &object)
{
    std::vector<std::string> keys;
    for (const auto &[key, value] : object.items())
        keys.push_back(key);
    return keys;
}

json pageOf(const json &items, int totalPage)
{
    return {{"meta", {{"totalPage", totalPage}}}, {"data", items}};
}

using OrderDataTest = OrdersBackendTest;

} // namespace

TEST(OrderRecords, MissingAndNullKeysTakeDefaultsAndWrongKindsFailTheRead)
{
    // Covers a key that is missing, one that is null and a number of another kind. None of them
    // fails the read: 12.7 becomes 12, and a null status or creator becomes an empty record.
    const Order bare =
        fromJson<Order>(json{{"id_order", 12.7}, {"status", nullptr}, {"creator", nullptr}});
    EXPECT_EQ(bare.id, 12) << "a fraction is cut toward zero";
    EXPECT_EQ(bare.idCustomer, -1);
    EXPECT_EQ(bare.createdAt, 0);
    EXPECT_TRUE(bare.customerName.isEmpty());
    EXPECT_TRUE(bare.products.isEmpty() && bare.noteHistory.isEmpty());
    EXPECT_EQ(bare.status, IdName{});
    EXPECT_EQ(bare.creator, User{});
    EXPECT_EQ(bare.updater.id, -1);

    // Numbers convert where the field needs it: the rate 8.5 is cut to 8 and the integer price 120
    // becomes 120.0. A null limit gives the same -1 as a missing one.
    const Product product = fromJson<Product>(json{{"id", 4},
                                                   {"max_quantity", nullptr},
                                                   {"tax", {{"rate", 8.5}}},
                                                   {"price", 120},
                                                   {"category", {{"id", 3}, {"name", "Da"}}}});
    EXPECT_EQ(product.maxQuantity, -1);
    EXPECT_EQ(product.unit, -1);
    EXPECT_EQ(product.minQuantity, 0);
    EXPECT_EQ(product.tax, (Tax{-1, 8, QString()}));
    EXPECT_EQ(product.price, 120.0);
    // The category's id stays a json value, so the comparison needs one too and the kind of the id
    // is preserved.
    EXPECT_EQ(product.category.id, json(3));
    EXPECT_EQ(product.category.name, "Da");
    EXPECT_TRUE(product.category.nameEn.isEmpty());
    // Zero must stay apart from -1, which the cart tests use for no limit; a default that
    // swallowed zero would lift the limit.
    EXPECT_EQ(fromJson<Product>(json{{"max_quantity", 0}}).maxQuantity, 0) << "a limit of zero";

    // One wrong value anywhere fails the whole order, also deep inside: a text as id, a number in
    // a list of texts, a text price within a product, a list where an object belongs.
    const json wrong[] = {{{"id_order", "12"}},
                          {{"serviceMonth", {1}}},
                          {{"products", {{{"product_price", "1"}}}}},
                          {{"status", json::array()}}};
    for (const json &value : wrong)
        EXPECT_THROW(fromJson<Order>(value), RecordReadError) << value.dump();
    EXPECT_THROW(fromJson<Product>(json{{"price", "120"}}), RecordReadError);
    // A boolean is not taken for a number.
    EXPECT_THROW(fromJson<Cart>(json{{"quantity", true}}), RecordReadError);
}

TEST(OrderRecords, WrittenRecordsReadBackEqualAndCartLinesKeepTheirKeyOrder)
{
    Order order = fromJson<Order>(orderJson(7));
    // Fills fields that orderJson leaves out, nested records and non-ASCII text among them, so
    // that the round trip below compares more than defaults.
    order.noteHistory = {NoteHistory{1, 7, 2, 3, -1, 3, QStringLiteral("gọi lại"), 1700000000}};
    order.serviceMonth = {QStringLiteral("2024-05")};
    order.status = IdName{json(2), QStringLiteral("Mới"), QStringLiteral("New"), QString()};
    order.creator.fullName = QStringLiteral("Lan");
    EXPECT_EQ(fromJson<Order>(toJson(order)), order);
    // The id goes out under the key it is read from. Written as "id", it would come back as the
    // default -1.
    EXPECT_TRUE(toJson(order).contains("id_order"));
    EXPECT_FALSE(toJson(order).contains("id"));
    const Product product = fromJson<Product>(productJson(3));
    EXPECT_EQ(fromJson<Product>(toJson(product)), product);

    Cart line;
    line.idProduct = 9;
    line.quantity = 2;
    line.note = QStringLiteral("B");
    const auto written = toJson<nlohmann::ordered_json>(line);
    EXPECT_EQ(keysOf(written),
              (std::vector<std::string>{"id_product", "product_name", "unit", "quantity",
                                        "minProductQuantity", "maxProductQuantity", "tax",
                                        "base_price", "discount", "note", "currency"}));
    // Turning the record into a plain json sorts its keys, which shows that reading depends on the
    // names and not on their order.
    EXPECT_EQ(fromJson<Cart>(json(written)), line);

    OrderCreatingEntity entity{3, 57, 2, 8, {line}};
    const nlohmann::ordered_json body = entity.toJson();
    EXPECT_EQ(keysOf(body), (std::vector<std::string>{"parent", "id_customer", "id_store",
                                                      "id_service", "cart"}));
    // The body holds its lines in the same ordered form as a line written alone.
    EXPECT_EQ(body["cart"][0], written);
}

TEST_F(OrderDataTest, ListQueriesCarryEveryKeyAndAbsentValuesAsBareKeys)
{
    backend.on("GET", "/apiv2/order", FakeResponse::json(pageOf(json::array({orderJson(1)}), 4)));
    backend.on("GET", "/apiv2/order/get-products",
               FakeResponse::json(pageOf(json::array({productJson(1)}), 2)));
    struct Case
    {
        const char *name;
        // A function and not a running task, so that a row's request goes out when the loop
        // reaches it and lastRequest belongs to that row.
        std::function<QCoro::Task<int>()> request;
        const char *path;
        const char *query;
    };
    // Brings the two repositories' different page types to one number, which lets orders and
    // products share the table. -1 marks a page without data, apart from an empty one with 0.
    auto sizeOf = [](auto task) -> QCoro::Task<int> {
        auto page = co_await task;
        co_return page.data ? int(page.data->size()) : -1;
    };
    // An absent keyword or category still appears as a key without "=". In the encoded row the
    // blank becomes "+" and the ampersand "%26", so "Lan Anh&1" stays a single value instead of
    // starting another parameter.
    const Case cases[] = {
        {"first page", [&] { return sizeOf(orderRepository->getOrderList(1)); }, "/apiv2/order",
         "page=1&keyword"},
        {"plain page 3", [&] { return sizeOf(orderRepository->getOrderList(3)); }, "/apiv2/order",
         "page=3&keyword"},
        {"search page 2",
         [&] { return sizeOf(orderRepository->getOrderList(2, QStringLiteral("an"))); },
         "/apiv2/order", "page=2&keyword=an"},
        {"encoded keyword",
         [&] { return sizeOf(orderRepository->getOrderList(1, QStringLiteral("Lan Anh&1"))); },
         "/apiv2/order", "page=1&keyword=Lan+Anh%261"},
        {"catalogue", [&] { return sizeOf(productRepository->getProductList(std::nullopt, 1)); },
         "/apiv2/order/get-products", "page=1&id_category&keyword"},
        {"category 7", [&] { return sizeOf(productRepository->getProductList(7, 2)); },
         "/apiv2/order/get-products", "page=2&id_category=7&keyword"},
        {"search in category",
         [&] { return sizeOf(productRepository->getProductList(7, 1, QStringLiteral("ao"))); },
         "/apiv2/order/get-products", "page=1&id_category=7&keyword=ao"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(awaitReply(c.request()), 1);
        EXPECT_EQ(backend.lastRequest().method, "GET");
        EXPECT_EQ(backend.lastRequest().path, c.path);
        EXPECT_EQ(backend.lastRequest().rawQuery, c.query);
    }

    // One order that does not read fails the whole page.
    backend.on("GET", "/apiv2/order",
               FakeResponse::json(pageOf(json::array({orderJson(1), {{"id_order", "12"}}}), 1)));
    EXPECT_THROW(awaitReply(orderRepository->getOrderList(1)), RecordReadError);
    backend.on("GET", "/apiv2/order", FakeResponse::empty(200));
    EXPECT_ANY_THROW(awaitReply(orderRepository->getOrderList(1))) << "an answer without body";
    // A list instead of an object, JSON that breaks off and a page of HTML all surface as the same
    // error as a field of the wrong kind, so callers have one type to handle.
    for (const char *body : {"[]", "{\"data\": [", "<html>"}) {
        backend.on("GET", "/apiv2/order/get-products", FakeResponse::text(body));
        EXPECT_THROW(awaitReply(productRepository->getProductList(std::nullopt, 1)),
                     RecordReadError)
            << body;
    }
}

TEST_F(OrderDataTest, CreationPostsTheBodyInItsKeyOrderAndNeedsData)
{
    backend.on("POST", "/apiv2/order/create", FakeResponse::json({{"data", orderJson(31)}}));
    Cart line;
    line.idProduct = 9;
    line.productName = QStringLiteral("Áo");
    line.quantity = 2;
    line.basePrice = 10.5;
    const OrderCreatingEntity entity{3, 57, 2, 8, {line}};
    const Order created = awaitReply(orderRepository->createAnOrder(entity));
    EXPECT_EQ(created.id, 31);
    const CapturedRequest request = backend.lastRequest();
    // Compared by its beginning, which leaves room for a charset after the type.
    EXPECT_TRUE(request.header("Content-Type").startsWith("application/json"));
    // Compared as raw text, because parsing the body would lose the key order under test. The
    // fields that the line leaves unset are sent too, with their defaults: unit -1 and minimum 0.
    // "Áo" travels as plain UTF-8 and not as an escape.
    EXPECT_TRUE(request.body.startsWith(
        R"({"parent":3,"id_customer":57,"id_store":2,"id_service":8,"cart":[{"id_product":9,)"
        R"("product_name":"Áo","unit":-1,"quantity":2,"minProductQuantity":0,)"))
        << request.body.constData();

    // Null data counts as no order, so the call throws instead of returning an Order made of
    // defaults.
    backend.on("POST", "/apiv2/order/create",
               FakeResponse::json({{"success", false}, {"errors", {"x"}}, {"data", nullptr}}));
    EXPECT_ANY_THROW(awaitReply(orderRepository->createAnOrder(entity)));
}

TEST_F(OrderDataTest, OptionListsNeedTheirDataButMayBeEmpty)
{
    backend.on("GET", "/apiv2/order/get-payments",
               FakeResponse::json({{"data", {{{"id", 1}, {"name", "Tiền mặt"}}}}}));
    // The answer says success false and is still read, as it has data. The categories below show
    // the reverse: success true without data throws, while an empty list is a valid result.
    backend.on("GET", "/apiv2/order/get-stores",
               FakeResponse::json({{"success", false}, {"data", {{{"id", 4}, {"code", "S4"}}}}}));
    backend.on("GET", "/apiv2/order/get-categories", FakeResponse::json({{"data", json::array()}}));
    EXPECT_EQ(awaitReply(orderRepository->getPayments()).first().name, "Tiền mặt");
    EXPECT_EQ(awaitReply(orderRepository->getStores()).first(),
              (StoreOrder{4, QString(), QStringLiteral("S4"), QString()}));
    EXPECT_TRUE(awaitReply(orderRepository->getCategories()).isEmpty());
    backend.on("GET", "/apiv2/order/get-categories", FakeResponse::json({{"success", true}}));
    EXPECT_ANY_THROW(awaitReply(orderRepository->getCategories()));
}
