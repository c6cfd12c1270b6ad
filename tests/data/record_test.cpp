// The record machinery: reading, writing, equality, hash, text form and copy-with, all driven by
// one field table. A small sample record holds one field of every kind.
#include "data/record/record.h"
#include "data/record/record_text.h"
#include "data/record/string_to_int_converter.h"

#include <QSet>
#include <functional>
#include <gtest/gtest.h>

namespace zara {

// Records live directly in namespace zara: that is where their == and qHash are found.
struct RecordTestInner
{
    // The default is what a missing key, or a null on a key that is not required, leaves in place.
    // A list item written as {} therefore reads as id -1 with an empty name.
    int id = -1;
    QString name;

    static constexpr auto fields()
    {
        // Each entry ties a member to its JSON key. The first argument names the record at the
        // start of its text form and at the root of a read error's path.
        return recordTable("Inner", ZARA_FIELD(RecordTestInner, id, "id"),
                           ZARA_FIELD(RecordTestInner, name, "name"));
    }
};

// Same shape as RecordTestInner, but a different record type.
struct RecordTestTwin
{
    int id = -1;
    QString name;

    static constexpr auto fields()
    {
        // Keys and member types match RecordTestInner exactly, so when equal values hash
        // differently the record type is the only possible cause.
        return recordTable("Twin", ZARA_FIELD(RecordTestTwin, id, "id"),
                           ZARA_FIELD(RecordTestTwin, name, "name"));
    }
};

// A field added here also needs an entry in fields(), a value in fullSample() and a key in the
// list that the write test expects, at the same position as in the table.
struct RecordTestSample
{
    // With -1 as the default, a field that was left alone can be told apart from one that was read
    // as 0.
    int count = -1;
    qint64 big = 0;
    double ratio = 0;
    QString text;
    bool flag = false;
    std::optional<int> maybe;
    std::optional<QString> note;
    // A default-constructed json is null, so for this field null is an ordinary value and also the
    // empty one.
    nlohmann::json any;
    QList<QString> words;
    QList<int> numbers;
    QList<RecordTestInner> items;
    // None and an empty list are separate states here: null reads as none, while [] reads as a
    // list that is present and has no elements.
    std::optional<QList<QString>> maybeWords;
    QMap<QString, QString> labels;
    RecordTestInner inner;
    std::optional<RecordTestInner> maybeInner;
    // The converter replaces the usual integer rule for this field. A plain integer field would
    // truncate 3.0 to 3, but here 3.0 gives 0, and the text "0x1F" gives 31.
    qint64 converted = 0;
    // Masking touches only the text form. The value still takes part in equality and is still
    // written to JSON.
    QString password;

    static constexpr auto fields()
    {
        // The order of the entries is visible outside: the writer emits keys in this order and the
        // text form prints fields in it. Moving an entry breaks the tests that pin the key list
        // and the start and end of the text.
        return recordTable(
            "Sample", ZARA_FIELD(RecordTestSample, count, "count"),
            ZARA_FIELD(RecordTestSample, big, "big"), ZARA_FIELD(RecordTestSample, ratio, "ratio"),
            ZARA_FIELD(RecordTestSample, text, "text"), ZARA_FIELD(RecordTestSample, flag, "flag"),
            ZARA_FIELD(RecordTestSample, maybe, "maybe"),
            ZARA_FIELD(RecordTestSample, note, "note"), ZARA_FIELD(RecordTestSample, any, "any"),
            ZARA_FIELD(RecordTestSample, words, "words"),
            ZARA_FIELD(RecordTestSample, numbers, "numbers"),
            ZARA_FIELD(RecordTestSample, items, "items"),
            ZARA_FIELD(RecordTestSample, maybeWords, "maybe_words"),
            ZARA_FIELD(RecordTestSample, labels, "labels"),
            ZARA_FIELD(RecordTestSample, inner, "inner"),
            ZARA_FIELD(RecordTestSample, maybeInner, "maybe_inner"),
            ZARA_FIELD(RecordTestSample, converted, "converted")
                .convertedBy<StringToIntConverter>(),
            ZARA_FIELD(RecordTestSample, password, "password").masked());
    }
};

// A record with a required key; printed under the same name as RecordTestInner.
struct RecordTestStrict
{
    int id = -1;
    QString name;

    static constexpr auto fields()
    {
        // A required key must be present and not null, so the -1 default can never stand in for it
        // during a read. The name key stays optional and falls back to an empty text.
        return recordTable("Inner", ZARA_FIELD(RecordTestStrict, id, "id").required(),
                           ZARA_FIELD(RecordTestStrict, name, "name"));
    }
};

// A list of strict records, to see a required key fail from inside a list.
struct RecordTestStrictHolder
{
    QList<RecordTestStrict> items;

    static constexpr auto fields()
    {
        // The path of a failure inside the list begins with this name, then the key and the index,
        // as in Holder.items[0].id.
        return recordTable("Holder", ZARA_FIELD(RecordTestStrictHolder, items, "items"));
    }
};

namespace {

using nlohmann::json;
using StrictHolder = RecordTestStrictHolder;
using Inner = RecordTestInner;
using Sample = RecordTestSample;

struct RecordReadCase
{
    const char *input;
    // An empty lambda and an empty function mean opposite things in the tables below: [](Sample &)
    // {} expects a successful read that leaves every default, while {} expects a RecordReadError.
    std::function<void(Sample &)> expect; // the change from the default; empty = the read fails
};

// The shared baseline for the read, write, equality and text tests. It is const because a change
// made in one test would shift what the others compare against.
const Sample kDefault{};

// Runs one case through both readers. The input must be valid JSON even when the read is meant to
// fail, because json::parse runs outside the expectations and its own exception would leave this
// helper.
void checkRead(const RecordReadCase &c)
{
    SCOPED_TRACE(c.input);
    // Both ways of reading (from a JSON tree, straight from the text) must agree.
    const json input = json::parse(c.input);
    // An empty std::function converts to false, which marks the cases where both readers must
    // throw.
    if (!c.expect) {
        EXPECT_THROW(fromJson<Sample>(input), RecordReadError);
        EXPECT_THROW(fromJsonText<Sample>(c.input), RecordReadError);
        return;
    }
    // The expected record starts from the defaults and receives only the change of the case, so
    // the full comparison also catches a reader that touches some other field.
    Sample expected;
    c.expect(expected);
    const Sample read = fromJson<Sample>(input);
    EXPECT_EQ(read, expected) << toText(read).toStdString();
    const Sample fromText = fromJsonText<Sample>(c.input);
    EXPECT_EQ(fromText, expected) << toText(fromText).toStdString();
}

TEST(RecordRead, EmptyObjectGivesEveryDefault)
{
    // The individual checks pin the literal defaults. Comparing with kDefault alone would still
    // pass if a default in the struct were changed by mistake.
    const Sample s = fromJson<Sample>(json::object());
    EXPECT_EQ(s.count, -1);
    EXPECT_EQ(s.text, QString());
    EXPECT_FALSE(s.maybe.has_value());
    EXPECT_TRUE(s.any.is_null());
    EXPECT_TRUE(s.words.isEmpty());
    EXPECT_FALSE(s.maybeWords.has_value());
    EXPECT_EQ(s.inner.id, -1);
    EXPECT_FALSE(s.maybeInner.has_value());
    EXPECT_EQ(s, kDefault);
}

TEST(RecordRead, IntegerAndRealFields)
{
    // Fractions are cut toward zero, so 12.7 gives 12 and -3.5 gives -3, not -4. The range is
    // checked against the field's width: 3000000000 fails for count but fits big. 9007199254740993
    // is 2^53 + 1, which a double cannot hold, so it shows that large integers are not read
    // through one. One past INT64_MAX fails instead of wrapping.
    const RecordReadCase cases[] = {
        {R"({"count": 12})", [](Sample &s) { s.count = 12; }},
        {R"({"count": 12.7})", [](Sample &s) { s.count = 12; }},
        {R"({"count": -3.5})", [](Sample &s) { s.count = -3; }},
        {R"({"count": null})", [](Sample &) {}},
        {R"({"count": "12"})", {}},
        {R"({"count": true})", {}},
        {R"({"count": 3000000000})", {}}, // beyond a 32-bit field
        {R"({"count": 1e300})", {}},
        {R"({"big": 9007199254740993})", [](Sample &s) { s.big = 9007199254740993LL; }},
        {R"({"big": -9223372036854775808})", [](Sample &s) { s.big = INT64_MIN; }},
        {R"({"big": 9223372036854775807})", [](Sample &s) { s.big = INT64_MAX; }},
        {R"({"big": 9223372036854775808})", {}},
        {R"({"big": 3000000000.9})", [](Sample &s) { s.big = 3000000000LL; }},
        {R"({"ratio": 25})", [](Sample &s) { s.ratio = 25.0; }},
        {R"({"ratio": -0.125})", [](Sample &s) { s.ratio = -0.125; }},
        {R"({"ratio": "1.5"})", {}},
    };
    for (const auto &c : cases)
        checkRead(c);
}

TEST(RecordRead, TextFlagAndOptionalFields)
{
    // Kinds are not converted into each other: a number is no text, and neither 1 nor "true" is a
    // flag. Null is accepted on a plain field, where it keeps the default, and on an optional one,
    // where it means none. An optional holding 0 or an empty text is still present, and unknown
    // keys are skipped whatever they contain.
    const RecordReadCase cases[] = {
        {R"({"text": "Nguyễn"})", [](Sample &s) { s.text = QStringLiteral("Nguyễn"); }},
        {R"({"text": null})", [](Sample &) {}},
        {R"({"text": 5})", {}},
        {R"({"text": ["a"]})", {}},
        {R"({"flag": true})", [](Sample &s) { s.flag = true; }},
        {R"({"flag": "true"})", {}},
        {R"({"flag": 1})", {}},
        {R"({"maybe": 0})", [](Sample &s) { s.maybe = 0; }},
        {R"({"maybe": 4.9})", [](Sample &s) { s.maybe = 4; }},
        {R"({"maybe": null})", [](Sample &) {}},
        {R"({"maybe": "0"})", {}},
        {R"({"note": ""})", [](Sample &s) { s.note = QString(); }},
        {R"({"note": false})", {}},
        {R"({"unknown": {"deep": [1]}})", [](Sample &) {}},
    };
    for (const auto &c : cases)
        checkRead(c);
}

TEST(RecordRead, AnyValueListMapAndNestedFields)
{
    // Null is treated differently by position: as the value of a list field it would keep the
    // default, but as an element of words it fails the read. One bad element fails the whole
    // record, not just that element. Numbers inside lists follow the same truncation as single
    // fields, so 5.9 becomes 5.
    const RecordReadCase cases[] = {
        {R"({"any": [1, "a", {"b": null}]})",
         [](Sample &s) { s.any = json::parse(R"([1, "a", {"b": null}])"); }},
        {R"({"any": "x"})", [](Sample &s) { s.any = "x"; }},
        {R"({"words": ["a", "b"]})",
         [](Sample &s) {
             s.words = {"a", "b"};
         }},
        {R"({"words": []})", [](Sample &) {}},
        {R"({"words": ["a", 1]})", {}},
        {R"({"words": ["a", null]})", {}},
        {R"({"words": {}})", {}},
        {R"({"words": "a"})", {}},
        {R"({"numbers": [3, 4.0, 5.9]})",
         [](Sample &s) {
             s.numbers = {3, 4, 5};
         }},
        {R"({"items": [{"id": 1}, {}]})",
         [](Sample &s) {
             // The second item is {} in the input, so it keeps its place in the list with id -1
             // and an empty name.
             s.items = {Inner{1, {}}, Inner{}};
         }},
        {R"({"items": [{"id": 1}, 2]})", {}},
        {R"({"maybe_words": []})", [](Sample &s) { s.maybeWords = QList<QString>(); }},
        {R"({"maybe_words": null})", [](Sample &) {}},
        {R"({"labels": {"a": "x", "b": ""}})",
         [](Sample &s) {
             s.labels = {{"a", "x"}, {"b", ""}};
         }},
        {R"({"labels": {"a": 1}})", {}},
        {R"({"labels": []})", {}},
        {R"({"inner": {"id": 2, "name": "n"}})",
         [](Sample &s) {
             s.inner = Inner{2, "n"};
         }},
        {R"({"inner": null})", [](Sample &) {}},
        {R"({"inner": "x"})", {}},
        {R"({"inner": {"id": "2"}})", {}},
        {R"({"maybe_inner": {}})", [](Sample &s) { s.maybeInner = Inner{}; }},
        {R"({"maybe_inner": []})", {}},
        {R"({"converted": "0x1F"})", [](Sample &s) { s.converted = 31; }},
        {R"({"converted": 3.0})", [](Sample &) {}},
    };
    for (const auto &c : cases)
        checkRead(c);
}

TEST(RecordRead, FailureNamesWhereItHappened)
{
    // A path starts with the table's name, adds a dot and the key for each field or map entry, and
    // adds an index in brackets for a list element. An input that is not an object fails at the
    // root, so its path is just Sample.
    const struct
    {
        const char *input;
        const char *path;
    } cases[] = {
        {R"({"items": [{}, {"id": "7"}]})", "Sample.items[1].id"},
        {R"({"inner": {"name": 3}})", "Sample.inner.name"},
        {R"({"labels": {"k": false}})", "Sample.labels.k"},
        {R"([])", "Sample"},
    };
    // Both readers are wrapped in one signature so that the loop can demand the same path from
    // each. The records they return are dropped, since only the exception matters.
    const std::function<void(const char *)> readers[] = {
        [](const char *text) { fromJson<Sample>(json::parse(text)); },
        [](const char *text) { fromJsonText<Sample>(text); },
    };
    for (const auto &c : cases) {
        for (const auto &read : readers) {
            try {
                read(c.input);
                // Reached only when nothing was thrown. ADD_FAILURE records the failure and lets
                // the remaining cases run.
                ADD_FAILURE() << c.input << " was read";
            } catch (const RecordReadError &error) {
                EXPECT_EQ(error.path(), c.path);
                EXPECT_NE(std::string(error.what()).find(c.path), std::string::npos);
            }
        }
    }
}

TEST(RecordReadText, MalformedTextIsRefusedLikeTheTreeParserRefusesIt)
{
    // Raw literals pass backslashes through untouched, so the JSON readers see the escapes
    // themselves. The cases with control characters or broken UTF-8 use ordinary literals, because
    // there the C++ escape must produce the actual byte.
    const std::string cases[] = {
        "",
        "{",
        R"({"count": 1,})",
        R"({"words": ["a",]})",
        R"({"words": ["a" "b"]})",
        R"({"count" 1})",
        R"({'count': 1})",
        R"({"count": 01})",
        R"({"count": 1.})",
        R"({"count": -})",
        R"({"count": .5})",
        R"({"count": NaN})",
        R"({"count": 1e400})",
        R"({"count": tru})",
        R"({} x)",
        R"({"text": "a\x"})",
        R"({"text": "\ud800"})",
        R"({"text": "\udc00x"})",
        R"({"text": "\u12G4"})",
        "{\"text\": \"a\x01\"}",        // raw control character
        "{\"text\": \"\xff\"}",         // not UTF-8
        "{\"text\": \"\xc0\xaf\"}",     // overlong form
        "{\"text\": \"\xed\xa0\x80\"}", // encoded surrogate
        "{\"te\xffxt\": 1}",
        R"({"unknown": [1, {"a": }]})", // also inside skipped values
    };
    for (const auto &text : cases) {
        // Any exception type will do for the tree parser, which reports 1e400 as out of range and
        // not as a syntax error. The direct reader has to turn every one of these into
        // RecordReadError.
        EXPECT_ANY_THROW(json::parse(text)) << text;
        EXPECT_THROW(fromJsonText<Sample>(text), RecordReadError) << text;
    }
    // The 600 opening brackets are matched by 600 closing ones, so the text is well formed and
    // only its depth can make the direct reader refuse it.
    const std::string deep = R"({"any": )" + std::string(600, '[') + std::string(600, ']') + "}";
    EXPECT_THROW(fromJsonText<Sample>(deep), RecordReadError);
}

TEST(RecordReadText, AgreesWithTheTreeOnTrickyValidText)
{
    // The tree gives the expected result. With repeated keys the last one wins, even when it is
    // null: count is 5 and then null, which ends as the default -1, so the direct reader must not
    // keep the 5. Likewise big ends as 2, and inner.id as 3 from 3.9. The assertions after the
    // loop use positions 0 and 6, so new cases belong at the end.
    const std::string cases[] = {
        R"({"text": "\u00e9\n\"\\\/\ud83d\ude00 \t\b\f\r", "note": "Đức ✓"})",
        R"({"any": {"k": [1e2, -0, 18446744073709551615, 18446744073709551616,
            -9223372036854775808, 1.5e-400, 2E+3, "x", true, null, {}]}})",
        R"({"count": 5, "count": null, "big": 1, "big": 2})",
        R"( { "labels" : { "\u0061" : "b" } , "converted" : " 0x10 " } )",
        R"({"unknown": {"deep": [1, "\u00e9", {"x": null}]}, "flag": true})",
        R"({"inner": {"id": 2, "id": 3.9}, "numbers": [-0.9, 1e1]})",
        // Texts that start with U+FEFF: a key and a text in any value keep it.
        "{\"text\": \"\xEF\xBB\xBF"
        "a\xC3\xA9\", \"any\": {\"\xEF\xBB\xBF"
        "\u00e9\": "
        "\"\\ufeffb\"}}",
    };
    for (const auto &text : cases) {
        const Sample tree = fromJson<Sample>(json::parse(text));
        EXPECT_EQ(fromJsonText<Sample>(text), tree) << text;
    }
    // Agreement alone would also hold if both readers decoded an escape wrongly in the same way,
    // so two results are pinned to literal values.
    EXPECT_EQ(fromJsonText<Sample>(cases[0]).text, QStringLiteral("é\n\"\\/😀 \t\b\f\r"));
    // The literals are split because a C++ hex escape takes in every hex digit that follows it.
    // Without the split, \xBF and the letter b would merge into one escape.
    EXPECT_EQ(fromJsonText<Sample>(cases[6]).any, json({{"\xEF\xBB\xBF"
                                                         "é",
                                                         "\xEF\xBB\xBF"
                                                         "b"}}));
}

// Gives every field a value other than its default. Other tests rely on details: items and words
// need two elements each, the array under k must start with the integer 1, and the text tests
// search for several of these values.
Sample fullSample()
{
    Sample s;
    s.count = 7;
    s.big = 9007199254740993LL;
    s.ratio = 2.5;
    s.text = QStringLiteral("Đức \"quoted\"");
    s.flag = true;
    // Present but zero, which equality and the round trip must keep apart from none.
    s.maybe = 0;
    s.note = QStringLiteral("n");
    s.any = json::parse(R"({"k": [1, 2.5, "x", null]})");
    s.words = {"a", "b"};
    s.numbers = {1, -2};
    s.items = {Inner{1, "one"}, Inner{2, "two"}};
    s.maybeWords = QList<QString>{"w"};
    s.labels = {{"like", "👍"}};
    s.inner = Inner{3, "three"};
    s.maybeInner = Inner{4, "four"};
    s.converted = -5;
    s.password = QStringLiteral("hunter2");
    return s;
}

TEST(RecordWrite, EveryFieldInTableOrderAndNoneAsNull)
{
    // The ordered variant keeps insertion order, whereas plain json sorts its keys and would hide
    // the order in which the writer emits them.
    const auto ordered = toJson<nlohmann::ordered_json>(kDefault);
    std::vector<std::string> keys;
    for (const auto &item : ordered.items())
        keys.push_back(item.key());
    const std::vector<std::string> expected{
        "count",  "big",   "ratio",       "text",      "flag",    "maybe",
        "note",   "any",   "words",       "numbers",   "items",   "maybe_words",
        "labels", "inner", "maybe_inner", "converted", "password"};
    EXPECT_EQ(keys, expected);

    const json plain = toJson(kDefault);
    EXPECT_TRUE(plain.at("maybe").is_null());
    EXPECT_TRUE(plain.at("maybe_words").is_null());
    EXPECT_TRUE(plain.at("maybe_inner").is_null());
    EXPECT_EQ(plain.at("inner"), json::parse(R"({"id": -1, "name": ""})"));
    EXPECT_EQ(plain.at("count"), -1);
    // An empty list and an empty map are written as [] and {}, so null stays reserved for none and
    // for an empty any-value.
    EXPECT_EQ(plain.at("words"), json::array());
    EXPECT_EQ(plain.at("labels"), json::object());
}

TEST(RecordWrite, RoundTripThroughText)
{
    for (const Sample &s : {kDefault, fullSample()}) {
        // Going through dump and parse puts the record through real text, where escaping,
        // non-ASCII characters and long integers could be damaged. Passing the tree straight back
        // would not test that.
        const auto text = toJson(s).dump();
        const Sample back = fromJson<Sample>(json::parse(text));
        EXPECT_EQ(back, s) << text;
        EXPECT_EQ(back.big, s.big); // 64-bit exact, not through a double
    }
}

TEST(RecordEquality, DeepOverEveryFieldAndHashConsistent)
{
    using Change = std::function<void(Sample &)>;
    // Each change edits one spot of a full record. The any-value follows json's own comparison,
    // where integer 1 equals 1.0 but not the text "1", so the first two must also share a hash.
    const struct
    {
        const char *what;
        Change change;
        bool equal;
    } cases[] = {
        {"copy", [](Sample &) {}, true},
        {"list order", [](Sample &s) { std::swap(s.items[0], s.items[1]); }, false},
        {"list element", [](Sample &s) { s.words[1] = "c"; }, false},
        {"nested field", [](Sample &s) { s.inner.name = "3"; }, false},
        {"optional cleared", [](Sample &s) { s.maybe.reset(); }, false},
        {"any: number vs text", [](Sample &s) { s.any["k"][0] = "1"; }, false},
        {"any: same value rebuilt",
         [](Sample &s) { s.any = json::parse(R"({"k":[1,2.5,"x",null]})"); }, true},
        {"any: 1 and 1.0", [](Sample &s) { s.any["k"][0] = 1.0; }, true},
        {"map value", [](Sample &s) { s.labels["like"] = "x"; }, false},
        {"secret", [](Sample &s) { s.password = "other"; }, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Built afresh for each case so that changes do not pile up.
        const Sample a = fullSample();
        Sample b = a;
        c.change(b);
        EXPECT_EQ(a == b, c.equal);
        EXPECT_EQ(a != b, !c.equal);
        // Only equal records are bound to equal hashes. Unequal ones may collide, so nothing is
        // asserted for them.
        if (c.equal)
            EXPECT_EQ(hashOf(a), hashOf(b));
    }
    Sample negativeZero;
    // -0.0 == 0.0 holds although the bit patterns differ, so a hash taken over the raw bits would
    // break the rule that equal records hash alike.
    negativeZero.ratio = -0.0;
    EXPECT_EQ(negativeZero, kDefault);
    EXPECT_EQ(hashOf(negativeZero), hashOf(kDefault));
}

TEST(RecordEquality, SameShapeDifferentTypesHashApartAndWorkInSets)
{
    EXPECT_NE(hashOf(Inner{5, "a"}), hashOf(RecordTestTwin{5, "a"}));
    // The repeated Inner{1, "a"} is dropped only if qHash and == agree on it, which leaves two
    // elements out of three.
    QSet<Inner> set{Inner{1, "a"}, Inner{1, "a"}, Inner{2, "a"}};
    EXPECT_EQ(set.size(), 2);
}

TEST(RecordRead, RequiredKeyMissingOrNullFailsBothReaders)
{
    // The three texts cover a key that is absent, a key that is null, and an absent key in a
    // record inside a list.
    for (const char *text :
         {R"({"name": "a"})", R"({"id": null, "name": "a"})", R"([{"name": "a"}])"}) {
        // A text that starts with a bracket is a list of strict records, so it is wrapped under
        // items and read as a holder.
        const bool list = text[0] == '[';
        try {
            if (list)
                fromJson<StrictHolder>(json{{"items", json::parse(text)}});
            else
                fromJson<RecordTestStrict>(json::parse(text));
            ADD_FAILURE() << "tree reader accepted " << text;
        } catch (const RecordReadError &error) {
            EXPECT_EQ(error.path(), list ? "Holder.items[0].id" : "Inner.id") << text;
        }
        try {
            if (list)
                fromJsonText<StrictHolder>(std::string(R"({"items": )") + text + "}");
            else
                fromJsonText<RecordTestStrict>(text);
            ADD_FAILURE() << "text reader accepted " << text;
        } catch (const RecordReadError &error) {
            EXPECT_EQ(error.path(), list ? "Holder.items[0].id" : "Inner.id") << text;
        }
    }
    // The required key comes second here, so its absence may be judged only once the whole object
    // has been read. The value still follows the integer rule: 4.5 gives 4.
    EXPECT_EQ(fromJsonText<RecordTestStrict>(R"({"name": "a", "id": 4.5})").id, 4);
}

TEST(RecordEquality, NamesakesOfAnotherTypeAreNeverEqualAndHashApart)
{
    // The printed forms match exactly, so text cannot serve as a measure of equality; the checks
    // below show that the C++ type counts.
    EXPECT_EQ(toText(Inner{1, "a"}), toText(RecordTestStrict{1, "a"}));
    EXPECT_FALSE(equalsValue(Inner{1, "a"}, RecordTestStrict{1, "a"}));
    EXPECT_NE(hashOf(Inner{1, "a"}), hashOf(RecordTestStrict{1, "a"}));
    // An optional that holds a value is compared by what it holds, while an empty one equals no
    // record.
    EXPECT_TRUE(equalsValue(Inner{1, "a"}, std::optional<Inner>(Inner{1, "a"})));
    EXPECT_FALSE(equalsValue(Inner{1, "a"}, std::optional<Inner>()));
    EXPECT_FALSE(equalsValue(Inner{1, "a"}, QStringLiteral("Inner(id: 1, name: a)")));
}

TEST(RecordText, AnyValuesPrintUnquotedWithShortestReals)
{
    // A real number keeps a mark of its kind: 5.0 prints as 5.0 and the integer 5 as 5. Plain
    // digits are used up to 1e20 and down to 0.000001, and exponents appear for 1e21 and 1.5e-7.
    // Object keys come out sorted, since json stores them that way, so e precedes k.
    const std::vector<std::pair<const char *, const char *>> cases = {
        {R"(["a, b", {"k": "v", "e": []}, null, true])", "[a, b, {e: [], k: v}, null, true]"},
        {"5.0", "5.0"},
        {"5", "5"},
        {"-0.25", "-0.25"},
        {"1e21", "1e+21"},
        {"1e20", "100000000000000000000.0"},
        {"1.5e-7", "1.5e-7"},
        {"0.000001", "0.000001"},
        {"0.1", "0.1"},
        {"18446744073709551615", "18446744073709551615"},
    };
    for (const auto &[value, printed] : cases) {
        Sample s;
        s.any = json::parse(value);
        // The separators on both sides make the match exact. Without the trailing one, the
        // expected 5 would also be found in 5.0.
        EXPECT_TRUE(toText(s).contains(QStringLiteral(", any: ") + QString::fromUtf8(printed) +
                                       QStringLiteral(", ")))
            << value << " -> " << toText(s).toStdString();
    }
}

TEST(RecordText, TypeNameFieldsInOrderSecretsMasked)
{
    EXPECT_EQ(toText(Inner{3, "x"}), QStringLiteral("Inner(id: 3, name: x)"));
    const QString text = toText(fullSample());
    EXPECT_TRUE(
        text.startsWith(QStringLiteral("Sample(count: 7, big: 9007199254740993, ratio: 2.5, ")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("words: [a, b]")));
    EXPECT_TRUE(
        text.contains(QStringLiteral("items: [Inner(id: 1, name: one), Inner(id: 2, name: two)]")));
    EXPECT_TRUE(text.contains(QStringLiteral("labels: {like: 👍}")));
    // This holds only while password is the last entry of the table.
    EXPECT_TRUE(text.endsWith(QStringLiteral("password: ***)")));
    // The mask being present does not prove the secret is absent, so the whole text is searched
    // for it.
    EXPECT_FALSE(text.contains(QStringLiteral("hunter2")));
    EXPECT_TRUE(toText(kDefault).contains(QStringLiteral("maybe: null, note: null, any: null")));
}

TEST(RecordCopyWith, PassedNoneDiffersFromNotPassed)
{
    const Sample s = fullSample();
    EXPECT_EQ(copyWith(s), s);

    // none for a field that cannot be none keeps the old value
    EXPECT_EQ(copyWith(s, change(&Sample::count, std::nullopt)).count, 7);
    EXPECT_EQ(copyWith(s, change(&Sample::count, std::optional<int>())).count, 7);
    // A filled optional is unwrapped before it is stored, so callers can pass on an optional as it
    // is: 9 replaces 7, while an empty one leaves the 7.
    EXPECT_EQ(copyWith(s, change(&Sample::count, std::optional<int>(9))).count, 9);

    // none for an optional or any-value field clears it
    const Sample cleared =
        copyWith(s, change(&Sample::maybe, std::nullopt), change(&Sample::any, nullptr),
                 change(&Sample::maybeInner, std::nullopt));
    EXPECT_FALSE(cleared.maybe.has_value());
    EXPECT_TRUE(cleared.any.is_null());
    EXPECT_FALSE(cleared.maybeInner.has_value());
    EXPECT_EQ(cleared.note, s.note);

    // a nested copy changes one field inside and keeps everything else
    const Sample nested = copyWith(s, changeNested(&Sample::inner, change(&Inner::name, "3b")));
    // The parentheses stop the macro from treating the comma inside the braces as a separator
    // between its arguments.
    EXPECT_EQ(nested.inner, (Inner{3, "3b"}));
    EXPECT_EQ(copyWith(nested, change(&Sample::inner, s.inner)), s);
    // The copies leave their source alone, at the nested level too.
    EXPECT_EQ(s.inner.name, QStringLiteral("three"));
}

TEST(StringToIntConverter, ReadsNumbersAndTexts)
{
    // Text that cannot be read yields 0 and not an error: "12abc" is not cut to 12, and one past
    // INT64_MAX is neither wrapped nor clamped. Surrounding spaces, a sign and a hexadecimal
    // prefix in either case are accepted, so "-0X1f" gives -31. Among JSON numbers only integers
    // count, hence 3.0 gives 0.
    const struct
    {
        json input;
        qint64 expected;
    } cases[] = {
        {7, 7},
        {"42", 42},
        {"-5", -5},
        {" 8 ", 8},
        {"+9", 9},
        {"0x1F", 31},
        {"-0X1f", -31},
        {"abc", 0},
        {"12abc", 0},
        {"", 0},
        {"0x", 0},
        {"9223372036854775807", INT64_MAX},
        {"-9223372036854775808", INT64_MIN},
        {"9223372036854775808", 0},
        {3.0, 0},
        {true, 0},
        {json::array(), 0},
        {json::object(), 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(StringToIntConverter::fromJson(c.input), c.expected) << c.input.dump();
    // Values are written as numbers even though texts are accepted, and reading takes integers
    // too, so a round trip keeps the value.
    EXPECT_EQ(StringToIntConverter::toJson(-5), json(-5));
}

} // namespace
} // namespace zara
