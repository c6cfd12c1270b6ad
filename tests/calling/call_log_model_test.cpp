// The live call event: the call detail as object or PHP-serialised text, nulls included.
#include "calling/call_log/call_log_model.h"

#include <functional>
#include <gtest/gtest.h>

using namespace zara;
using namespace zara::calling;
using nlohmann::json;

namespace {

// One row of the table: an input and the check to run on the model read from it. A row whose check
// is an empty function expects fromJson to throw RecordReadError instead.
struct Case
{
    const char *name;
    json input;
    std::function<void(const CallLogModel &)> check; // empty: the read fails
};

// Puts the detail under data.data inside an envelope whose other fields are readable, so a row
// passes or fails by its detail alone.
json withDetail(json detail)
{
    return {{"eventName", "call"}, {"userId", 5}, {"data", {{"object", "CALL"}, {"data", detail}}}};
}

// Shared by the object row and the PHP row, so both forms must give the same record. Fields not
// named here keep their defaults, and a stray value in one of them would break the equality.
const CallDetail kCall{.linkedId = "L1", .callKey = "K1", .phone = "0901"};

} // namespace

TEST(CallLogModel, ReadsTheCallDetailFromObjectOrPhpText)
{
    // Captures the expected detail by value, because the returned check runs long after this call
    // has ended. Passing nullopt asks that no detail was read at all, which differs from a detail
    // with empty fields.
    auto detailIs = [](std::optional<CallDetail> d) {
        return [d](const CallLogModel &m) { EXPECT_EQ(m.data.data, d); };
    };
    // The PHP rows pin a flat reading: values are paired in the order they come, with or without
    // the a:N:{...} wrapper. N takes a place as a value, but a boolean takes none. In the shifted
    // row the run is linkedId, L, callKey, K, phone, src, 100, dst, so phone becomes "src" and
    // "100" is paired with "dst".
    const std::vector<Case> cases = {
        {"no data",
         {{"eventName", "call"}},
         [](const CallLogModel &m) {
             EXPECT_EQ(m.data, CallLogData{});
             // Equality with a default CallLogData would also hold if that default carried a
             // detail, so its absence is checked separately.
             EXPECT_FALSE(m.data.data.has_value());
         }},
        {"null data",
         {{"data", nullptr}},
         [](const CallLogModel &m) { EXPECT_EQ(m.data, CallLogData{}); }},
        {"userId truncated",
         {{"userId", 12.9}, {"data", {{"from", -3.5}, {"to", 7}}}},
         [](const CallLogModel &m) {
             // Fractions are cut toward zero: 12.9 gives 12 and -3.5 gives -3, where rounding down
             // would give -4.
             EXPECT_EQ(m.userId, 12);
             EXPECT_EQ(m.data.from, -3);
             EXPECT_EQ(m.data.to, 7);
         }},
        {"detail object", withDetail({{"linkedId", "L1"}, {"callKey", "K1"}, {"phone", "0901"}}),
         detailIs(kCall)},
        {"detail PHP text",
         withDetail(
             R"(a:3:{s:8:"linkedId";s:2:"L1";s:7:"callKey";s:2:"K1";s:5:"phone";s:4:"0901";})"),
         detailIs(kCall)},
        {"null key counts as present", withDetail({{"linkedId", nullptr}, {"callKey", "K"}}),
         detailIs(CallDetail{.callKey = "K"})},
        {"PHP text without callKey", withDetail(R"(a:1:{s:8:"linkedId";s:2:"L1";})"),
         detailIs(std::nullopt)},
        {"PHP nulls: text empty, any value null",
         withDetail(R"(a:4:{s:8:"linkedId";s:1:"L";s:7:"callKey";s:1:"K";s:8:"callDate";N;)"
                    R"(s:12:"customerName";N;})"),
         detailIs(CallDetail{.linkedId = "L", .callKey = "K"})},
        {"PHP customer name kept as text",
         withDetail(
             R"(s:8:"linkedId";s:1:"L";s:7:"callKey";s:1:"K";s:12:"customerName";s:3:"Anh";)"),
         detailIs(CallDetail{.linkedId = "L", .callKey = "K", .customerName = "Anh"})},
        {"PHP boolean shifts the pairing",
         withDetail(R"(s:8:"linkedId";s:1:"L";s:7:"callKey";s:1:"K";s:5:"phone";b:1;)"
                    R"(s:3:"src";s:3:"100";s:3:"dst";)"),
         detailIs(CallDetail{.linkedId = "L", .callKey = "K", .phone = "src"})},
        {"detail number", withDetail(5), detailIs(std::nullopt)},
        {"detail list", withDetail(json::array()), detailIs(std::nullopt)},
        {"PHP integer phone",
         withDetail(R"(s:8:"linkedId";s:1:"L";s:7:"callKey";s:1:"K";)"
                    R"(s:5:"phone";i:901;)"),
         {}},
        {"PHP integer beyond 64 bits", withDetail(R"(s:1:"a";i:18446744073709551616;)"), {}},
        {"userId as text", {{"userId", "12"}}, {}},
        {"from as text", {{"data", {{"from", "1"}}}}, {}},
        {"data as a list", {{"data", json::array()}}, {}},
        {"text field as number", {{"message", 1}}, {}},
        {"detail text field as number", withDetail({{"linkedId", 1}, {"callKey", "K"}}), {}},
    };
    for (const auto &c : cases) {
        // The continue matters: calling an empty std::function would throw std::bad_function_call.
        if (!c.check) {
            EXPECT_THROW(CallLogModel::fromJson(c.input), RecordReadError) << c.name;
            continue;
        }
        // An unexpected exception is recorded under the row's name, and the remaining rows still
        // run.
        try {
            c.check(CallLogModel::fromJson(c.input));
        } catch (const std::exception &e) {
            ADD_FAILURE() << c.name << ": " << e.what();
        }
    }
}

TEST(CallLogModel, WritesAndReadsBackWithDeepAnyValues)
{
    // The inner braces become JSON trees: group is an object holding the array [1, 2], and
    // customerName is the array ["x", "y"].
    const auto model = CallLogModel::fromJson(
        {{"eventName", "call"},
         {"userId", 5},
         {"data",
          {{"group", {{"a", {1, 2}}}},
           {"data", {{"linkedId", "L"}, {"callKey", "K"}, {"customerName", {"x", "y"}}}}}}});
    const json written = toJson(model);
    EXPECT_TRUE(written["data"]["data"].is_object());
    // Going through dump and parse makes the comparison cover the written text, not just the tree
    // in memory.
    EXPECT_EQ(CallLogModel::fromJson(json::parse(written.dump())), model);

    auto other = model;
    // Same elements in another order: equality has to look inside the free-form value and respect
    // array order.
    other.data.data->customerName = json({"y", "x"});
    EXPECT_NE(other, model);
    // Only the start of the text is compared. Fields missing from the input show their defaults,
    // such as an empty message and from 0.
    EXPECT_TRUE(toText(model).startsWith("CallLogModel(eventName: call, message: , userId: 5, "
                                         "data: CallLogData(action: , object: , from: 0, to: 0, "));
}
