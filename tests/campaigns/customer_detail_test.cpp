// The phone-stock look-up over the package's real repository and the fake backend: by phone and
// by id, how strictly the detail is read, what the persisted machine stores and restores, and
// that the in-memory one stores nothing.
#include "campaigns/campaigns_logout.h"
#include "campaigns/phone_stock/customer_detail_bloc.h"
#include "campaigns/phone_stock/customer_detail_repository.h"
#include "campaigns_test_support.h"

using namespace zara;
using namespace zara::campaigns;
using namespace zara::test;
using nlohmann::json;

namespace {

// Looks customers up through two blocs, one that persists the last loaded detail and one that
// keeps it in memory only, against a fake backend and a memory storage. A look-up adds one event
// and records the loading state and the outcome, so the tests can compare what is shown with what
// is stored. Look-ups on the same bloc build on each other: the detail loaded first is the one
// shown while the next is loading. The restart test creates blocs directly over prepared entries,
// and the logout test checks that those entries go.
const QString kPhoneStock = QStringLiteral("/apiv2/v2/ob-campaign/get-phonestock");

template <typename State> QString detailKind(const State &state)
{
    // Used for the states of both blocs, so each variant must list its kinds in this order.
    static const char *names[] = {"initial", "loading", "loaded", "error"};
    return QString::fromLatin1(names[state.index()]);
}

// The product code has two spellings, "gcode" in an order's items and "g_code" in the best
// sellers, and each place is read by its own. The fractional total shows how amounts are
// converted.
json detailJson(const char *name)
{
    return {{"success", true},
            {"data",
             {{"customer_info", {{"name", name}, {"phone_1", "0901234567"}}},
              {"order_info",
               {{"last_three_order",
                 {{{"total_amount", 1234.9}, {"items", {{{"gcode", "G1"}, {"quantity", 2}}}}}}},
                {"top_10_sku_highest_sales", {{{"g_code", "S"}, {"sales", 5}}}}}}}}};
}

class CustomerDetailTest : public CampaignBackendTest
{
protected:
    template <typename Bloc, typename Event>
    std::vector<typename Bloc::StateType> lookUp(Bloc &bloc, Event event)
    {
        // Starts recording before the event is added, so the loading state is caught. The short
        // spin after the wait lets late states and storage writes finish before the caller looks.
        StateRecorder<Bloc> recorder(bloc);
        bloc.add(std::move(event));
        EXPECT_TRUE(recorder.waitFor(2));
        spin(50);
        return recorder.states;
    }
};

} // namespace

TEST_F(CustomerDetailTest, LooksUpByPhoneAndByIdAndStoresOnlyLoadedDetails)
{
    backend.on("GET", kPhoneStock, FakeResponse::json(detailJson("Lan")));
    auto bloc = blocs.read<CustomerDetailBloc>();
    auto states = lookUp(*bloc, FetchCustomerDetail{QStringLiteral("0901234567")});
    EXPECT_EQ(backend.lastRequest().rawQuery, "phone=0901234567") << "the leading zero stays";
    ASSERT_EQ(states.size(), 2u);
    EXPECT_EQ(detailKind(states[0]), "loading");
    ASSERT_EQ(detailKind(states[1]), "loaded");
    const CustomerDetailModel loaded = customerDetailOf(states[1]);
    // An assertion rather than an expectation, because the lines below dereference these optional
    // parts.
    ASSERT_TRUE(loaded.data && loaded.data->customer_info && loaded.data->order_info);
    EXPECT_EQ(loaded.data->customer_info->name, "Lan");
    EXPECT_FALSE(loaded.data->customer_info->birthday);
    const OrderInfo &orders = *loaded.data->order_info;
    // The total of 1234.9 is cut to a whole number, not rounded up to 1235.
    EXPECT_EQ(orders.last_three_order->at(0).total_amount, 1234);
    EXPECT_EQ(orders.last_three_order->at(0).items.at(0).gcode, "G1");
    EXPECT_EQ(orders.top_10_sku_highest_sales->at(0).sales, 5.0);
    EXPECT_FALSE(orders.vouchers) << "an absent list stays absent";
    // The stored value is the detail as it was read, wrapped in one key, and not the raw answer.
    // Its total is therefore already 1234.
    EXPECT_EQ(storage->read("CustomerDetailBloc"),
              json({{"customer_detail", zara::toJson(loaded)}}));

    // By id; a wrongly typed field fails the whole look-up, which drops the detail shown but
    // leaves the stored one.
    backend.on("GET", kPhoneStock,
               FakeResponse::json({{"data", {{"customer_info", {{"is_owner", "true"}}}}}}));
    states = lookUp(*bloc, FetchCustomerDetailById{0});
    // Id 0 is sent like any other and not taken for a missing one. The id also goes under its own
    // query key, not under "phone".
    EXPECT_EQ(backend.lastRequest().rawQuery, "id_campaign_phonestock=0");
    EXPECT_EQ(customerDetailOf(states[0]), loaded) << "loading keeps the detail shown";
    ASSERT_EQ(detailKind(states[1]), "error");
    // The detail is emptied as a whole, so nothing of the first customer stays visible beside the
    // error.
    EXPECT_EQ(customerDetailOf(states[1]), CustomerDetailModel{});
    EXPECT_FALSE(std::get<CustomerDetailError>(states[1]).errorMessage.isEmpty());
    EXPECT_EQ(storage->read("CustomerDetailBloc"),
              json({{"customer_detail", zara::toJson(loaded)}}));

    // {} is a detail too: success, nothing else.
    backend.on("GET", kPhoneStock, FakeResponse::json(json::object()));
    states = lookUp(*bloc, FetchCustomerDetail{QStringLiteral("1")});
    // The kind has to be checked here, since an empty loaded detail and the error state above
    // carry the same default detail.
    ASSERT_EQ(detailKind(states[1]), "loaded");
    EXPECT_EQ(customerDetailOf(states[1]), CustomerDetailModel{});
}

TEST_F(CustomerDetailTest, ARestartStartsFromTheStoredDetail)
{
    // Read by the same reader as an answer, so the fraction of the total is already gone and the
    // trip through storage can be compared for equality.
    const auto stored = zara::fromJson<CustomerDetailModel>(detailJson("Mai"));
    struct Case
    {
        const char *name;
        std::optional<json> entry;
        const char *kind;
    };
    // The unreadable entry has text where success needs a boolean. It counts like a missing one,
    // and the bloc starts empty.
    const Case cases[] = {
        {"stored", json{{"customer_detail", zara::toJson(stored)}}, "loaded"},
        {"nothing", std::nullopt, "initial"},
        {"null", json{{"customer_detail", nullptr}}, "initial"},
        {"unreadable", json{{"customer_detail", {{"success", "yes"}}}}, "initial"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, the entry of the "stored" case would still be there for "nothing".
        storage->clear();
        if (c.entry)
            storage->write("CustomerDetailBloc", *c.entry);
        // Created after the entry is in place, because restoring happens in the constructor. No
        // event is added, so a loaded state can only come from storage.
        CustomerDetailBloc bloc(repositories.read<CustomerDetailRepository>(), storage);
        EXPECT_EQ(detailKind(bloc.state()), c.kind);
        if (QLatin1String(c.kind) == QLatin1String("loaded"))
            EXPECT_EQ(customerDetailOf(bloc.state()), stored);
    }
}

TEST_F(CustomerDetailTest, TheInMemoryLookUpNeverPersists)
{
    backend.on("GET", kPhoneStock, FakeResponse::json(detailJson("Hoa")));
    auto bloc = blocs.read<CustomerDetailNotHydraBloc>();
    auto states = lookUp(*bloc, FetchCustomerDetailNotHydra{QStringLiteral("0987654321")});
    EXPECT_EQ(backend.lastRequest().rawQuery, "phone=0987654321");
    ASSERT_EQ(detailKind(states[1]), "loaded");
    EXPECT_EQ(customerDetailOf(states[1]).data->customer_info->name, "Hoa");
    backend.on("GET", kPhoneStock, FakeResponse::json({}, 500));
    // The same number fails the second time, and the detail of the first look-up must not survive
    // into the error state.
    states = lookUp(*bloc, FetchCustomerDetailNotHydra{QStringLiteral("0987654321")});
    ASSERT_EQ(detailKind(states[1]), "error");
    EXPECT_EQ(customerDetailOf(states[1]), CustomerDetailModel{});
    // Looks under its own name and under that of the persisting bloc, so a write to either entry
    // would be noticed.
    EXPECT_FALSE(storage->read("CustomerDetailNotHydraBloc"));
    EXPECT_FALSE(storage->read("CustomerDetailBloc"));
}

// Logout empties the agents and the detail and deletes every stored entry of the package.
TEST_F(CustomerDetailTest, LogoutLeavesNoEntry)
{
    backend.on("GET", kPhoneStock, FakeResponse::json(detailJson("Lan")));
    auto detail = blocs.read<CustomerDetailBloc>();
    lookUp(*detail, FetchCustomerDetail{QStringLiteral("0901234567")});
    // Two more entries are written by hand, so the reset has to delete entries that no load in
    // this test produced.
    storage->write("UserStoreBloc", json{{"order_store", {{"data", nullptr}}}});
    storage->write("GetConfirmUserBloc", json{{"customer_detail", nullptr}});
    await(CampaignsLogout::resetAtLogout(blocs, storage.get()));
    spin(50);
    EXPECT_EQ(detailKind(detail->state()), "initial");
    // The message names the key, which tells which entry was left behind.
    for (const char *key : {"CustomerDetailBloc", "UserStoreBloc", "GetConfirmUserBloc"})
        EXPECT_FALSE(storage->read(QString::fromLatin1(key))) << key;
}
