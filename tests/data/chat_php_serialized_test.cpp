/*
 * Feeds PHP-serialized text to the scanner and compares the key/value pairs that come back. The
 * scanner is held to a flat reading: tokens are picked out from left to right without following
 * the array structure, a string with no key pending becomes the key, and the next value token
 * completes the pair. A table covers the pairing rules; the other tests cover integer overflow,
 * very large inputs and the step from pairs to a JSON object.
 */
#include "data/chat/php_serialized_scanner.h"

#include <gtest/gtest.h>
#include <string>

using namespace zara;
using Nulls = PhpSerializedScanner::NullTokens;
using nlohmann::json;

namespace {

struct ScanCase
{
    const char *name;
    std::string text;
    Nulls nulls;
    json expected; // an array of [key, value] pairs, in result order
};

// Gives a list of two-element arrays instead of an object, because nlohmann::json sorts an
// object's keys and the order of the pairs would no longer be compared.
json pairsOf(const PhpSerializedScanner::Pairs &pairs)
{
    auto out = json::array();
    for (const auto &[k, v] : pairs)
        out.push_back(json::array({k, v}));
    return out;
}

} // namespace

TEST(PhpSerializedScanner, CollectsPairsFromTokensLeftmostFirst)
{
    // In the integer-key row, i:0 finds no key pending and is ignored, "A" becomes the key, i:1
    // its value, and "B" is a key left without a value, so it is dropped. In the repeated-key row
    // the second "a" replaces "x" with "y" but stays ahead of "b".
    const std::vector<ScanCase> cases = {
        {"flat array", R"(a:2:{s:8:"userName";s:1:"A";s:9:"agentName";s:1:"B";})", Nulls::Skip,
         R"([["userName","A"],["agentName","B"]])"_json},
        {"integer keys: values pair up, last one dropped", R"(a:2:{i:0;s:1:"A";i:1;s:1:"B";})",
         Nulls::Skip, R"([["A",1]])"_json},
        {"boolean skipped, key waits", R"(s:8:"userName";b:1;s:1:"A";)", Nulls::Skip,
         R"([["userName","A"]])"_json},
        {"nested array flattened", R"(s:4:"data";a:1:{s:1:"k";s:1:"v";})", Nulls::Skip,
         R"([["data","k"]])"_json},
        {"declared length ignored", R"(s:99:"userName";s:1:"A";)", Nulls::Skip,
         R"([["userName","A"]])"_json},
        {"empty text", "", Nulls::Skip, json::array()},
        {"no tokens", "hello {} b:0; d:1.5;", Nulls::Skip, json::array()},
        {"quote-semicolon ends a value early", R"(s:3:"key";s:6:"x";y:z";)", Nulls::Skip,
         R"([["key","x"]])"_json},
        {"empty string value", R"(s:1:"k";s:0:"";)", Nulls::Skip, R"([["k",""]])"_json},
        {"line feed: not a token there, scan goes on inside", "s:3:\"a\nb\";s:1:\"k\";s:1:\"v\";",
         Nulls::Skip, R"([["k","v"]])"_json},
        {"U+2028 inside a value",
         "s:3:\"a\xE2\x80\xA8"
         "b\";s:1:\"k\";s:1:\"v\";",
         Nulls::Skip, R"([["k","v"]])"_json},
        {"non-ASCII value kept whole", "s:1:\"k\";s:4:\"Tr\xE1\xBA\xA7n\";", Nulls::Skip,
         json::array({json::array({"k", "Tr\xE1\xBA\xA7n"})})},
        {"repeated key keeps first position", R"(s:1:"a";s:1:"x";s:1:"b";i:2;s:1:"a";s:1:"y";)",
         Nulls::Skip, R"([["a","y"],["b",2]])"_json},
        {"integer with no key pending ignored", R"(i:5;s:1:"a";i:6;)", Nulls::Skip,
         R"([["a",6]])"_json},
        {"negative integer is no token", R"(s:1:"a";i:-5;s:1:"b";)", Nulls::Skip,
         R"([["a","b"]])"_json},
        {"upper-case letters are no tokens", R"(S:1:"a";I:2;s:1:"k";s:1:"v";)", Nulls::Skip,
         R"([["k","v"]])"_json},
        {"largest integer", R"(s:1:"n";i:9223372036854775807;)", Nulls::Skip,
         R"([["n",9223372036854775807]])"_json},
        {"null skipped when not read", R"(s:1:"a";N;s:1:"b";)", Nulls::Skip, R"([["a","b"]])"_json},
        {"null stored when read", R"(s:1:"a";N;s:1:"b";)", Nulls::Read, R"([["a",null]])"_json},
        {"null without key clears nothing", R"(N;s:1:"a";s:1:"b";)", Nulls::Read,
         R"([["a","b"]])"_json},
    };
    for (const auto &c : cases)
        EXPECT_EQ(pairsOf(PhpSerializedScanner::scan(c.text, c.nulls)), c.expected) << c.name;
}

TEST(PhpSerializedScanner, IntegerBeyondSixtyFourBitsFails)
{
    // The first number is 2^63, one more than the largest signed 64-bit value. The second has no
    // key pending and would be ignored if it were small, yet it must throw too.
    for (const char *text : {R"(s:1:"a";i:9223372036854775808;)", "i:99999999999999999999999;"})
        EXPECT_THROW(PhpSerializedScanner::scan(text), std::out_of_range) << text;
}

TEST(PhpSerializedScanner, HostileInputIsScannedInOnePass)
{
    // Each input would take minutes with a scan that restarts per token or per key.
    const std::size_t n = 100000;
    // The array openers are not tokens, so only the pair at the very end counts, however deep it
    // lies.
    std::string deep;
    for (std::size_t i = 0; i < n; ++i)
        deep += "a:1:{";
    deep += R"(s:1:"k";s:1:"v";)";
    EXPECT_EQ(pairsOf(PhpSerializedScanner::scan(deep)), R"([["k","v"]])"_json);

    // The text never contains a quote followed by a semicolon, so no string ends and no token is
    // found.
    std::string unterminated;
    for (std::size_t i = 0; i < n; ++i)
        unterminated += "s:1:\"";
    EXPECT_TRUE(PhpSerializedScanner::scan(unterminated).empty());

    std::string broken; // every value is cut by a line break before its end
    for (std::size_t i = 0; i < n; ++i)
        broken += "s:1:\"x\n";
    broken += "\";";
    EXPECT_TRUE(PhpSerializedScanner::scan(broken).empty());

    // The keys k0 to k99999 are all different, so each pair must survive and the size must equal
    // n.
    std::string manyKeys;
    for (std::size_t i = 0; i < n; ++i)
        manyKeys += "s:1:\"k" + std::to_string(i) + "\";i:1;";
    EXPECT_EQ(PhpSerializedScanner::scan(manyKeys).size(), n);

    // The declared length has too many digits for a 64-bit integer. It must not raise the
    // out-of-range error that an oversized i: value does.
    const std::string hugeLength = R"(s:99999999999999999999999999999999:"k";s:1:"v";)";
    EXPECT_EQ(pairsOf(PhpSerializedScanner::scan(hugeLength)), R"([["k","v"]])"_json);
}

TEST(PhpSerializedScanner, ToObjectKeepsTheValues)
{
    // Nulls::Read matters here: with Nulls::Skip the key "b" would never get a value and would be
    // missing from the object.
    const auto object = PhpSerializedScanner::toObject(
        PhpSerializedScanner::scan(R"(s:1:"a";i:3;s:1:"b";N;)", Nulls::Read));
    EXPECT_EQ(object, R"({"a":3,"b":null})"_json);
}
