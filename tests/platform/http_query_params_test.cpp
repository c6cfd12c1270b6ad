#include "platform/http/query_params.h"

#include <gtest/gtest.h>

using namespace zara;
using nlohmann::json;

namespace {

struct EncodeCase
{
    const char *name;
    QueryParams params;
    const char *expected;
};

} // namespace

TEST(QueryParams, EncodesEveryKindOfValue)
{
    QueryParams verbatim;
    verbatim.setVerbatim("from", "2024-03-01 00:00:00.000");

    const EncodeCase cases[] = {
        {"bare key without value", {{"page", 1}, {"keyword", nullptr}}, "page=1&keyword"},
        {"space as plus", {{"keyword", "ha noi"}}, "keyword=ha+noi"},
        {"literal plus encoded", {{"phone", "+84 90"}}, "phone=%2B84+90"},
        {"reserved characters", {{"q", "a&b=c?d/e#f%"}}, "q=a%26b%3Dc%3Fd%2Fe%23f%25"},
        {"unicode as UTF-8", {{"name", "Hà"}}, "name=H%C3%A0"},
        {"keys are encoded too", {{"id followers[]", 1}}, "id+followers%5B%5D=1"},
        {"booleans and numbers",
         {{"missed", false}, {"id", -7}, {"rate", 2.5}},
         "missed=false&id=-7&rate=2.5"},
        {"64-bit integer stays whole", {{"id", 9007199254740993LL}}, "id=9007199254740993"},
        {"list repeats the key",
         {{"ids_status", json::array({1, 3})}, {"page", 2}},
         "ids_status=1&ids_status=3&page=2"},
        {"empty list sends nothing", {{"ids", json::array()}, {"page", 1}}, "page=1"},
        {"empty text keeps the equals sign", {{"keyword", ""}}, "keyword="},
        {"verbatim keeps colons, space as %20", verbatim, "from=2024-03-01%2000:00:00.000"},
        {"nothing", {}, ""},
    };
    for (const EncodeCase &c : cases)
        EXPECT_EQ(c.params.encode().toStdString(), c.expected) << c.name;
}

TEST(QueryParams, SetReplacesInPlaceAndMergeKeepsOrder)
{
    QueryParams params{{"page", 1}, {"missed", false}};
    params.set("page", 3).set("keyword", "x");
    EXPECT_EQ(params.encode(), "page=3&missed=false&keyword=x");

    QueryParams defaults{{"lang", "vi"}, {"page", 1}};
    defaults.merge(params);
    EXPECT_EQ(defaults.encode(), "lang=vi&page=3&missed=false&keyword=x");

    params.remove("missed");
    EXPECT_FALSE(params.contains("missed"));
    EXPECT_EQ(params.value("page"), json(3));
    EXPECT_TRUE(params.value("absent").is_null());
}
