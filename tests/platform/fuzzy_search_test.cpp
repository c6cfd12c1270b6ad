/*
 * Pins down the fuzzy search by its score, where 0 is a perfect match and a text counts as found
 * up to the threshold. The score adds the share of wrong units in the keyword to the distance of
 * the match from the expected location. The first tests check single texts against these limits,
 * and the last one searches a collection of records with two keys each.
 */
#include "platform/search/fuzzy_search.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace zara;

namespace {

// Whether keyword finds text under the pick lists' rule (location 0, distance 100, threshold
// 0.2).
bool finds(const QString &keyword, const QString &text)
{
    // Both texts are folded before scoring, which is what makes accents and case irrelevant; the
    // empty braces take the default options.
    return FuzzySearch::score(FuzzySearch::fold(keyword), FuzzySearch::fold(text), {}).has_value();
}

// Places the word exactly at index position, so that index is also its distance from location 0.
QString padded(int position, const QString &word)
{
    return QString(position, QLatin1Char('x')) + word + QStringLiteral(" tail");
}

} // namespace

TEST(FuzzySearch, MatchRuleTable)
{
    struct Case
    {
        const char *what;
        QString keyword;
        QString text;
        bool found;
    };
    // Several rows sit on either side of the 0.2 limit. An exact match at position 20 scores
    // 20/100 = 0.20 and is found, while position 21 gives 0.21 and is not. One wrong unit of five
    // already costs 0.2, so "hanoj" matches at the start but not one unit in.
    const Case cases[] = {
        {"unaccented finds accented", "Ha Noi", "Hà Nội", true},
        {"accented finds unaccented", "Hà Nội", "Ha Noi", true},
        {"d with stroke folds to d", "duc", "Nguyễn Văn Đức", true},
        {"case is ignored", "NGUYEN", "nguyễn thị b", true},
        {"equal texts match", "Quận 1", "quan 1", true},
        {"exact occurrence at position 20", "hanoi", padded(20, "hanoi"), true},
        {"exact occurrence at position 21", "hanoi", padded(21, "hanoi"), false},
        {"one differing unit of five at the start", "hanoj", "hanoi city", true},
        {"one differing unit of five one unit in", "hanoj", "xhanoi city", false},
        {"two differing units of ten at position 0", "saigon cit", "saigon cxty", true},
        {"one unit of five missing from the text", "hanoi", "hnoi city", true},
        {"nothing alike", "zzz", "Hà Nội", false},
        {"a long keyword matches by any of its words anywhere",
         "this keyword is longer than thirty-two units: hanoi", padded(60, "hanoi"), true},
        {"a long keyword whose words occur nowhere", "this keyword is longer than thirty-two units",
         "Hà Nội", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(finds(c.keyword, c.text), c.found) << c.what;
}

TEST(FuzzySearch, ScoreCountsErrorsAndStart)
{
    const FuzzyOptions options;
    EXPECT_DOUBLE_EQ(*FuzzySearch::score(QStringLiteral("abcde"), QStringLiteral("abcde"), options),
                     0.0);
    // No errors and a start at 7 give 7/100 = 0.07.
    EXPECT_NEAR(*FuzzySearch::score(QStringLiteral("abcde"), padded(7, "abcde"), options), 0.07,
                1e-9);
    EXPECT_NEAR(*FuzzySearch::score(QStringLiteral("abcdx"), QStringLiteral("abcde"), options), 0.2,
                1e-9);

    FuzzyOptions far;
    // The distance counts from the location in both directions: a match at 30 is now perfect,
    // while one at 0 is 30 units off and scores 0.30.
    far.location = 30;
    EXPECT_TRUE(FuzzySearch::score(QStringLiteral("abcde"), padded(30, "abcde"), far));
    EXPECT_FALSE(FuzzySearch::score(QStringLiteral("abcde"), padded(0, "abcde"), far));
    FuzzyOptions nowhereElse;
    // With a distance of 0 only a match exactly at the location counts, so an offset of 2 is
    // refused.
    nowhereElse.distance = 0;
    EXPECT_FALSE(FuzzySearch::score(QStringLiteral("abcde"), padded(2, "abcde"), nowhereElse));
    EXPECT_TRUE(FuzzySearch::score(QStringLiteral("abcde"), padded(0, "abcde"), nowhereElse));
}

TEST(FuzzySearch, CollectionHitsKeepOrderAndAnyKeyMatches)
{
    struct Option
    {
        QString name;
        QString id;
    };
    const std::vector<Option> options = {
        {QStringLiteral("Hồ Chí Minh"), QStringLiteral("79")},
        {QStringLiteral("Hà Nội"), QStringLiteral("1")},
        {QString(), QStringLiteral("4711")},
        {QStringLiteral("Hải Phòng"), QStringLiteral("31")},
        {QStringLiteral("Thành phố rất dài ở đây có tên Hà Nội"), QStringLiteral("99")},
    };
    FuzzySearch search({{QStringLiteral("name"), 0.5}, {QStringLiteral("id"), 0.5}});
    // The key number follows the order of the list above: 0 reads the name and 1 the id.
    search.setCollection(int(options.size()), [&](int i, int key) {
        return key == 0 ? options[std::size_t(i)].name : options[std::size_t(i)].id;
    });

    auto indexes = [&](const QString &keyword) {
        std::vector<int> found;
        for (const FuzzyHit &hit : search.search(keyword))
            found.push_back(hit.index);
        return found;
    };
    // In the last record the words start at position 31, which scores 0.31.
    EXPECT_EQ(indexes(QStringLiteral("ha noi")), std::vector<int>({1}))
        << "the occurrence past the 21st character does not count";
    EXPECT_EQ(indexes(QStringLiteral("4711")), std::vector<int>({2})) << "an id with no name";
    EXPECT_EQ(indexes(QStringLiteral("h")), std::vector<int>({0, 1, 3, 4}))
        << "collection order, not score order";
    EXPECT_TRUE(indexes(QStringLiteral("qqq")).empty());

    // A record whose both keys match scores better than one whose only one does.
    FuzzySearch both({{QStringLiteral("name"), 0.5}, {QStringLiteral("id"), 0.5}});
    // Both records have 31 in the name, but only the first also has it as its id, so its score
    // must be the lower one.
    both.setCollection(2, [](int i, int key) {
        return key == 0 ? QStringLiteral("31 Hai Phong") : QString::number(i == 0 ? 31 : 5);
    });
    const auto hits = both.search(QStringLiteral("31"));
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_LT(hits[0].score, hits[1].score);
}
