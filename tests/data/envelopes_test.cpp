// Response envelopes: how the REST answers are unwrapped, and which answers are refused.
#include "data/envelopes/base_list_response.h"
#include "data/envelopes/base_map_response.h"
#include "data/envelopes/base_response.h"
#include "data/envelopes/list_room.h"
#include "data/envelopes/meta_list_response.h"

#include <functional>
#include <gtest/gtest.h>

namespace zara {

// A small record that stands in the envelopes' data. Its default values matter to the tests: a key
// that is absent leaves them in place, so an empty JSON object reads as id -1 with an empty name.
struct EnvelopeTestItem
{
    int id = -1;
    QString name;

    static constexpr auto fields()
    {
        // Each entry ties a member to its JSON key. The envelopes use this table to read an
        // element, so no separate reader has to be passed for this type.
        return recordTable("Item", ZARA_FIELD(EnvelopeTestItem, id, "id"),
                           ZARA_FIELD(EnvelopeTestItem, name, "name"));
    }
};

namespace {

using nlohmann::json;
using Item = EnvelopeTestItem;

TEST(Envelopes, BaseResponseCallsTheReaderOnlyForPresentData)
{
    int calls = 0;
    // Doubles the value so that a result can only have come through this reader, and counts its
    // calls so that the test can prove it was not used.
    auto reader = [&](const json &value) {
        ++calls;
        return value.get<int>() * 2;
    };
    // Data that is absent and data that is null must give the same result: no value, and errors as
    // a JSON null.
    for (const char *input : {R"({"success": true})", R"({"data": null})", R"({})"}) {
        const auto r = BaseResponse<int>::fromJson(json::parse(input), reader);
        EXPECT_FALSE(r.data.has_value()) << input;
        EXPECT_TRUE(r.errors.is_null()) << input;
    }
    // Had the reader been called with null, get<int>() would have thrown, so callers may write
    // readers that don't expect null.
    EXPECT_EQ(calls, 0);

    const auto r = BaseResponse<int>::fromJson(
        json::parse(R"({"success": false, "errors": {"x": [1]}, "data": 21})"), reader);
    EXPECT_EQ(r.success, std::optional<bool>(false));
    EXPECT_EQ(r.errors, json::parse(R"({"x": [1]})"));
    // 21 from the input, doubled by the reader, gives 42.
    EXPECT_EQ(r.data, std::optional<int>(42));
    // A missing success flag stays nullopt, distinct from the explicit false read above.
    EXPECT_EQ(BaseResponse<int>::fromJson(json::object(), reader).success, std::nullopt);
}

TEST(Envelopes, ListEnvelopesReadEveryElementThroughTheRecord)
{
    const auto list = BaseListResponse<Item>::fromJson(
        json::parse(R"({"success": true, "errors": ["e"], "data": [{"id": 1, "name": "a"}, {}]})"));
    EXPECT_EQ(list.success, std::optional<bool>(true));
    ASSERT_TRUE(list.errors.has_value());
    EXPECT_EQ(list.errors->size(), 1);
    // The second element is an empty object and must become a default Item, not be skipped;
    // otherwise the list would be shorter than the one the server sent.
    EXPECT_EQ(list.data, std::optional<QList<Item>>(QList<Item>{Item{1, "a"}, Item{}}));
    // An empty array gives an optional that holds an empty list, which callers can tell apart from
    // data that was not sent.
    EXPECT_EQ(BaseListResponse<Item>::fromJson(json::parse(R"({"data": []})")).data,
              std::optional<QList<Item>>(QList<Item>{}));

    // total comes as 12.0 and must be read as the integer 12. next is a text even though it looks
    // like a number, and prev, which is absent, stays nullopt.
    const auto page = MetaListResponse<Item>::fromJson(
        json::parse(R"({"meta": {"total": 12.0, "page": 2, "next": "3"}, "data": [{"id": 4}]})"));
    ASSERT_TRUE(page.meta.has_value());
    EXPECT_EQ(page.meta->total, 12);
    EXPECT_EQ(page.meta->next, std::optional<QString>("3"));
    EXPECT_EQ(page.meta->prev, std::nullopt);
    EXPECT_EQ(page.data->at(0).id, 4);
    EXPECT_FALSE(MetaListResponse<Item>::fromJson(json::parse(R"({"data": []})")).meta.has_value());
}

TEST(Envelopes, WrongKindsFailTheWholeRead)
{
    // Each row carries its own lambda because the envelopes are unrelated types and can't be named
    // in a table. One bad element is enough to fail the whole read: in the list [{"id": 1}, 3] the
    // valid first element is not returned.
    const struct
    {
        const char *what;
        const char *input;
        std::function<void(const json &)> read;
    } cases[] = {
        {"BaseResponse success as text", R"({"success": "true"})",
         [](const json &j) { BaseResponse<Item>::fromJson(j); }},
        {"BaseResponse data not an object", R"({"data": 5})",
         [](const json &j) { BaseResponse<Item>::fromJson(j); }},
        {"BaseResponse not an object", R"([])",
         [](const json &j) { BaseResponse<Item>::fromJson(j); }},
        {"BaseListResponse errors as text", R"({"errors": "x"})",
         [](const json &j) { BaseListResponse<Item>::fromJson(j); }},
        {"BaseListResponse data as object", R"({"data": {}})",
         [](const json &j) { BaseListResponse<Item>::fromJson(j); }},
        {"BaseListResponse element not an object", R"({"data": [{"id": 1}, 3]})",
         [](const json &j) { BaseListResponse<Item>::fromJson(j); }},
        {"MetaListResponse meta as list", R"({"meta": []})",
         [](const json &j) { MetaListResponse<Item>::fromJson(j); }},
        {"Meta next as number", R"({"meta": {"next": 2}})",
         [](const json &j) { MetaListResponse<Item>::fromJson(j); }},
        {"BaseMapResponse value not a text", R"({"data": {"a": 1}})",
         [](const json &j) { fromJson<BaseMapResponse>(j); }},
    };
    for (const auto &c : cases)
        EXPECT_THROW(c.read(json::parse(c.input)), RecordReadError) << c.what;

    try {
        BaseListResponse<Item>::fromJson(json::parse(R"({"data": [{}, {"name": 1}]})"));
        ADD_FAILURE() << "read a name given as a number";
    } catch (const RecordReadError &error) {
        // The path names the envelope, the key, the element's index counted from zero and the
        // field. Element 0 is an empty object and reads without error, so the fault is reported at
        // data[1].
        EXPECT_EQ(error.path(), "BaseListResponse.data[1].name");
    }
}

TEST(Envelopes, StraightFromTextAgreesWithTheTree)
{
    // Mixes what the two readers could treat differently: a null for an optional text, an id with
    // a fraction, and an unknown key after the data that has to be passed over. Only agreement is
    // checked here, not the values themselves.
    const char *page = R"({"meta": {"total": 2, "next": null}, "data": [{"id": 1}, {"id": 2.5}],
                           "extra": [1, 2]})";
    EXPECT_EQ(MetaListResponse<Item>::fromJsonText(page),
              MetaListResponse<Item>::fromJson(json::parse(page)));

    const char *single = R"({"success": true, "errors": {"e": 1}, "data": {"id": 3}})";
    const auto fromText = BaseResponse<Item>::fromJsonText(single);
    const auto fromTree = BaseResponse<Item>::fromJson(json::parse(single));
    EXPECT_EQ(fromText.success, fromTree.success);
    EXPECT_EQ(fromText.errors, fromTree.errors);
    EXPECT_EQ(fromText.data, fromTree.data);

    const char *list = R"({"errors": null, "data": [{"name": "a"}]})";
    EXPECT_EQ(BaseListResponse<Item>::fromJsonText(list).data,
              BaseListResponse<Item>::fromJson(json::parse(list)).data);

    // Reading straight from text must raise the same error type as reading from a tree. The last
    // row exists only for text: the object is complete but more characters follow, and this syntax
    // error too must come out as RecordReadError.
    const struct
    {
        const char *input;
        std::function<void(const char *)> read;
    } failures[] = {
        {R"({"success": "true"})", [](const char *t) { BaseResponse<Item>::fromJsonText(t); }},
        {R"({"data": 5})", [](const char *t) { BaseResponse<Item>::fromJsonText(t); }},
        {R"({"errors": "x"})", [](const char *t) { BaseListResponse<Item>::fromJsonText(t); }},
        {R"({"data": [{"id": 1}, 3]})",
         [](const char *t) { BaseListResponse<Item>::fromJsonText(t); }},
        {R"({"meta": {"next": 2}})",
         [](const char *t) { MetaListResponse<Item>::fromJsonText(t); }},
        {R"({"data": []} trailing)",
         [](const char *t) { MetaListResponse<Item>::fromJsonText(t); }},
    };
    for (const auto &c : failures)
        EXPECT_THROW(c.read(c.input), RecordReadError) << c.input;
}

TEST(Envelopes, MetaListResponseComparesMetaAndData)
{
    const auto read = [](const char *text) {
        return MetaListResponse<Item>::fromJson(json::parse(text));
    };
    const auto a = read(R"({"meta": {"page": 1}, "data": [{"id": 1}, {"id": 2}]})");
    // 1 and 1.0 are the same page once read into the record, so the two compare equal although the
    // JSON differs.
    EXPECT_EQ(a, read(R"({"meta": {"page": 1.0}, "data": [{"id": 1}, {"id": 2}]})"));
    // Equal values must have equal hashes. Hashes of unequal values are not compared, since a
    // collision is allowed.
    EXPECT_EQ(qHash(a, 0),
              qHash(read(R"({"meta": {"page": 1}, "data": [{"id": 1}, {"id": 2}]})"), 0));
    // The same items in another order make a different page.
    EXPECT_NE(a, read(R"({"meta": {"page": 1}, "data": [{"id": 2}, {"id": 1}]})"));
    EXPECT_NE(a, read(R"({"meta": {"page": 2}, "data": [{"id": 1}, {"id": 2}]})"));
    EXPECT_NE(a, read(R"({"data": [{"id": 1}, {"id": 2}]})"));
    // The text form is the bare type name, without meta or data.
    EXPECT_EQ(toText(a), QStringLiteral("MetaListResponse"));
}

TEST(Envelopes, MetaWritesItsNineKeysInOrder)
{
    const Meta meta = fromJson<Meta>(json::parse(R"({"total": 3, "to": 2, "status": true})"));
    // ordered_json keeps the order in which keys are written, while plain json would sort them and
    // hide a wrong order.
    const auto written = toJson<nlohmann::ordered_json>(meta);
    // All nine keys are written even when the input lacked them: numbers as 0, and next and prev
    // as null, not left out.
    EXPECT_EQ(written.dump(), R"({"total":3,"page":0,"totalPage":0,"pageSize":0,"from":0,"to":2,)"
                              R"("next":null,"prev":null,"status":true})");
    EXPECT_TRUE(toText(meta).startsWith(QStringLiteral("Meta(total: 3, page: 0")));
    // This round trip goes through plain json, so reading must not depend on key order and must
    // take a null next or prev as absent.
    EXPECT_EQ(fromJson<Meta>(toJson(meta)), meta);
}

TEST(Envelopes, BaseMapResponseIsARecord)
{
    const auto empty = fromJson<BaseMapResponse>(json::object());
    // Unlike BaseResponse, where a missing flag is nullopt, this record reads it as plain false.
    EXPECT_FALSE(empty.success);
    EXPECT_TRUE(empty.errors.is_null());
    EXPECT_TRUE(empty.data.isEmpty());

    const auto full = fromJson<BaseMapResponse>(json::parse(
        R"({"success": true, "errors": [1], "data": {"zalo": "Zalo", "fb": "Facebook"}})"));
    EXPECT_EQ(full.data.value("fb"), QStringLiteral("Facebook"));
    // The input names zalo before fb, yet both the text and the JSON list fb first: data is
    // written in key order, not in the order received.
    EXPECT_EQ(toText(full), QStringLiteral("BaseMapResponse(success: true, errors: [1], data: "
                                           "{fb: Facebook, zalo: Zalo})"));
    EXPECT_EQ(toJson<nlohmann::ordered_json>(full).dump(),
              R"({"success":true,"errors":[1],"data":{"fb":"Facebook","zalo":"Zalo"}})");
    EXPECT_EQ(fromJson<BaseMapResponse>(toJson(full)), full);
    // The changed copy differs from the original in errors alone, so this shows that errors takes
    // part in the comparison.
    EXPECT_NE(full, copyWith(full, change(&BaseMapResponse::errors, json::array({2}))));
}

TEST(Envelopes, NullableGenericFromJson)
{
    const auto twice = [](const json &v) { return v.get<int>() * 2; };
    // twice would throw on a null value, so nullopt here also proves that it was not called.
    EXPECT_EQ(nullableGenericFromJson(json(), twice), std::nullopt);
    EXPECT_EQ(nullableGenericFromJson(json(4), twice), std::optional<int>(8));
}

// A paged list makes room for what the first page announces, so that later pages append without
// moving the records already held; a missing or absurd announcement reserves nothing or a bounded
// room.
TEST(Envelopes, PagedListsMakeRoomForTheAnnouncedItems)
{
    // atLeast and atMost bound the capacity after the call. Where they are equal, the exact figure
    // is required.
    struct Case
    {
        const char *what;
        std::optional<Meta> meta;
        qsizetype pageLength;
        qsizetype atLeast;
        qsizetype atMost;
    };
    const auto meta = [](int total, int totalPage) {
        Meta m;
        m.total = total;
        m.totalPage = totalPage;
        return std::optional<Meta>(m);
    };
    // A total above zero is used directly: 1234. With a total of 0 the pages count: 200 pages of
    // 50 make 10000. An empty page gives 200 * 0 = 0, and -3 pages reserve nothing. 2147483647 *
    // 50 is more than 107 billion, far beyond 32 bits, so the product must not wrap round before
    // it is cut to kMostItemsAhead.
    const Case cases[] = {
        {"the total", meta(1234, 0), 50, 1234, 1234},
        {"pages times the page", meta(0, 200), 50, 10000, 10000},
        {"no meta", std::nullopt, 50, 0, 0},
        {"an empty page", meta(0, 200), 0, 0, 0},
        {"negative pages", meta(0, -3), 50, 0, 0},
        {"an absurd total", meta(0, 2147483647), 50, kMostItemsAhead, kMostItemsAhead},
    };
    for (const Case &c : cases) {
        QList<int> list;
        makeRoomForAnnounced(list, c.meta, c.pageLength);
        EXPECT_GE(list.capacity(), c.atLeast) << c.what;
        EXPECT_LE(list.capacity(), c.atMost) << c.what;
        // Only capacity may grow; no placeholder items may appear in the list.
        EXPECT_TRUE(list.isEmpty()) << c.what;
    }

    // Pages appended up to the announced total stay where the first one was put.
    QList<QString> names;
    names << QStringLiteral("first");
    // 40 pages of 50 announce 2000 items, and that figure includes the one already in the list.
    // The loop adds 1999 more and so fills the reserved room exactly.
    makeRoomForAnnounced(names, meta(0, 40), 50);
    // constData() is used because a non-const access could detach the list and move the very
    // buffer being watched.
    const QString *buffer = names.constData();
    for (int i = 1; i < 2000; ++i)
        names << QString::number(i);
    EXPECT_EQ(names.constData(), buffer);
    EXPECT_EQ(names.first(), QStringLiteral("first"));
    // Room already there is left as it is.
    makeRoomForAnnounced(names, meta(10, 0), 50);
    // An announcement of 10 is far below the 2000 items held, and it must neither shrink the list
    // nor move it.
    EXPECT_EQ(names.constData(), buffer);
}

} // namespace
} // namespace zara
