// The gift campaign records: defaults of an empty answer, truncation, wrong kinds failing the
// whole read, and a full campaign written and read back.
#include "programmes/gifts/gift_campaign_model.h"
#include "programmes/stores/list_store_model.h"

#include <gtest/gtest.h>

using namespace zara;
using namespace zara::programmes;
using nlohmann::json;

namespace {

// Checks how campaign and store records are read from JSON with fromJson and written back with
// toJson. fullCampaign supplies one campaign with its nested store, product, hand-out and person
// parts filled in, for the round trip; the other tests pass small objects that isolate a single
// reading rule. The tests share no state, so they can run in any order.
json fullCampaign()
{
    // The same person goes in as the campaign's creator and as the hand-out's creator, so both are
    // present in the round trip.
    const json creator = {{"id", 4},
                          {"username", "lan"},
                          {"full_name", "Nguyễn Lan"},
                          {"email", "lan@example.test"},
                          {"role", "staff"},
                          {"extension", "1001"},
                          {"extension_alias", "L"},
                          {"phones", {"0901", "0902"}},
                          {"avatar", "a.png"}};
    // The brace depth decides the JSON kind: a list whose elements are all pairs starting with a
    // string becomes an object, any other list an array. The extra level around a store, product
    // or hand-out therefore makes an array of one object, and dropping it would turn the list into
    // a plain object.
    return {{"id_promotion_campaign", 12},
            {"campaign_name", "Tết 2025"},
            {"campaign_code", "TET25"},
            {"type", {{"id", 2}, {"name", "Quà"}}},
            {"begin_date", "01-01-2025"},
            {"end_date", "15-02-2025"},
            {"status", "active"},
            {"description", "<b>not markup</b>"},
            {"creator", creator},
            {"statistic",
             {{"total_quantity", 50},
              {"stores",
               {{{"store", {{"id", 7}, {"name", "Quận 1"}}},
                 {"products",
                  {{{"id_product", 12},
                    {"product_name", "Bình nước"},
                    {"quantity", 30},
                    {"remain_quantity", 20},
                    {"note", "xanh"}}}}}}}}},
            {"process_log",
             {{{"id", 1},
               {"customer_name", "Minh"},
               {"phone_1", "0901234567"},
               {"phone_2", "x"},
               {"phone_3", "y"},
               {"email", "m@example.test"},
               {"address", "HCM"},
               {"signature", "sig.png"},
               {"store", {{"id", 7}, {"name", "Quận 1"}}},
               {"status", "done"},
               {"created_at", 1709600000},
               {"reason_refuse", ""},
               {"products",
                {{{"id_product", 12},
                  {"product_name", "Bình nước"},
                  {"send_quantity", 2},
                  {"note", ""}}}},
               {"creator", creator}}}}};
}

} // namespace

TEST(GiftCampaignRecords, AnEmptyAnswerHasItsOwnPagingDefaults)
{
    const auto model = fromJson<GiftCampaignModel>(json::object());
    EXPECT_TRUE(model.data.isEmpty());
    EXPECT_EQ(model.meta.total, 0);
    EXPECT_EQ(model.meta.page, 1);
    EXPECT_EQ(model.meta.totalPage, 1);
    EXPECT_EQ(model.meta.pageSize, 15);
    EXPECT_EQ(model.meta.from, 0);
    EXPECT_EQ(model.meta.to, 0);
    EXPECT_FALSE(model.meta.next);
    EXPECT_FALSE(model.meta.prev);

    // A null counts as missing, so page falls back to 1 as in the empty answer, while the number
    // given for next is kept.
    const auto meta =
        fromJson<programmes::Meta>(json{{"next", 2}, {"status", true}, {"page", nullptr}});
    EXPECT_EQ(meta.next, 2);
    EXPECT_EQ(meta.page, 1) << "a null takes the default";
}

TEST(GiftCampaignRecords, MissingPartsTakeTheirDefaultsAndNumbersAreTruncated)
{
    // 12.9 must read as 12, so the fraction is cut off and not rounded to 13. The hand-out carries
    // nothing but one product whose quantity is null, which must not fail the read at that depth
    // either.
    const auto campaign = fromJson<GiftCampaignData>(
        json{{"id_promotion_campaign", 12.9},
             {"process_log", {{{"products", {{{"remain_quantity", nullptr}}}}}}}});
    EXPECT_EQ(campaign.idPromotionCampaign, 12);
    EXPECT_FALSE(campaign.creator);
    EXPECT_FALSE(campaign.description);
    EXPECT_EQ(campaign.statistic.totalQuantity, 0);
    EXPECT_TRUE(campaign.statistic.stores.isEmpty());
    ASSERT_EQ(campaign.processLog.size(), 1);
    // A missing store reads as a default StoreInfo, unlike the missing creator above, which stays
    // absent.
    EXPECT_EQ(campaign.processLog[0].store, StoreInfo{});
    // Absent values are written as explicit nulls. The at() calls would throw if the keys were
    // left out, so they check that the keys exist too.
    const json written = toJson(campaign);
    EXPECT_TRUE(written.at("creator").is_null());
    EXPECT_TRUE(written.at("description").is_null());

    const auto product = fromJson<CampaignProduct>(json{{"remain_quantity", nullptr}});
    EXPECT_EQ(product.remainQuantity, 0);
}

TEST(GiftCampaignRecords, AValueOfTheWrongKindFailsTheWholeRead)
{
    // Each case puts one wrong value at a different depth, from a campaign that is a number to a
    // phone list holding one. The last shows that numeric text is not converted: "2" fails where 2
    // would read.
    const json cases[] = {
        {{"data", {{{"status", 5}}}}},
        {{"data", {{{"process_log", {{{"store", {{"name", 3}}}}}}}}}},
        {{"data", {{{"statistic", {{"stores", "none"}}}}}}},
        {{"data", {{{"creator", {{"phones", {1}}}}}}}},
        {{"data", {7}}},
        {{"meta", {{"next", "2"}}}},
    };
    for (const json &c : cases) {
        SCOPED_TRACE(c.dump());
        EXPECT_THROW(fromJson<GiftCampaignModel>(c), RecordReadError);
    }
}

TEST(GiftCampaignRecords, AFullCampaignSurvivesWritingAndReading)
{
    const auto model = fromJson<GiftCampaignModel>(
        json{{"meta", {{"total", 1}, {"next", 2}, {"prev", 1}}}, {"data", {fullCampaign()}}});
    ASSERT_EQ(model.data.size(), 1);
    const GiftCampaignData &campaign = model.data[0];
    EXPECT_EQ(campaign.creator->phones, (QList<QString>{"0901", "0902"}));
    EXPECT_EQ(campaign.statistic.stores[0].products[0].remainQuantity, 20);
    EXPECT_EQ(campaign.processLog[0].products[0].sendQuantity, 2);
    // Comparing whole records finds a value lost in writing. A field that fromJson ignored would
    // be missing on both sides, so the checks above look at nested values directly.
    EXPECT_EQ(fromJson<GiftCampaignModel>(toJson(model)), model);
    EXPECT_TRUE(toText(campaign).startsWith("GiftCampaignData(idPromotionCampaign: 12"));
}

TEST(GiftCampaignRecords, StoreListsReadTheirStores)
{
    // The answer has no success key and still reads as successful, so true is the default here.
    // The second store shows truncation again, 7.5 to 7, and an empty name for a missing one.
    const auto stores = fromJson<ListStoreModel>(
        json{{"data", {{{"id", 3}, {"name", "Quận 3"}}, {{"id", 7.5}}}}, {"errors", {"x"}}});
    EXPECT_TRUE(stores.success);
    ASSERT_EQ(stores.data.size(), 2);
    EXPECT_EQ(stores.data[0].id, 3);
    EXPECT_EQ(stores.data[1].id, 7);
    EXPECT_EQ(stores.data[1].name, "");
    EXPECT_TRUE(fromJson<ListStoreModel>(json::object()).data.isEmpty());
    EXPECT_THROW(fromJson<ListStoreModel>(json{{"success", "yes"}}), RecordReadError);
    EXPECT_THROW(fromJson<ListStoreModel>(json{{"data", {1}}}), RecordReadError);
}
