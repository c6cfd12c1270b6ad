// The older campaign list over the package's real repository and the fake backend: paging,
// search and refresh requests, reading campaigns, storing a card's counts (also while a page
// loads), the counts request, the status colours, and what is persisted and reset.
#include "campaigns/campaigns_logout.h"
#include "campaigns/list/campaign_bloc.h"
#include "campaigns/list/campaign_repository.h"
#include "campaigns/list/campaign_status.h"
#include "campaigns_test_support.h"

using namespace zara;
using namespace zara::campaigns;
using namespace zara::test;
using nlohmann::json;

namespace {

// Drives a CampaignBloc from the fixture's provider scope against a fake HTTP backend and checks
// both ends of each event: the raw query it sends and the state it leaves. The helpers build
// canned pages, reach the fields shared by the state kinds and wait until an event has run its
// course. Within a test the order of events matters, because the expected page number follows from
// the pages loaded before it. The last test leaves the bloc aside and calls the repository and the
// colour function directly.
const QString kCampaigns = QStringLiteral("/apiv2/campaign");

// The page number in meta stays 1 even when this answers page=2, so the expected page numbers do
// not come from the answer. Rows carry no template and a null count, which makes the reader fall
// back to its defaults.
json campaignPage(std::initializer_list<int> ids, int totalPage)
{
    json items = json::array();
    for (const int id : ids)
        items.push_back({{"id", id},
                         {"name", "Chiến dịch " + std::to_string(id)},
                         {"status", {{"id", 4}, {"name", "Xong"}}},
                         {"count", nullptr}});
    return {{"data", items}, {"meta", {{"totalPage", totalPage}, {"page", 1}}}};
}

QList<qint64> idsOf(const QList<Campaign> &campaigns)
{
    QList<qint64> ids;
    for (const Campaign &campaign : campaigns)
        ids << campaign.id;
    return ids;
}

const CampaignFields &fieldsOf(const CampaignState &state)
{
    // The explicit return type gives the visitor one result type for all state kinds and returns a
    // reference, not a copy, so the result must not outlive the state passed in.
    return std::visit([](const auto &s) -> const CampaignFields & { return s; }, state);
}

class CampaignListTest : public CampaignBackendTest
{
protected:
    std::shared_ptr<CampaignBloc> bloc() { return blocs.read<CampaignBloc>(); }

    void settle(const std::shared_ptr<CampaignBloc> &list, CampaignEvent event)
    {
        // Counted before the event is added. An idle list already passes the three state checks,
        // so only the extra request shows that the event was taken up. An event that sends no
        // request would time out here.
        const int before = backend.requests().size();
        list->add(std::move(event));
        EXPECT_TRUE(waitUntil([&] {
            return backend.requests().size() > before &&
                   !std::holds_alternative<CampaignLoading>(list->state()) &&
                   !std::holds_alternative<CampaignRefreshing>(list->state()) &&
                   !std::holds_alternative<SearchCampaignLoading>(list->state());
        }));
    }
};

} // namespace

TEST_F(CampaignListTest, PagesSearchesAndRefreshes)
{
    backend.on("GET", kCampaigns, [](const CapturedRequest &request) {
        // Tested before the page, because a search also asks for page=1. The bare "keyword" of a
        // plain load has no equals sign and does not match.
        if (request.rawQuery.contains("keyword=t"))
            return FakeResponse::json(campaignPage({9}, 1));
        if (request.rawQuery.startsWith("page=2"))
            return FakeResponse::json(campaignPage({3, 4}, 2));
        return FakeResponse::json(campaignPage({1, 2}, 2));
    });
    auto list = bloc();
    settle(list, GetCampaignsEvent{});
    EXPECT_EQ(backend.lastRequest().rawQuery, "page=1&keyword") << "no keyword: the bare key";
    settle(list, GetCampaignsEvent{});
    EXPECT_EQ(backend.lastRequest().rawQuery, "page=2&keyword");
    EXPECT_EQ(idsOf(fieldsOf(list->state()).items), (QList<qint64>{1, 2, 3, 4}));
    // Two pages loaded out of a totalPage of 2.
    EXPECT_TRUE(fieldsOf(list->state()).hasReachedMax);
    const Campaign first = fieldsOf(list->state()).items[0];
    EXPECT_EQ(first.count, Count{}) << "a null count reads as 0 / 0";
    EXPECT_EQ(first.template_.id, -1);

    settle(list, SearchCampaignsEvent{QStringLiteral("t"), true});
    // The browsed list stands at page 2, yet the search starts at page 1: the two are paged
    // separately.
    EXPECT_EQ(backend.lastRequest().rawQuery, "page=1&keyword=t");
    EXPECT_EQ(idsOf(fieldsOf(list->state()).searchItems), (QList<qint64>{9}));
    EXPECT_EQ(fieldsOf(list->state()).items.size(), 4) << "a search leaves the list";

    list->add(SearchCampaignsEvent{QString(), false});
    // Waits for the results to go instead of using settle, which would insist on a request.
    EXPECT_TRUE(waitUntil([&] { return fieldsOf(list->state()).searchItems.isEmpty(); }));

    settle(list, RefreshCampaignsEvent{});
    EXPECT_EQ(backend.lastRequest().rawQuery, "page=1&keyword");
    // A refresh replaces the list instead of appending: four campaigns become the two of page 1,
    // and the page number falls from 2 to 1.
    EXPECT_EQ(idsOf(fieldsOf(list->state()).items), (QList<qint64>{1, 2}));
    EXPECT_EQ(fieldsOf(list->state()).page, 1);
    const json stored = *storage->read("CampaignBloc");
    EXPECT_EQ(stored["campaigns"].size(), 2u);
    EXPECT_EQ(stored["page"], 1);

    // A restart shows the stored list; logout resets it and leaves no entry.
    CampaignBloc restarted(repositories.read<CampaignRepository>(), storage);
    // No event was added to this second bloc, so its loaded state can only come from the stored
    // entry.
    EXPECT_TRUE(std::holds_alternative<CampaignLoaded>(restarted.state()));
    EXPECT_EQ(idsOf(fieldsOf(restarted.state()).items), (QList<qint64>{1, 2}));
    await(CampaignsLogout::resetAtLogout(blocs, storage.get()));
    spin(50);
    EXPECT_TRUE(std::holds_alternative<CampaignInitial>(list->state()));
    EXPECT_FALSE(storage->read("CampaignBloc"));
}

TEST_F(CampaignListTest, ACountUpdateDuringAPageLoadLeavesTheLoadRunning)
{
    backend.on("GET", kCampaigns, [](const CapturedRequest &request) {
        // The delay holds page 2 back long enough for the count updates below to land while the
        // load is running.
        if (request.rawQuery.startsWith("page=2"))
            return FakeResponse::json(campaignPage({3}, 2)).after(300);
        return FakeResponse::json(campaignPage({1, 2}, 2));
    });
    auto list = bloc();
    settle(list, GetCampaignsEvent{});
    list->add(GetCampaignsEvent{});
    ASSERT_TRUE(waitUntil([&] { return std::holds_alternative<CampaignLoading>(list->state()); }));
    list->updateACampaign(2, Count{3, 10});
    EXPECT_TRUE(std::holds_alternative<CampaignLoading>(list->state())) << "the kind stays";
    EXPECT_EQ(fieldsOf(list->state()).items[1].count, (Count{3, 10}));
    // No campaign has id 77. The update must not add a row, or the list would not end at exactly
    // three: 1, 2 and 3.
    list->updateACampaign(77, Count{1, 1});
    ASSERT_TRUE(waitUntil([&] { return fieldsOf(list->state()).items.size() == 3; }));
    EXPECT_TRUE(std::holds_alternative<CampaignLoaded>(list->state()));
    // The arriving page is joined to the list as it is now. Joining it to a copy taken when the
    // load began would put back the old count of campaign 2.
    EXPECT_EQ(fieldsOf(list->state()).items[1].count, (Count{3, 10}));
}

TEST_F(CampaignListTest, CountsAndStatusColours)
{
    auto campaigns = repositories.read<CampaignRepository>();
    backend.on("GET", kCampaigns + "/count",
               FakeResponse::json({{"data", {{"success", 3.9}, {"total", 10}}}}));
    // A fractional count is cut, not rounded: 3.9 reads as 3.
    EXPECT_EQ(await(campaigns->getLogCount(5)), (Count{3, 10}));
    EXPECT_EQ(backend.lastRequest().rawQuery, "id=5");
    backend.on("GET", kCampaigns + "/count", FakeResponse::json({{"success", true}}));
    EXPECT_ANY_THROW(await(campaigns->getLogCount(5))) << "no data is a failure";
    // The row's name is a number. One such row makes the whole list call throw instead of being
    // skipped.
    backend.on("GET", kCampaigns, FakeResponse::json({{"data", {{{"name", 7}}}}}));
    EXPECT_ANY_THROW(await(campaigns->getCampaignList(1)));

    struct Case
    {
        // Held as json so that a case can give the id as a number, as text or as null.
        json id;
        std::uint32_t colour;
    };
    // Only the numbers 2, 3, 4 and 8 have a colour of their own here. The text "8" gets the same
    // grey as null and the unlisted 5, so the id's type counts as well as its value.
    const Case cases[] = {{2, 0xFFF0AD4E}, {3, 0xFFD9534F},   {4, 0xFF4CAF50},
                          {8, 0xFF138D75}, {"8", 0xFF777777}, {nullptr, 0xFF777777},
                          {5, 0xFF777777}};
    for (const Case &c : cases) {
        IdName status;
        status.id = c.id;
        EXPECT_EQ(campaignStatusColour(status), c.colour) << c.id.dump();
    }
}
