// The option lists of the new-customer form over the real repository and the fake backend: five
// requests one after the other, and a failure that drops everything received.
#include "customers/customer_backend_test.h"
#include "customers/customer_items_bloc.h"

using namespace zara;
using namespace zara::customers;
using namespace zara::test;
using nlohmann::json;

namespace {

// The order is part of the expectation: the first test compares the recorded requests with this
// array as a whole, so the paths stand in the order in which the bloc asks for them.
const char *const kOptionPaths[] = {"/apiv2/customer/get-types", "/apiv2/customer/get-sources",
                                    "/apiv2/customer/get-creators", "/apiv2/customer/get-careers",
                                    "/apiv2/customer/cards"};

class CustomerItemsBlocTest : public CustomerBackendTest
{
protected:
    // Each path answers with one entry named after the path itself, so an answer that ends up in
    // the wrong list shows by its name. The entry has both id and id_type because the record types
    // differ in which key they read.
    void serveOptions()
    {
        for (const char *path : kOptionPaths)
            backend.on(
                "GET", path,
                FakeResponse::json({{"data", {{{"id", 1}, {"id_type", 1}, {"name", path}}}}}));
    }

    QStringList requestedPaths() const
    {
        QStringList paths;
        for (const CapturedRequest &request : backend.requests())
            paths << request.path;
        return paths;
    }
};

} // namespace

TEST_F(CustomerItemsBlocTest, LoadsTheFiveListsInTurnAndAFailureEmptiesThemAll)
{
    serveOptions();
    // Takes the place of the one-entry answer that serveOptions set for this path.
    backend.on("GET", "/apiv2/customer/get-careers", FakeResponse::json({{"data", json::array()}}));
    auto bloc = std::make_shared<CustomerItemsBloc>(repository);
    StateRecorder<CustomerItemsBloc> recorder(*bloc);
    bloc->add(GetCustomerItemsEvent{});
    ASSERT_TRUE(recorder.waitFor(2));
    EXPECT_TRUE(std::holds_alternative<CustomerItemsLoading>(recorder.states[0]));
    ASSERT_TRUE(std::holds_alternative<CustomerItemsLoaded>(recorder.states[1]));
    const CustomerItemsLists lists = customerItemsOf(recorder.states[1]);
    EXPECT_EQ(lists.types.size(), 1);
    EXPECT_EQ(lists.sources.first().name, "/apiv2/customer/get-sources");
    EXPECT_EQ(lists.cards.first().name, "/apiv2/customer/cards");
    EXPECT_TRUE(lists.careers.isEmpty()) << "an empty list is no failure";
    EXPECT_EQ(requestedPaths(), QStringList(std::begin(kOptionPaths), std::end(kOptionPaths)));

    // Loading again first empties the lists; the third request fails and nothing after it goes.
    backend.clearRequests();
    // This answer has no data key at all, which counts as a failure, unlike the empty array above.
    backend.on("GET", "/apiv2/customer/get-creators", FakeResponse::json({{"success", false}}));
    bloc->add(GetCustomerItemsEvent{});
    // The recorder still holds the two states of the first load, so the second load's states are
    // numbers 3 and 4.
    ASSERT_TRUE(recorder.waitFor(4));
    EXPECT_EQ(customerItemsOf(recorder.states[2]), CustomerItemsLists{});
    ASSERT_TRUE(std::holds_alternative<CustomerItemsError>(recorder.states[3]));
    EXPECT_EQ(customerItemsOf(recorder.states[3]), CustomerItemsLists{});
    // A request that must not come cannot be waited for, so a stray fourth one gets 100 ms to show
    // up.
    spin(100);
    EXPECT_EQ(requestedPaths(),
              QStringList({"/apiv2/customer/get-types", "/apiv2/customer/get-sources",
                           "/apiv2/customer/get-creators"}));
}

TEST_F(CustomerItemsBlocTest, AResetOvertakesALoadStillOnTheWay)
{
    serveOptions();
    // Holding the first answer back for 200 ms keeps the load under way when the reset is added.
    backend.on("GET", "/apiv2/customer/get-types", [](const CapturedRequest &) {
        return FakeResponse::json({{"data", json::array()}}).after(200);
    });
    auto bloc = std::make_shared<CustomerItemsBloc>(repository);
    bloc->add(GetCustomerItemsEvent{});
    ASSERT_TRUE(backend.waitForRequests(1));
    bloc->add(ResetCustomerItemsEvent{});
    // The reset does not stop the load: all five requests still go out.
    ASSERT_TRUE(backend.waitForRequests(5));
    ASSERT_TRUE(backend.waitUntilAnswered());
    // Gives the last answer time to reach the bloc, so that the check would catch a late Loaded
    // state replacing the initial one.
    spin(100);
    EXPECT_TRUE(std::holds_alternative<CustomerItemsInitial>(bloc->state()));
}
