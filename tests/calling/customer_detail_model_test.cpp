// The customer panel record family: defaults of absent keys, number kinds, the untouched voucher
// codes, equality over lists, and failures on values of the wrong kind.
#include "calling/customer/models/customer_detail_model1.h"
#include "data/record/record_read_error.h"

#include <gtest/gtest.h>

using namespace zara;
using namespace zara::calling;
using nlohmann::json;

TEST(CustomerDetailModel1, absentKeysTakeTheirDefaults)
{
    const auto empty = fromJson<CustomerDetailModel1>(json::object());
    EXPECT_TRUE(empty.success);
    EXPECT_FALSE(empty.message);
    EXPECT_FALSE(empty.data);
    // A default record has success set to true, so an empty object reads as a successful answer
    // without data.
    EXPECT_EQ(empty, CustomerDetailModel1{});
    // An explicit null counts as an absent key, even for success, which falls back to true rather
    // than failing as a wrong kind.
    EXPECT_EQ(fromJson<CustomerDetailModel1>(
                  {{"success", nullptr}, {"message", nullptr}, {"data", nullptr}}),
              CustomerDetailModel1{});

    const auto named =
        fromJson<CustomerDetailModel1>({{"data", {{"customer_info", {{"name", "Lan"}}}}}});
    ASSERT_TRUE(named.data && named.data->customer_info);
    const CustomerInfo &info = *named.data->customer_info;
    EXPECT_EQ(info.name, QStringLiteral("Lan"));
    // QString compares a null and an empty text as equal, so this check accepts either as the
    // default.
    for (const QString *text :
         {&info.phone_1, &info.phone_2, &info.address, &info.card_code, &info.email, &info.rank,
          &info.first_purchase_date, &info.last_purchase_date})
        EXPECT_EQ(*text, QString());
    EXPECT_FALSE(info.birthday);
    EXPECT_FALSE(info.is_owner);
    EXPECT_FALSE(named.data->order_info);

    // Absent lists of the order information stay absent, an order's lines default to empty.
    const auto orders = fromJson<OrderInfo>({{"last_three_order", {json::object()}}});
    EXPECT_FALSE(orders.vouchers);
    EXPECT_FALSE(orders.top_10_sku_highest_sales);
    ASSERT_TRUE(orders.last_three_order);
    EXPECT_TRUE(orders.last_three_order->at(0).items.isEmpty());
    EXPECT_EQ(orders.last_three_order->at(0).total_amount, 0);
}

TEST(CustomerDetailModel1, numbersAndVoucherCodesReadAsSent)
{
    // Whole-number fields accept a fraction and cut it off: 7.9 becomes 7, where rounding would
    // give 8.
    const auto line = fromJson<LastThreeOrderItem>({{"quantity", 2.0}, {"total_discount", 7.9}});
    EXPECT_EQ(line.quantity, 2);
    EXPECT_EQ(line.total_discount, 7);
    const auto sku = fromJson<SkuSales>({{"g_code", "A1"}, {"sales", 3}});
    // This field stays a floating-point number, and an integer in the JSON is accepted for it.
    EXPECT_DOUBLE_EQ(sku.sales, 3.0);
    EXPECT_EQ(sku.g_code, QStringLiteral("A1"));

    EXPECT_TRUE(fromJson<Voucher>(json::object()).code.isEmpty());
    // The codes are held as raw JSON values, so a text and a number can stand in one list and each
    // keeps its kind. The value field, by contrast, is sent as text.
    const auto spa = fromJson<VoucherSpa>({{"code", {"X1", 42}}, {"value", "150000"}});
    ASSERT_EQ(spa.code.size(), 2);
    EXPECT_EQ(spa.code[0], json("X1"));
    EXPECT_EQ(spa.code[1], json(42));

    // The writer keeps the table's order and writes the absent fields as null.
    const auto written = toJson<nlohmann::ordered_json>(CustomerDetailModel1{});
    EXPECT_EQ(written.dump(), R"({"success":true,"message":null,"data":null})");
    EXPECT_TRUE(toText(CustomerDetailModel1{})
                    .startsWith(QStringLiteral("CustomerDetailModel1(success: ")));
}

TEST(CustomerDetailModel1, equalityFollowsListOrderAndWrongKindsFail)
{
    const json answer = {
        {"data",
         {{"order_info",
           {{"top_5_sku_highest_purchase", {{{"g_code", "A"}}, {{"g_code", "B"}}}},
            {"vouchers", {{{"name", "V1"}, {"code", {"1"}}}, {{"name", "V2"}}}}}}}}};
    // The two sides are parsed separately, so equality has to come from comparing the nested lists
    // by content.
    EXPECT_EQ(fromJson<CustomerDetailModel1>(answer), fromJson<CustomerDetailModel1>(answer));
    // Both lists hold the same two entries, A and B; only their order differs, and that alone must
    // make the records unequal.
    json swapped = answer;
    std::swap(swapped["data"]["order_info"]["top_5_sku_highest_purchase"][0],
              swapped["data"]["order_info"]["top_5_sku_highest_purchase"][1]);
    EXPECT_NE(fromJson<CustomerDetailModel1>(answer), fromJson<CustomerDetailModel1>(swapped));

    // Each entry has one wrong value: text for a flag, a number for a flag, text for a code list,
    // an object for a list of lines, text for a number. Four sit deep inside the answer, so an
    // error in a nested record must fail the whole read.
    const json wrongKinds[] = {
        {{"success", "yes"}},
        {{"data", {{"customer_info", {{"is_owner", 1}}}}}},
        {{"data", {{"order_info", {{"vouchers", {{{"code", "X1"}}}}}}}}},
        {{"data", {{"order_info", {{"last_three_order", {{{"items", json::object()}}}}}}}}},
        {{"data", {{"order_info", {{"top_10_sku_highest_sales", {{{"sales", "3"}}}}}}}}},
    };
    for (const json &bad : wrongKinds)
        EXPECT_THROW(fromJson<CustomerDetailModel1>(bad), RecordReadError) << bad.dump();
}
