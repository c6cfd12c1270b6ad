// The table choice: taps toggle and report the whole choice in the order of choosing; the ids
// chosen before come back after the first frame without a report, also those no chip shows.
#include "bookings/screens/tables_selector.h"
#include "bookings_screens/booking_screens_fixture.h"

using namespace zara;
using namespace zara::bookings;
using namespace zara::test;

namespace {

QList<Table> selectorTables(const QList<int> &ids)
{
    QList<Table> tables;
    for (int id : ids)
        tables << Table{id, QStringLiteral("Bàn %1").arg(id), Hall{}};
    return tables;
}

} // namespace

// Chips are tapped in the backend's order and then switched off and on again. A report holds the
// whole choice after that tap, not just the table that changed.
TEST(TablesSelector, TapsToggleAndReportTheChoiceInItsOrder)
{
    std::vector<QList<int>> reports;
    // The selector stands alone here, without a form or a navigator; bookingUnit() maps design
    // sizes one to one to pixels.
    TablesSelector selector(selectorTables({7, 3, 5}),
                            [&](const QList<int> &ids) { reports.push_back(ids); }, bookingUnit(),
                            bookingUnit(), {});
    selector.resize(300, 200);
    selector.show();
    spin(10);
    for (int id : {7, 3, 5})
        bookingTap(selector.chipOf(id));
    bookingTap(selector.chipOf(3));
    bookingTap(selector.chipOf(5));
    bookingTap(selector.chipOf(5));
    // The first three taps add 7, 3 and 5. Tapping 3 again leaves 7, 5, and the two taps on 5 take
    // it out and then append it at the end.
    const std::vector<QList<int>> expected = {{7}, {7, 3}, {7, 3, 5}, {7, 5}, {7}, {7, 5}};
    EXPECT_EQ(reports, expected);
    // The table asked about has no name while the one shown has, so the match is made by id.
    EXPECT_TRUE(selector.isChosen(Table{5, QString(), Hall{}}));
    EXPECT_FALSE(selector.isChosen(Table{3, QString(), Hall{}}));
    EXPECT_EQ(selector.chipOf(5)->property("chosen"), true);
    EXPECT_EQ(selector.chipOf(3)->property("chosen"), false);
}

TEST(TablesSelector, StartsFromTheEarlierChoiceAfterItsFirstFrame)
{
    std::vector<QList<int>> reports;
    // Tables 1 and 2 are on offer while the earlier choice is 2 and 8, so 8 has no chip.
    TablesSelector selector(selectorTables({1, 2}),
                            [&](const QList<int> &ids) { reports.push_back(ids); }, bookingUnit(),
                            bookingUnit(), {2, 8});
    EXPECT_TRUE(selector.chosenIds().isEmpty()) << "the first frame shows nothing chosen";
    ASSERT_TRUE(waitUntil([&] { return !selector.chosenIds().isEmpty(); }));
    EXPECT_EQ(selector.chosenIds(), (QList<int>{2, 8}));
    EXPECT_TRUE(reports.empty()) << "taking the earlier choice reports nothing";
    EXPECT_EQ(selector.chipOf(2)->property("chosen"), true);
    // pickTable() reports just as a tap does. The new id goes behind the restored ones, and this
    // is the first report of the test.
    selector.pickTable(Table{1, QString(), Hall{}});
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0], (QList<int>{2, 8, 1})) << "an id without a chip stays chosen";
}
