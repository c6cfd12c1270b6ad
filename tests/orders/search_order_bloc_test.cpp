// The purchase-history search over its real repository and the fake backend: the query it
// sends, how answers read, the end of the list and the failures.
#include "orders/orders_logout.h"
#include "orders/search_order/search_order_bloc.h"
#include "orders/search_order/search_order_repository.h"
#include "platform/http/http_client.h"
#include "platform/provider_scope.h"
#include "platform/state_storage.h"
#include "support/async.h"
#include "support/fake_backend.h"
#include "support/state_recorder.h"

#include <gtest/gtest.h>

using namespace zara;
using namespace zara::orders;
using namespace zara::test;
using nlohmann::json;

namespace {

const QString kPath = QStringLiteral("/apiv2/daruvoda/search/order");

class SearchOrderBlocTest : public ::testing::Test
{
protected:
    // The wiring runs from the bottom up: client, repository, bloc, then recorder. The repository
    // gets the address as a lambda that asks the backend when it is called. That lambda holds
    // this, so it is valid no longer than the fixture.
    SearchOrderBlocTest()
    {
        HttpClientOptions options;
        options.caCertificates = backend.caCertificates();
        options.receiveTimeout = std::chrono::seconds(10);
        http = std::make_shared<HttpClient>(options);
        auto repository = std::make_shared<SearchOrderRepositoryImp>(
            http, ApiBaseUrl([this]() -> std::optional<QString> { return backend.address(); }));
        bloc = std::make_shared<SearchOrderBloc>(repository);
        // Following starts before the first event, because send() counts recorded states and would
        // wait in vain for one that was not recorded.
        recorder.follow(*bloc);
    }

    // Sends the event and waits for its loading state and its result.
    void send(SearchOrderEvent event)
    {
        // The count is taken before the event is added, so a fast answer cannot be missed. With 2
        // states recorded so far, the wait ends at 4: one loading state and one result. A failed
        // ASSERT leaves just this helper, and the calling test goes on.
        const std::size_t before = recorder.states.size();
        bloc->add(std::move(event));
        ASSERT_TRUE(recorder.waitFor(before + 2));
    }

    // Members are destroyed in reverse order, so the recorder goes first, then the bloc and the
    // client, and the backend they talk to goes last.
    FakeBackend backend;
    std::shared_ptr<HttpClient> http;
    std::shared_ptr<SearchOrderBloc> bloc;
    StateRecorder<SearchOrderBloc> recorder;
};

} // namespace

TEST_F(SearchOrderBlocTest, SendsPhoneBrandSearchTermAndPageZero)
{
    // An empty object is enough of an answer here, since the checks look at the request alone.
    backend.on("GET", kPath, FakeResponse::json(json::object()));
    struct Case
    {
        SearchOrderEvent event;
        QByteArray query;
    };
    // A plain fetch sends the key searchTerm bare, while a search with an empty term sends it with
    // an equals sign. Spaces become +, the ampersand becomes %26 so that it cannot split the
    // query, and other letters go out as UTF-8 bytes, so á is %C3%A1.
    const std::vector<Case> cases = {
        {FetchOrderList{"0901234567", "Zara Home", 0},
         "phone=0901234567&brand=Zara+Home&searchTerm&page=0"},
        {SearchOrderList{"0901", "Zara", "", 0}, "phone=0901&brand=Zara&searchTerm=&page=0"},
        {SearchOrderList{"0901", "Zara", "áo & quần", 0},
         "phone=0901&brand=Zara&searchTerm=%C3%A1o+%26+qu%E1%BA%A7n&page=0"},
    };
    for (const Case &c : cases) {
        send(c.event);
        const CapturedRequest request = backend.lastRequest();
        EXPECT_EQ(request.path, kPath);
        // The raw text is compared because decoding would hide the difference between searchTerm
        // and searchTerm=.
        EXPECT_EQ(request.rawQuery, c.query);
    }
}

TEST_F(SearchOrderBlocTest, ReadsTheAnswerAndTheEndFromMetaNext)
{
    // The outer braces around the receipt and around the items make JSON arrays, the inner ones
    // objects. The first item lacks amount_before_discount, and the second lacks quantity and
    // sales, so both the read values and the defaults are covered.
    const json purchases = {{"customer_name", "Lan"},
                            {"purchase_details",
                             {{{"receipt_id", "R1"},
                               {"order_date", "2024-05-01"},
                               {"items",
                                {{{"order_code", "A1"}, {"quantity", 2.9}, {"sales", 1250000}},
                                 {{"order_code", "A2"}, {"amount_before_discount", 10.5}}}}}}}};
    struct Case
    {
        const char *name;
        json meta;
        bool hasReachedMax;
    };
    const std::vector<Case> cases = {
        {"no meta", nullptr, true},
        {"next null", {{"next", nullptr}, {"page", 0}}, true},
        {"next given", {{"next", "/search/order?page=1"}, {"totalPage", 3}}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        json answer = {{"data", purchases}};
        // A null meta stands for leaving the key out of the answer, which differs from the second
        // case, where meta is there and its next is null.
        if (!c.meta.is_null())
            answer["meta"] = c.meta;
        backend.on("GET", kPath, FakeResponse::json(answer));
        send(FetchOrderList{"0901", "Zara", 0});
        // send() has waited for two new states, so the last but one is the loading state of this
        // round.
        EXPECT_TRUE(std::holds_alternative<SearchOrderLoading>(
            recorder.states.at(recorder.states.size() - 2)));
        // The pointer looks into the bloc's own state and holds until the next state replaces it,
        // so it is fetched anew in each round.
        const auto *loaded = std::get_if<SearchOrderLoaded>(&bloc->state());
        ASSERT_TRUE(loaded);
        EXPECT_EQ(loaded->hasReachedMax, c.hasReachedMax);
        EXPECT_EQ(loaded->currentPage, 0);
        EXPECT_FALSE(loaded->isLoadingMore);
        const auto receipts = purchasesOf(loaded->searchOrder);
        ASSERT_EQ(receipts.size(), 1);
        ASSERT_EQ(receipts[0].items.size(), 2);
        const OrderItem &first = receipts[0].items[0];
        const OrderItem &second = receipts[0].items[1];
        // The fraction is cut off, not rounded: 2.9 reads as 2.
        EXPECT_EQ(first.quantity, 2);
        EXPECT_EQ(first.sales, 1250000);
        EXPECT_FALSE(first.amountBeforeDiscount);
        // Absent numbers read differently by field: quantity becomes -1, sales becomes 0, and
        // amountBeforeDiscount stays an empty optional.
        EXPECT_EQ(second.quantity, -1);
        EXPECT_EQ(second.sales, 0);
        EXPECT_EQ(second.amountBeforeDiscount, 10.5);
        // Nothing more is fetched, whatever the end says.
        EXPECT_TRUE(backend.waitUntilAnswered());
        spin(50);
        // The distance of c from the start of the vector is its index, so the third round expects
        // 2 + 1 = 3 requests in all. This needs c to be a reference; a copy would have an
        // unrelated address.
        EXPECT_EQ(backend.requests().size(), &c - cases.data() + 1);
    }
    // The state left over is that of the last case, the one with a next page, hence hasReachedMax
    // is false.
    EXPECT_EQ(toText(std::get<SearchOrderLoaded>(bloc->state())),
              "SearchOrderLoaded(currentPage: 0, hasReachedMax: false, isLoadingMore: false)");
}

TEST_F(SearchOrderBlocTest, AFailureGivesAnErrorWithTheEmptyAnswer)
{
    struct Case
    {
        const char *name;
        FakeResponse response;
    };
    // One case fails by its status; the others answer 200 with a body that cannot be read as the
    // model, at the top level, in data, or deep inside a receipt.
    const std::vector<Case> cases = {
        {"server error", FakeResponse::json({{"message", "down"}}, 500)},
        {"empty body", FakeResponse::text("", 200)},
        {"not an object", FakeResponse::json(json::array({1, 2}))},
        {"nested value of the wrong type", FakeResponse::json({{"data", "none"}})},
        {"items of the wrong type",
         FakeResponse::json({{"data", {{"purchase_details", {{{"items", 3}}}}}}})},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        backend.on("GET", kPath, c.response);
        send(SearchOrderList{"0901", "Zara", "x", 0});
        const auto *error = std::get_if<SearchOrderError>(&bloc->state());
        ASSERT_TRUE(error);
        EXPECT_FALSE(error->message.isEmpty());
        // A default model is expected even where part of the answer was readable.
        EXPECT_EQ(error->searchOrder, SearchOrderModel{});
    }
    // The next search starts again from loading.
    backend.on("GET", kPath, FakeResponse::json(json::object()));
    send(FetchOrderList{"0901", "Zara", 0});
    EXPECT_TRUE(std::holds_alternative<SearchOrderLoaded>(bloc->state()));
}

TEST_F(SearchOrderBlocTest, LogoutResetsTheSharedSearch)
{
    backend.on("GET", kPath, FakeResponse::json({{"data", {{"customer_name", "Lan"}}}}));
    ProviderScope scope;
    // The provider's lambda copies this pointer, so it shares ownership of the bloc instead of
    // reaching into the fixture.
    auto shared = bloc;
    scope.add(Provider::of<SearchOrderBloc>(
        std::function<std::shared_ptr<SearchOrderBloc>(ProviderScope &)>(
            [shared](ProviderScope &) { return shared; })));
    ASSERT_EQ(scope.read<SearchOrderBloc>(), bloc);
    // The search must leave its initial state first, or the final check would pass without any
    // reset.
    send(FetchOrderList{"0901", "Zara", 0});
    MemoryStateStorage storage;
    bool done = false;
    // The coroutine reaches its captures through the closure, so run, scope, storage and done must
    // all stay alive until it ends. Waiting for done below guarantees that.
    auto run = [&]() -> QCoro::Task<> {
        auto reset = OrdersLogout::resetAtLogout(scope, &storage);
        co_await std::move(reset);
        done = true;
    };
    auto running = run();
    ASSERT_TRUE(waitUntil([&] { return done; }));
    EXPECT_EQ(bloc->state(), SearchOrderState(SearchOrderInitial{}));
}
