// What the campaign screens derive from a campaign: end-date tones, the quotas and sums of the
// user's stores, the recipients filter, masked phones and gift dates.
#include "programmes/gifts/gift_campaign_figures.h"

#include <QTimeZone>
#include <gtest/gtest.h>

using namespace zara;
using namespace zara::programmes;
using nlohmann::json;

namespace {

// Builds a log entry with just the fields the filter looks at. Leaving out the creator gives an
// entry without one, which is different from a creator with an empty name.
ProcessLog handOut(const char *name, qint64 store, const char *creator = nullptr)
{
    ProcessLog log;
    log.customerName = QString::fromUtf8(name);
    log.store.id = store;
    if (creator) {
        // The optional has to be filled before its name can be set.
        log.creator = Creator{};
        log.creator->fullName = QString::fromUtf8(creator);
    }
    return log;
}

} // namespace

TEST(GiftCampaignFigures, EndDatesWithinAWeekOrPastAreUrgent)
{
    // A fixed day passed in as today, so the result does not depend on when the test runs.
    const QDate today(2025, 3, 10);
    // Writes dates the way the campaigns carry them, day first: day(8) is 18-03-2025.
    const auto day = [&](int offset) {
        return today.addDays(offset).toString(QStringLiteral("dd-MM-yyyy"));
    };
    struct Case
    {
        QString endDate;
        EndDateTone tone;
    };
    // Seven days ahead is still urgent and eight is not; a past date stays urgent however old it
    // is. Texts that are no date in this format, such as year first, empty, or the 31st of
    // February, count as normal.
    const Case cases[] = {
        {day(0), EndDateTone::urgent},       {day(7), EndDateTone::urgent},
        {day(-30), EndDateTone::urgent},     {day(8), EndDateTone::normal},
        {"2024/01/05", EndDateTone::normal}, {"", EndDateTone::normal},
        {"31-02-2025", EndDateTone::normal},
    };
    for (const Case &c : cases)
        EXPECT_EQ(endDateTone(c.endDate, today), c.tone) << c.endDate.toStdString();
}

TEST(GiftCampaignFigures, QuotasAndGiftsCountOnlyTheUsersStores)
{
    // Store 7 has two products, store 9 has none, and the log names the stores 7, 3, 7 and 1 in
    // turn.
    const auto campaign = fromJson<GiftCampaignData>(
        json{{"statistic",
              {{"stores",
                {{{"store", {{"id", 3}, {"name", "Q3"}}},
                  {"products", {{{"quantity", 10}, {"remain_quantity", 4}}}}},
                 {{"store", {{"id", 7}, {"name", "Q7"}}},
                  {"products",
                   {{{"quantity", 20}, {"remain_quantity", 15}},
                    {{"quantity", 5}, {"remain_quantity", 5}}}}},
                 {{"store", {{"id", 9}, {"name", "Q9"}}}}}}}},
             {"process_log",
              {{{"store", {{"id", 7}}}},
               {{"store", {{"id", 3}}}},
               {{"store", {{"id", 7}}}},
               {{"store", {{"id", 1}}}}}}});

    // A user in stores 7, 9 and 11 (11 is in no campaign).
    const CampaignFigures figures = campaignFiguresOf(campaign, {9, 7, 11});
    // Store 3 is left out because the user is not in it, and store 11 because the campaign does
    // not have it.
    ASSERT_EQ(figures.stores.size(), 2);
    EXPECT_EQ(figures.stores[0].entry.store.id, 7) << "in the campaign's order";
    // The products of store 7 are added up: 15 + 5 = 20 remain of 20 + 5 = 25.
    EXPECT_EQ(figures.stores[0].remaining, 20);
    EXPECT_EQ(figures.stores[0].total, 25);
    EXPECT_EQ(figures.stores[1].entry.store.id, 9);
    // A store without products keeps its row and counts as 0.
    EXPECT_EQ(figures.stores[1].remaining, 0);
    EXPECT_EQ(figures.stores[1].total, 0);
    // Two of the four log entries are from store 7. Store 9 has none, and those of stores 3 and 1
    // are not counted.
    EXPECT_EQ(figures.giftsHandedOut, 2);
    EXPECT_EQ(figures.remaining, 20);
    EXPECT_EQ(figures.total, 25);

    // A user without stores sees nothing; an empty list does not mean every store.
    const CampaignFigures none = campaignFiguresOf(campaign, {});
    EXPECT_TRUE(none.stores.isEmpty());
    EXPECT_EQ(none.giftsHandedOut, 0);
}

TEST(GiftCampaignFigures, RecipientsFilterByNameStoreAndCreator)
{
    // One entry has no creator and one name starts with a space, for the owner and spacing cases
    // below.
    const QList<ProcessLog> logs = {handOut("lan anh", 3, "Hà"), handOut("Minh", 7, "Tú"),
                                    handOut("Lan", 7), handOut(" lan", 3, "Tú")};
    const auto names = [](const QList<ProcessLog> &shown) {
        QStringList out;
        for (const ProcessLog &log : shown)
            out << log.customerName;
        return out;
    };
    struct Case
    {
        QString query;
        std::optional<qint64> store;
        std::optional<QString> owner;
        QStringList expected;
    };
    // The name matches anywhere and in any letter case, but the query is not trimmed: " lan" finds
    // just the name with the leading space. Store and creator narrow the result further, and an
    // entry without a creator drops out once one is chosen.
    const Case cases[] = {
        {"", std::nullopt, std::nullopt, {"lan anh", "Minh", "Lan", " lan"}},
        {"LAN", std::nullopt, std::nullopt, {"lan anh", "Lan", " lan"}},
        {" lan", std::nullopt, std::nullopt, {" lan"}},
        {"", 7, std::nullopt, {"Minh", "Lan"}},
        {"", std::nullopt, QStringLiteral("Tú"), {"Minh", " lan"}},
        {"lan", 3, QStringLiteral("Tú"), {" lan"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(names(filterLogs(logs, c.query, c.store, c.owner)), c.expected)
            << c.query.toStdString();
}

TEST(GiftCampaignFigures, FilterChoicesPhonesDatesAndItems)
{
    const auto campaign = fromJson<GiftCampaignData>(
        json{{"statistic",
              {{"stores",
                {{{"store", {{"id", 3}, {"name", "Q3"}}}},
                 {{"store", {{"id", 3}, {"name", "Q3"}}}},
                 {{"store", {{"id", 3}, {"name", "Quận 3"}}}}}}}},
             {"process_log",
              {{{"creator", {{"full_name", "Tú"}}}},
               {{"creator", nullptr}},
               {{"creator", {{"full_name", "Hà"}}}},
               {{"creator", {{"full_name", "Tú"}}},
                {"products", {{{"send_quantity", 2}}, {{"send_quantity", 3}}}}}}}});
    // Three entries share id 3, but the third has another name, so it counts as a second store.
    EXPECT_EQ(distinctStores(campaign).size(), 2) << "the same id and name make one store";
    // Owners come in order of first appearance, without repeats, and the null creator is passed
    // over.
    EXPECT_EQ(distinctOwners(campaign), QStringList({"Tú", "Hà"}));
    // Adds up the quantities sent, 2 + 3, instead of counting the two products.
    EXPECT_EQ(itemsOf(campaign.processLog[3]), 5);

    // Keeps the last three digits behind one star, whatever the length. A shorter number is shown
    // whole, and an empty one gets no star.
    EXPECT_EQ(maskedPhone("0901234567"), "*567");
    EXPECT_EQ(maskedPhone("12"), "*12");
    EXPECT_EQ(maskedPhone(""), "");

    const QDate march5(2024, 3, 5);
    // Noon in local time is well away from midnight, so the date holds in the zone the test runs
    // in.
    EXPECT_EQ(giftDateOf(QDateTime(march5, QTime(12, 0)).toSecsSinceEpoch()), "05-03-2024");
    // Zero is formatted as a real moment and not treated as missing. The expected text is
    // computed, because the epoch falls on a different day west of UTC.
    EXPECT_EQ(giftDateOf(0), QDateTime::fromSecsSinceEpoch(0).toString("dd-MM-yyyy"));
}
