// The clinic order list over its real repository and the fake backend: the records' reading
// rules, the request under the server's root, paging by the answer's "next", the local search
// kept apart from the full list, and what survives a restart.
#include "orders/clinic/order_list_bloc.h"
#include "orders/clinic/order_list_repository.h"
#include "orders/orders_backend_test.h"

#include <QUrlQuery>

using namespace zara;
using namespace zara::orders;
using namespace zara::test;
using nlohmann::json;

namespace {

// Has no API version in front, unlike the notification paths; the fixture's base URL uses the
// ServerOnly form to match.
constexpr const char *kClinicPath = "/zara/order";

// The id goes into each text, so orders can be told apart: id 1 gives "Khách 1", "PK1" and a phone
// ending in 11. Adding 10 keeps that ending at two digits for ids up to 89.
json clinicOrder(int id, const std::string &name = "Khách", const std::string &code = "PK")
{
    return {{"id_order", id},
            {"customer_name", name + " " + std::to_string(id)},
            {"order_code", code + std::to_string(id)},
            {"customer_phone", "09000000" + std::to_string(10 + id)}};
}

// A page whose meta names the next page as given (null: the last page).
json clinicPage(QList<json> orders, json next)
{
    // Started as an array, so that a page without orders is sent as an empty list and not as null.
    json data = json::array();
    for (const json &order : orders)
        data.push_back(order);
    // next is passed on as it is, which lets a test tell null, the end of paging, from an empty
    // text, which isn't the end.
    return {{"meta", {{"next", std::move(next)}}}, {"data", std::move(data)}};
}

// Gives 0 when the query has no page or one that isn't a number.
int pageOf(const CapturedRequest &request)
{
    return QUrlQuery(QString::fromUtf8(request.rawQuery)).queryItemValue("page").toInt();
}

// Reads the fields through orderListFieldsOf, so it works on an error state as well as on a
// success. The order is kept, since tests check that later pages are appended.
QList<int> idsOf(const OrderListState &state)
{
    QList<int> ids;
    for (const OrderListModel &order : orderListFieldsOf(state).orderList)
        ids << order.idOrder;
    return ids;
}

// Adds the clinic repository to the base fixture's backend, client and storage. Tests set the
// backend's answers, build a machine with makeBloc(), drive it with send() and read its state.
class ClinicOrderListTest : public OrdersBackendTest
{
protected:
    ClinicOrderListTest()
    {
        // The address function reads the fixture's member when it is called and holds a pointer to
        // the fixture, so the repository must not outlive it.
        repository = std::make_shared<OrderListRepositoryImp>(
            http, FeatureBaseUrl([this]() -> std::optional<QString> { return serverAddress; },
                                 FeatureBaseUrl::Form::ServerOnly));
    }

    // Each machine shares the fixture's storage, so building a second one stands for a restart of
    // the program.
    std::shared_ptr<OrderListBloc> makeBloc()
    {
        return std::make_shared<OrderListBloc>(repository, storage);
    }

    // Pages of two orders (ids page*10+1, page*10+2) up to `last`, whose next is null.
    void servePages(int last)
    {
        // servePages(4) answers page 1 with orders 11 and 12 and next "2", and page 4 with 41 and
        // 42 and next null. The limit is captured by value because the handler runs after this
        // function has returned.
        backend.on("GET", kClinicPath, [last](const CapturedRequest &request) {
            const int page = pageOf(request);
            return FakeResponse::json(
                clinicPage({clinicOrder(page * 10 + 1), clinicOrder(page * 10 + 2)},
                           page < last ? json(std::to_string(page + 1)) : json(nullptr)));
        });
    }

    // Sends the event and waits until the backend has answered and the machine has settled.
    void send(OrderListBloc &bloc, OrderListEvent event)
    {
        bloc.add(std::move(event));
        // Lets the machine send its request first; otherwise the wait below could find nothing
        // pending and return too early. The second spin lets the machine take in the answer.
        spin(20);
        // A failed ASSERT leaves only this helper, not the test that called it, so callers check
        // the state themselves.
        ASSERT_TRUE(backend.waitUntilAnswered());
        spin(50);
    }

    std::shared_ptr<OrderListRepositoryImp> repository;
};

} // namespace

// Checks the record's reading and writing on plain JSON, without a backend or a state machine.
TEST(ClinicOrderRecords, ReadByTheirRulesAndWriteBackWhatTheyRead)
{
    const auto read = [](json order) { return zara::fromJson<OrderListModel>(order); };
    EXPECT_EQ(read({{"id_order", 12.9}}).idOrder, 12) << "a real is truncated";
    // Cut towards zero, so -3.7 becomes -3; rounding down would give -4.
    EXPECT_EQ(read({{"id_order", -3.7}}).idOrder, -3);
    EXPECT_EQ(read({{"customer_birth_year", "1990"}}).customerBirthYear, "1990");
    // A wrong kind is refused, not converted: a number sent as text, a year sent as a number, a
    // text or numbers where objects belong, and a text quantity deep inside a cart entry. One such
    // field makes the whole record fail.
    for (const json &broken :
         {json{{"id_order", "12"}}, json{{"customer_birth_year", 1990}}, json{{"career", "doctor"}},
          json{{"cart_list", {1, 2}}}, json{{"cart_list", {{{"product", {{"quantity", "2"}}}}}}}}) {
        SCOPED_TRACE(broken.dump());
        EXPECT_THROW(read(broken), RecordReadError);
    }

    // Missing and null nested records read as their empty values and are written out whole.
    for (const json &bare : {json::object(), json{{"career", nullptr},
                                                  {"store", nullptr},
                                                  {"examiner", nullptr},
                                                  {"created_by", nullptr},
                                                  {"updated_by", nullptr},
                                                  {"cart_list", nullptr}}}) {
        SCOPED_TRACE(bare.dump());
        const OrderListModel order = read(bare);
        // A missing key and a null give the same record, equal to a default one.
        EXPECT_EQ(order, OrderListModel{});
        // Writing fills in what was absent: the career comes back as an object with id 0 and empty
        // texts, and the cart as an empty list instead of null.
        const json written = zara::toJson(order);
        EXPECT_EQ(written["career"], json({{"id", 0}, {"id_his", ""}, {"name", ""}}));
        EXPECT_EQ(written["cart_list"], json::array());
        EXPECT_EQ(written["created_by"]["full_name"], "");
    }

    const json full = {{"id_order", 7},
                       {"customer_name", "Lê Thị Cúc"},
                       {"store", {{"id", 1}, {"id_his", "S1"}, {"name", "Trung Tâm"}}},
                       {"created_by", {{"id", 3}, {"full_name", "Nhân viên"}}},
                       {"cart_list",
                        {{{"product",
                           {{"id", 4},
                            {"name", "Khám"},
                            {"quantity", 2},
                            {"category", {{"id", 9}, {"name", "Dịch vụ"}}}}}},
                         json::object()}}};
    // The second cart entry is an empty object. It is kept as an entry with an empty product, so
    // the cart still has two.
    const OrderListModel order = read(full);
    ASSERT_EQ(order.cartList.size(), 2);
    EXPECT_EQ(order.cartList[0].product.category.name, "Dịch vụ");
    EXPECT_EQ(order.cartList[1].product, ProductOrder{});
    // Compared as records and not as JSON, because the written form also carries the fields that
    // the input left out.
    EXPECT_EQ(read(zara::toJson(order)), order);
}

// Asks the repository directly, without a state machine, so that the request and the errors can be
// seen as they are.
TEST_F(ClinicOrderListTest, APageGoesToTheServerRootWithoutTheApiVersion)
{
    backend.on("GET", kClinicPath, FakeResponse::json(clinicPage({clinicOrder(1)}, nullptr)));
    const auto page = await(repository->getOrderList(3));
    ASSERT_TRUE(page.data);
    EXPECT_EQ(page.data->size(), 1);
    const CapturedRequest request = backend.lastRequest();
    EXPECT_EQ(request.path, "/zara/order");
    // The page is the only parameter, passed on as the number given.
    EXPECT_EQ(request.rawQuery, "page=3");
    EXPECT_EQ(repository->baseUrl().current(), "https://" + backend.address());

    struct Case
    {
        const char *name;
        FakeResponse response;
    };
    // Covers a refused request, a success with no body, a body that isn't an object, and a page
    // whose order has a number in a text field. That last case shows that one bad order fails the
    // whole page instead of being skipped.
    const Case failures[] = {
        {"server error", FakeResponse::json({{"message", "down"}}, 500)},
        {"empty body", FakeResponse::text("", 200)},
        {"not an object", FakeResponse::json(json::array({1}))},
        {"a field of the wrong kind",
         FakeResponse::json(clinicPage(QList<json>{json{{"note", 5}}}, nullptr))},
    };
    for (const Case &c : failures) {
        SCOPED_TRACE(c.name);
        backend.on("GET", kClinicPath, c.response);
        // The exception's type is left open; what counts is that a bad answer never passes for a
        // page.
        EXPECT_ANY_THROW(await(repository->getOrderList(1)));
    }
}

TEST_F(ClinicOrderListTest, TheAnswersNextDecidesWhetherMorePagesAreAsked)
{
    // A null next ends paging: a load-more sends nothing.
    backend.on("GET", kClinicPath, FakeResponse::json(clinicPage({clinicOrder(1)}, nullptr)));
    auto bloc = makeBloc();
    send(*bloc, OrderListRequested{});
    ASSERT_TRUE(std::holds_alternative<OrderListSuccess>(bloc->state()));
    EXPECT_TRUE(orderListFieldsOf(bloc->state()).hasReachedMax);
    backend.clearRequests();
    // Added directly instead of through send(), because no request is expected; the wait for quiet
    // gives a wrong one time to appear.
    bloc->add(OrderListLoadMore{});
    EXPECT_TRUE(backend.waitUntilQuiet());
    EXPECT_TRUE(backend.requests().isEmpty());

    // An empty-text next still names a further page; a page without data keeps the list and
    // still advances.
    backend.on("GET", kClinicPath, [](const CapturedRequest &request) {
        if (pageOf(request) == 1)
            return FakeResponse::json(clinicPage({clinicOrder(1)}, ""));
        // Page 2 has a null next and no "data" at all. The list stays at order 1 while the page
        // moves to 2 and the end flag is set.
        return FakeResponse::json({{"meta", {{"next", nullptr}}}});
    });
    // A new request starts again from page 1 and clears the end flag that the first part had set.
    send(*bloc, OrderListRequested{});
    EXPECT_FALSE(orderListFieldsOf(bloc->state()).hasReachedMax);
    send(*bloc, OrderListLoadMore{});
    EXPECT_EQ(pageOf(backend.lastRequest()), 2);
    EXPECT_EQ(idsOf(bloc->state()), QList<int>({1}));
    EXPECT_EQ(orderListFieldsOf(bloc->state()).page, 2);
    EXPECT_TRUE(orderListFieldsOf(bloc->state()).hasReachedMax);
}

// Follows one machine through a burst, a failure, a retry and a restart from the first page; each
// part builds on the list that the one before it left.
TEST_F(ClinicOrderListTest, ABurstOfScrollsAsksEachPageOnceAndAFailureKeepsPagingPossible)
{
    servePages(4);
    auto bloc = makeBloc();
    send(*bloc, OrderListRequested{});
    ASSERT_EQ(idsOf(bloc->state()), QList<int>({11, 12}));

    // Page 2 answers slowly; the scrolls that come meanwhile send nothing more.
    backend.on("GET", kClinicPath, [](const CapturedRequest &request) {
        const int page = pageOf(request);
        // The next here is a word and not a number, yet page 3 is asked for later: the machine
        // counts pages itself and uses next only to learn whether there are more.
        return FakeResponse::json(clinicPage({clinicOrder(page * 10 + 1)}, "more")).after(300);
    });
    // Drops the first page's request, so that the count below covers the burst alone.
    backend.clearRequests();
    for (int i = 0; i < 8; ++i)
        bloc->add(OrderListLoadMore{});
    spin(20);
    ASSERT_TRUE(backend.waitUntilAnswered());
    spin(50);
    ASSERT_EQ(backend.requests().size(), 1);
    EXPECT_EQ(idsOf(bloc->state()), QList<int>({11, 12, 21}));

    // A failed page leaves the list, its page and the end flag; the next scroll asks it again.
    backend.on("GET", kClinicPath, FakeResponse::json({{"message", "down"}}, 502));
    send(*bloc, OrderListLoadMore{});
    // Points into the machine's own state, so it is read here before the next event replaces that
    // state.
    const auto *error = std::get_if<OrderListError>(&bloc->state());
    ASSERT_TRUE(error);
    EXPECT_FALSE(error->message.isEmpty());
    // Page 2 is the last one loaded; the failed page 3 isn't counted, and this is why the retry
    // can ask for it again.
    EXPECT_EQ(error->page, 2);
    EXPECT_FALSE(error->hasReachedMax);
    EXPECT_EQ(idsOf(bloc->state()), QList<int>({11, 12, 21}));
    servePages(4);
    backend.clearRequests();
    send(*bloc, OrderListLoadMore{});
    ASSERT_EQ(backend.requests().size(), 1);
    EXPECT_EQ(pageOf(backend.requests()[0]), 3);
    // Page 3 adds 31 and 32 behind the orders already there; nothing is lost or doubled by the
    // failure.
    EXPECT_EQ(idsOf(bloc->state()), QList<int>({11, 12, 21, 31, 32}));

    // A first-page load outdates a page still on its way.
    backend.on("GET", kClinicPath, [](const CapturedRequest &request) {
        // Page 1 is answered at once and any other page after 300, so the older request finishes
        // after the newer one.
        const int page = pageOf(request);
        return FakeResponse::json(clinicPage({clinicOrder(page * 10 + 5)}, "more"))
            .after(page == 1 ? 0 : 300);
    });
    // Page 3 is loaded, so this asks for page 4. The spin lets that request go out before the
    // first page is asked for.
    bloc->add(OrderListLoadMore{});
    spin(50);
    bloc->add(OrderListRequested{});
    ASSERT_TRUE(backend.waitForRequests(2));
    ASSERT_TRUE(backend.waitUntilAnswered());
    spin(50);
    // Page 1 gives 1 * 10 + 5 = 15. Page 4 would have brought 45, and its absence shows that the
    // late answer was dropped.
    EXPECT_EQ(idsOf(bloc->state()), QList<int>({15}));
    EXPECT_EQ(orderListFieldsOf(bloc->state()).page, 1);
}

TEST_F(ClinicOrderListTest, TheSearchIsLocalAndKeptApartFromTheFullList)
{
    backend.on("GET", kClinicPath, [](const CapturedRequest &request) {
        if (pageOf(request) == 2)
            return FakeResponse::json(clinicPage({clinicOrder(4)}, nullptr));
        // Order 3 has the search text only in its phone and customer code, two fields that the
        // search leaves alone; it must not be found.
        json byPhone = clinicOrder(3, "Hà", "PK");
        byPhone["customer_phone"] = "abc-090";
        byPhone["customer_code"] = "ABC";
        // Four orders with "2" as next, so the full list still has a page to load. The searches
        // below must not disturb that.
        return FakeResponse::json(
            clinicPage({clinicOrder(1, "Lan", "XabcY-"), clinicOrder(2, "Mai AbC", "PK"), byPhone,
                        clinicOrder(5, "Đức", "PK")},
                       "2"));
    });
    auto bloc = makeBloc();
    send(*bloc, OrderListRequested{});
    backend.clearRequests();

    struct Case
    {
        const char *query;
        QList<int> found;
    };
    // Each search starts from the full list and not from the result before it: "đức" finds order 5
    // although the earlier results didn't contain it. It also finds "Đức", so letter case is
    // ignored beyond plain Latin letters too.
    const Case cases[] = {
        {"ABC", {1, 2}}, // code in small letters, name in mixed case; not the phone or code
        {"  mai ", {2}}, // trimmed
        {"duc", {}},     // diacritics are not folded
        {"đức", {5}},    {"zzz", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.query);
        // The queries are UTF-8 bytes and have to be decoded as such, or the Vietnamese letters
        // would not match.
        bloc->add(OrderListSearchLocal{QString::fromUtf8(c.query)});
        spin(20);
        EXPECT_EQ(idsOf(bloc->state()), c.found);
        EXPECT_TRUE(orderListFieldsOf(bloc->state()).hasReachedMax) << "no paging in a result";
    }
    EXPECT_TRUE(backend.requests().isEmpty()) << "a search asks nothing";

    // A result shown at exit comes back as the full list, with the full list's paging.
    bloc->add(OrderListSearchLocal{QStringLiteral("ABC")});
    spin(20);
    // Built on the same storage while the first machine still shows its search result, so it sees
    // just what was stored.
    auto restarted = makeBloc();
    ASSERT_TRUE(std::holds_alternative<OrderListSuccess>(restarted->state()));
    EXPECT_EQ(idsOf(restarted->state()), QList<int>({1, 2, 3, 5}));
    EXPECT_EQ(orderListFieldsOf(restarted->state()).page, 1);
    // The result shown on screen had the end flag set; the stored state has the full list's flag,
    // so paging can go on after the restart.
    EXPECT_FALSE(orderListFieldsOf(restarted->state()).hasReachedMax);

    // Clearing the search (spaces only, or the clear event) goes on paging from the full list.
    bloc->add(OrderListSearchLocal{QStringLiteral("   ")});
    spin(20);
    EXPECT_EQ(idsOf(bloc->state()), QList<int>({1, 2, 3, 5}));
    EXPECT_FALSE(orderListFieldsOf(bloc->state()).hasReachedMax);
    // Paging resumes where the full list stopped: page 2 is asked for and order 4 goes to the end.
    send(*bloc, OrderListLoadMore{});
    ASSERT_EQ(backend.requests().size(), 1);
    EXPECT_EQ(pageOf(backend.requests()[0]), 2);
    EXPECT_EQ(idsOf(bloc->state()), QList<int>({1, 2, 3, 5, 4}));
    // Both events are added without a pause; the clear comes second, so the full list with page 2
    // in it has to be the final state.
    bloc->add(OrderListSearchLocal{QStringLiteral("mai")});
    bloc->add(OrderListClearSearch{});
    spin(20);
    EXPECT_EQ(idsOf(bloc->state()), QList<int>({1, 2, 3, 5, 4}));
    EXPECT_TRUE(orderListFieldsOf(bloc->state()).hasReachedMax) << "page 2 was the last";
}

TEST_F(ClinicOrderListTest, AStoredListComesBackAndABrokenOneIsIgnored)
{
    // A null page is read as 1 and a missing end flag as false, so an incomplete entry still gives
    // a usable list.
    storage->write(QStringLiteral("OrderListBloc"),
                   {{"orderList", {clinicOrder(8)}}, {"page", nullptr}});
    auto restored = makeBloc();
    ASSERT_TRUE(std::holds_alternative<OrderListSuccess>(restored->state()));
    EXPECT_EQ(idsOf(restored->state()), QList<int>({8}));
    EXPECT_EQ(orderListFieldsOf(restored->state()).page, 1);
    EXPECT_FALSE(orderListFieldsOf(restored->state()).hasReachedMax);

    // The entry is dropped as a whole when its list is missing, isn't a list or holds an order
    // that can't be read.
    for (const json &broken : {json{{"page", 2}}, json{{"orderList", "none"}},
                               json{{"orderList", {{{"id_order", "x"}}}}}}) {
        SCOPED_TRACE(broken.dump());
        storage->write(QStringLiteral("OrderListBloc"), broken);
        // A new machine for each entry, since the stored state is taken in when the machine is
        // built.
        EXPECT_TRUE(std::holds_alternative<OrderListInitial>(makeBloc()->state()));
    }

    // A failed first page keeps what was shown, with its paging.
    storage->write(QStringLiteral("OrderListBloc"),
                   {{"orderList", {clinicOrder(8)}}, {"page", 3}, {"hasReachedMax", true}});
    // Starts from a stored list at page 3 with the end reached, values that differ from a fresh
    // start and so show whether they are kept.
    auto bloc = makeBloc();
    backend.on("GET", kClinicPath, FakeResponse::json({{"message", "down"}}, 500));
    send(*bloc, OrderListRequested{});
    const auto *error = std::get_if<OrderListError>(&bloc->state());
    ASSERT_TRUE(error);
    EXPECT_EQ(idsOf(bloc->state()), QList<int>({8}));
    // The failed load asked for page 1, but the page stays at 3 and the end flag stays set, in
    // step with the list still shown.
    EXPECT_EQ(error->page, 3);
    EXPECT_TRUE(error->hasReachedMax);
}
