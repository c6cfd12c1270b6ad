// The campaign and store state machines over their real repositories and the fake backend: the
// requests, the states of an answer and of a failure, what is stored and restored, and the reset
// at logout.
#include "platform/http/http_client.h"
#include "platform/provider_scope.h"
#include "platform/state_storage.h"
#include "programmes/gifts/gift_campaign_bloc.h"
#include "programmes/gifts/gift_campaign_id_bloc.h"
#include "programmes/gifts/gift_campaign_repository.h"
#include "programmes/programmes_logout.h"
#include "programmes/stores/list_store_bloc.h"
#include "programmes/stores/list_store_repository.h"
#include "support/async.h"
#include "support/fake_backend.h"
#include "support/state_recorder.h"

#include <gtest/gtest.h>

using namespace zara;
using namespace zara::programmes;
using namespace zara::test;
using nlohmann::json;

namespace {

const QString kCampaignPath = QStringLiteral("/apiv2/promotion-campaign");
const QString kStorePath = QStringLiteral("/apiv2/feedback/get-stores");

// Answers with a single campaign. The tests vary its name to see which answer ended up in which
// bloc or entry.
json campaignsAnswer(const QString &name)
{
    return {{"data", {{{"id_promotion_campaign", 1}, {"campaign_name", name.toStdString()}}}}};
}

// Both campaign blocs work over one repository and one storage, so the tests can show that their
// entries stay apart.
class GiftCampaignBlocTest : public ::testing::Test
{
protected:
    GiftCampaignBlocTest()
    {
        HttpClientOptions options;
        options.caCertificates = backend.caCertificates();
        options.receiveTimeout = std::chrono::seconds(10);
        http = std::make_shared<HttpClient>(options);
        repository = std::make_shared<GiftCampaignRepositoryImp>(http, baseUrl());
    }

    // A method because the store tests build a repository of their own from it. The address is
    // looked up through the fixture, which must outlive whatever uses the result.
    ApiBaseUrl baseUrl()
    {
        return ApiBaseUrl([this]() -> std::optional<QString> { return backend.address(); });
    }

    FakeBackend backend;
    std::shared_ptr<HttpClient> http;
    std::shared_ptr<GiftCampaignRepository> repository;
    std::shared_ptr<MemoryStateStorage> storage = std::make_shared<MemoryStateStorage>();
};

} // namespace

TEST_F(GiftCampaignBlocTest, FetchesEveryCampaignOrOneAndStoresEachApart)
{
    backend.on("GET", kCampaignPath, FakeResponse::json(campaignsAnswer("Tết")));
    auto list = std::make_shared<GiftCampaignBloc>(repository, storage);
    auto one = std::make_shared<GiftCampaignIdBloc>(repository, storage);
    EXPECT_TRUE(std::holds_alternative<GiftCampaignInitial>(list->state()));
    EXPECT_FALSE(storage->read("GiftCampaignBloc")) << "the initial state writes nothing";
    // Attached after construction, so index 0 is the first state that follows an event and not the
    // initial one.
    StateRecorder<GiftCampaignBloc> states(*list);

    list->add(FetchGiftCampaign{});
    // A fetch produces two states, loading and then its outcome, which is why the waits in these
    // tests go up in steps of two.
    ASSERT_TRUE(states.waitFor(2));
    EXPECT_TRUE(std::holds_alternative<GiftCampaignLoading>(states.states[0]));
    // The loading state carries a model as well; before the first answer it is still the empty
    // one.
    EXPECT_EQ(campaignModelOf(states.states[0]), GiftCampaignModel{});
    ASSERT_TRUE(std::holds_alternative<GiftCampaignLoaded>(list->state()));
    EXPECT_EQ(campaignModelOf(list->state()).data[0].campaignName, "Tết");
    EXPECT_EQ(backend.lastRequest().rawQuery, "");

    StateRecorder<GiftCampaignIdBloc> oneStates(*one);
    // The list and the single campaign share one path and differ just in the query, so the answer
    // has to be replaced before the second event is sent.
    backend.on("GET", kCampaignPath, FakeResponse::json(campaignsAnswer("Một")));
    one->add(FetchGiftCampaignId{42});
    ASSERT_TRUE(oneStates.waitFor(2));
    EXPECT_EQ(backend.lastRequest().rawQuery, "id_promotion_campaign=42");
    // The two blocs use different entry names and different model fields. Had they shared an
    // entry, the second name would stand here.
    EXPECT_EQ(storage->read("GiftCampaignBloc")
                  ->at("gift_campaign_model")
                  .at("data")[0]
                  .at("campaign_name"),
              "Tết")
        << "loading one campaign leaves the list's entry alone";
    EXPECT_EQ(storage->read("GiftCampaignIdBloc")
                  ->at("gift_campaign_id_model")
                  .at("data")[0]
                  .at("campaign_name"),
              "Một");

    // A later start restores both as loaded.
    auto restored = std::make_shared<GiftCampaignBloc>(repository, storage);
    ASSERT_TRUE(std::holds_alternative<GiftCampaignLoaded>(restored->state()));
    // Compares the complete state, so the restored model must match the fetched one field by
    // field.
    EXPECT_EQ(restored->state(), list->state());
}

TEST_F(GiftCampaignBlocTest, AFailureKeepsTheCampaignsAndTheStoredEntry)
{
    backend.on("GET", kCampaignPath, FakeResponse::json(campaignsAnswer("Tết")));
    auto list = std::make_shared<GiftCampaignBloc>(repository, storage);
    StateRecorder<GiftCampaignBloc> states(*list);
    list->add(FetchGiftCampaign{});
    ASSERT_TRUE(states.waitFor(2));
    // Both copies are taken before the first failure and serve as the reference for all the cases
    // below.
    const GiftCampaignModel loaded = campaignModelOf(list->state());
    const json stored = *storage->read("GiftCampaignBloc");

    struct Case
    {
        const char *name;
        FakeResponse answer;
    };
    // Only the first has an error status. The others answer 200 with something that is no campaign
    // list: an array at the top, no body, or a number where another kind is expected.
    const Case cases[] = {
        {"server error", FakeResponse::json({{"message", "boom"}}, 500)},
        {"an array", FakeResponse::json(json::array())},
        {"empty body", FakeResponse::text("", 200, "application/json")},
        {"wrong kind", FakeResponse::json({{"data", {{{"status", 5}}}}})},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        backend.on("GET", kCampaignPath, c.answer);
        // One bloc runs through all the cases and the recorder keeps growing, so the wait is
        // relative to its present size.
        const std::size_t before = states.states.size();
        list->add(FetchGiftCampaign{});
        ASSERT_TRUE(states.waitFor(before + 2));
        // Points into the current state, so it is fetched anew after each event and used before
        // the next one.
        const auto *error = std::get_if<GiftCampaignError>(&list->state());
        ASSERT_TRUE(error);
        // Just the prefix is fixed; the rest depends on what went wrong.
        EXPECT_TRUE(error->message.startsWith("Failed to fetch gift campaigns: "))
            << error->message.toStdString();
        // From the second case on, the bloc starts from an error state, so this also shows the
        // campaigns being handed on from one failure to the next.
        EXPECT_EQ(error->campaignModel, loaded);
        EXPECT_EQ(*storage->read("GiftCampaignBloc"), stored);
    }
}

TEST_F(GiftCampaignBlocTest, AStoredEntryThatCannotBeReadRestoresNothing)
{
    // The entries break at different depths: no model, a null model, a wrong kind inside a
    // campaign, and a top level that is not an object. None of them may throw out of the
    // constructor.
    const json cases[] = {
        json::object(),
        {{"gift_campaign_model", nullptr}},
        {{"gift_campaign_model", {{"data", {{{"status", 5}}}}}}},
        json::array(),
    };
    for (const json &c : cases) {
        SCOPED_TRACE(c.dump());
        storage->write("GiftCampaignBloc", c);
        // A local object is enough, since restoring takes place in the constructor and no event
        // follows.
        GiftCampaignBloc bloc(repository, storage);
        EXPECT_EQ(bloc.state(), GiftCampaignState(GiftCampaignInitial{}));
    }
}

TEST_F(GiftCampaignBlocTest, StoreListsAreDeliveredByContentAndFailuresKeepTheLastStores)
{
    // This bloc gets no storage, so its stores live in memory only and no entry is checked.
    auto bloc =
        std::make_shared<ListStoreBloc>(std::make_shared<ListStoreRepositoryImp>(http, baseUrl()));
    StateRecorder<ListStoreBloc> states(*bloc);
    backend.on("GET", kStorePath, FakeResponse::json({{"data", {{{"id", 3}, {"name", "Q3"}}}}}));
    bloc->add(FetchStores{});
    ASSERT_TRUE(states.waitFor(2));
    EXPECT_TRUE(std::holds_alternative<ListStoreLoading>(states.states[0]));
    EXPECT_TRUE(backend.lastRequest().rawQuery.isEmpty());

    // A newer list is a new state even though the kind is the same.
    backend.on("GET", kStorePath, FakeResponse::json({{"data", {{{"id", 7}, {"name", "Q7"}}}}}));
    bloc->add(FetchStores{});
    // Two states from each of the two fetches. If equal kinds were taken for equal states, the
    // second loaded state could be swallowed and this wait would fail.
    ASSERT_TRUE(states.waitFor(4));
    ASSERT_TRUE(std::holds_alternative<ListStoreLoaded>(bloc->state()));
    EXPECT_EQ(storeModelOf(bloc->state()).data[0].id, 7);

    // The status is 200, but success is a text here, so the answer fails while being read.
    backend.on("GET", kStorePath, FakeResponse::json({{"success", "yes"}}));
    bloc->add(FetchStores{});
    ASSERT_TRUE(states.waitFor(6));
    const auto *error = std::get_if<ListStoreError>(&bloc->state());
    ASSERT_TRUE(error);
    EXPECT_TRUE(error->message.startsWith("Failed to fetch stores: "))
        << error->message.toStdString();
    // The failure keeps store 7 from the second fetch, not store 3 from the first.
    EXPECT_EQ(error->storeModel.data[0].id, 7);
}

TEST_F(GiftCampaignBlocTest, LogoutResetsTheMachinesAndDeletesTheirEntries)
{
    backend.on("GET", kCampaignPath, FakeResponse::json(campaignsAnswer("Tết")));
    backend.on("GET", kStorePath, FakeResponse::json({{"data", {{{"id", 3}}}}}));
    ProviderScope scope;
    scope.add(
        {Provider::of<GiftCampaignBloc>(
             std::function<std::shared_ptr<GiftCampaignBloc>(ProviderScope &)>(
                 [this](ProviderScope &) {
                     return std::make_shared<GiftCampaignBloc>(repository, storage);
                 })),
         Provider::of<GiftCampaignIdBloc>(
             std::function<std::shared_ptr<GiftCampaignIdBloc>(ProviderScope &)>(
                 [this](ProviderScope &) {
                     return std::make_shared<GiftCampaignIdBloc>(repository, storage);
                 })),
         Provider::of<ListStoreBloc>(std::function<std::shared_ptr<ListStoreBloc>(ProviderScope &)>(
             [this](ProviderScope &) {
                 return std::make_shared<ListStoreBloc>(
                     std::make_shared<ListStoreRepositoryImp>(http, baseUrl()));
             }))});
    // Holding the pointers lets the test look at the same blocs after the logout.
    auto list = scope.read<GiftCampaignBloc>();
    auto one = scope.read<GiftCampaignIdBloc>();
    auto stores = scope.read<ListStoreBloc>();
    list->add(FetchGiftCampaign{});
    one->add(FetchGiftCampaignId{1});
    stores->add(FetchStores{});
    // Waits for all three, so the reset starts from loaded machines and not from initial ones.
    ASSERT_TRUE(waitUntil([&] {
        return std::holds_alternative<GiftCampaignLoaded>(list->state()) &&
               std::holds_alternative<GiftCampaignIdLoaded>(one->state()) &&
               std::holds_alternative<ListStoreLoaded>(stores->state());
    }));
    ASSERT_TRUE(storage->read("GiftCampaignIdBloc"));

    // A fetch still under way when the user leaves is dropped.
    backend.on("GET", kCampaignPath, FakeResponse::json(campaignsAnswer("late")).after(200));
    list->add(FetchGiftCampaign{});
    // Long enough for the fetch to get going, yet well short of the 200 the answer is delayed by,
    // so the logout falls in between.
    spin(20);
    await(ProgrammesLogout::resetAtLogout(scope, storage.get()));
    // Outlasts the delayed answer. Checking sooner would pass even if that answer were still going
    // to load the campaigns.
    spin(400);
    EXPECT_EQ(list->state(), GiftCampaignState(GiftCampaignInitial{}));
    EXPECT_EQ(one->state(), GiftCampaignIdState(GiftCampaignIdInitial{}));
    EXPECT_EQ(stores->state(), ListStoreState(ListStoreInitial{}));
    // The late answer must not bring the entry back either, or the next user would start with
    // these campaigns.
    EXPECT_FALSE(storage->read("GiftCampaignBloc"));
    EXPECT_FALSE(storage->read("GiftCampaignIdBloc"));
}
