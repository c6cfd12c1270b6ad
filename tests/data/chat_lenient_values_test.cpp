/*
 * Checks four small conversions that turn loosely typed values into integers, text or bytes, each
 * with a table of inputs and exact results. They differ in how they report bad input:
 * intFromDynamic gives 0, pushWholeInt gives no value and decodeBase64OrEmpty gives empty bytes. A
 * caller that must tell a real 0 from an unreadable one therefore needs pushWholeInt.
 */
#include "data/chat/lenient_values.h"

#include <gtest/gtest.h>
#include <limits>

using namespace zara;
using nlohmann::json;

TEST(LenientValues, IntFromDynamicReadsIntegersAndIntegerTexts)
{
    constexpr auto max = std::numeric_limits<std::int64_t>::max();
    constexpr auto min = std::numeric_limits<std::int64_t>::min();
    // Hex is accepted with a sign, so "-0x10" is -16. Values outside 64 signed bits give 0 and do
    // not wrap: "0x8000000000000000" is one above max. Reals give 0 even when whole.
    const std::vector<std::pair<json, std::int64_t>> cases = {
        {7, 7},
        {-7, -7},
        {"42", 42},
        {"-5", -5},
        {"+5", 5},
        {" 8 ", 8},
        {"\t9\n", 9},
        {"0x1F", 31},
        {"0X1f", 31},
        {"-0x10", -16},
        {"9223372036854775807", max},
        {"-9223372036854775808", min},
        {"9223372036854775808", 0},
        {"0x8000000000000000", 0},
        {json(18446744073709551615ULL), 0},
        {"abc", 0},
        {"15a", 0},
        {"12.0", 0},
        {"0x", 0},
        {"", 0},
        {"-", 0},
        {12.0, 0},
        {15.7, 0},
        {true, 0},
        {nullptr, 0},
        {json::array({1}), 0},
        {json::object(), 0},
    };
    for (const auto &[value, expected] : cases)
        EXPECT_EQ(intFromDynamic(value), expected) << value.dump();
}

TEST(LenientValues, PushWholeIntTakesDecimalTextFormsOnly)
{
    // Hex is refused here, unlike above, and so is a text too long for 64 bits.
    const std::vector<std::pair<json, std::optional<std::int64_t>>> cases = {
        {"1", 1},
        {" 42 ", 42},
        {"-3", -3},
        {"+3", 3},
        {7, 7},
        {"a", std::nullopt},
        {"", std::nullopt},
        {"1.5", std::nullopt},
        {"0x1F", std::nullopt},
        {7.0, std::nullopt},
        {true, std::nullopt},
        {nullptr, std::nullopt},
        {"99999999999999999999", std::nullopt},
    };
    for (const auto &[value, expected] : cases)
        EXPECT_EQ(pushWholeInt(value), expected) << value.dump();
}

TEST(LenientValues, PushTextForm)
{
    // A whole real keeps its fraction, so 2.0 becomes "2.0" and not "2".
    const std::vector<std::pair<json, QString>> cases = {
        {"x", "x"}, {5, "5"}, {2.0, "2.0"}, {1.5, "1.5"}, {true, "true"}, {nullptr, "null"},
    };
    for (const auto &[value, expected] : cases)
        EXPECT_EQ(pushTextForm(value), expected) << value.dump();
}

TEST(LenientValues, Base64FailuresGiveEmptyBytes)
{
    // Decoding is all or nothing: "aGVsbG8=x" starts with a valid "hello" but gives no bytes.
    const std::vector<std::pair<QString, QByteArray>> cases = {
        {"aGVsbG8=", "hello"},
        {"", ""},
        {"!!!!", ""},
        {"aGVsbG8=x", ""},
        {QString::fromUtf8("aGVs\xC3\xA9"), ""},
    };
    for (const auto &[text, expected] : cases)
        EXPECT_EQ(decodeBase64OrEmpty(text), expected) << text.toStdString();
}
